#pragma once

#include "comm/port/LinePort.h"
#include "comm/prompt/Prompts.h"

#include <cstdint>
#include <string>

struct termios;

// The serial port of this computer (a USB adapter or an on-board port), on POSIX termios and
// poll(). It knows nothing about the drive protocol, which reaches it as a LinePort.
class CCommPort : public LinePort
{
public:
    // Line events of WaitEvent and the event mask, the numbers the settings always used.
    static constexpr std::uint32_t kEventRxChar = 0x0001;
    static constexpr std::uint32_t kEventRxFlag = 0x0002;
    static constexpr std::uint32_t kEventBreak = 0x0040;
    static constexpr std::uint32_t kEventError = 0x0080;

    explicit CCommPort(Prompts &prompts);
    // Closes the device quietly if it is still open, so no descriptor outlives the object.
    ~CCommPort() override;

    // What the port was set to, read back from the device: -1 when it is closed or the
    // settings cannot be read (GetBaudRate then says so in a message).
    int GetBaudRate();
    int GetParity();
    int GetStopBits();
    int GetHandshaking();

    // A port that only listens to a line another master drives: opened read-only, so that the
    // system refuses any write to it, with the modem lines and the handshaking as the open left
    // them. Set before Open.
    void SetReceiveOnly(bool on) { m_receiveOnly = on; }
    bool ReceiveOnly() const { return m_receiveOnly; }

    int SetState(int baud, int dataBits, int parity, int stopBits) override;
    int SetEventMask(std::uint32_t mask);
    int SetHandshaking(int mode) override;
    int SetReadTimeouts(int mode);
    int WaitEvent(int timeoutMs);
    // `name` is a device path; the drive protocol maps the program's COMn names to one.
    int Open(const std::string &name, int inQueue, int outQueue) override;
    int Close() override;
    int WriteString(const std::string &text, int *written, int timeoutMs);
    int Write(const char *buffer, int length, int *written, int timeoutMs) override;
    int Read(char *buffer, int capacity, int *count, int timeoutMs);
    int ReadUntil(char *buffer, int capacity, int *count, int timeoutMs,
                  const CompleteTest &complete, bool reportGoneDevice = true) override;
    int DiscardInput() override;
    void DropDevice(int error) override;
    int CheckConnection() override;

    bool IsOpen() const override { return m_fd >= 0; }
    int LastError() const override { return m_lastError; }
    std::uint32_t LineEventMask() const { return m_lineEvents; }
    const std::string &DevicePath() const override { return m_devicePath; }

private:
    void Begin();
    int Finish(int result);
    int NeedOpen();
    int Fail(int error);
    // Reads the port's line settings; false with LastError set (and the message shown, when
    // one is given) when the port is closed or the settings cannot be read.
    bool LoadTermios(termios *tio, const char *failureMessage);
    void Message(const char *text);
    int SetModemLines(bool raised);
    int ConfigureRawMode();
    void CloseDevice();

    Prompts &m_prompts;
    int m_fd = -1;
    int m_lastError = 0;
    std::uint32_t m_lineEvents = 0xFFFFFFFFu;
    std::uint32_t m_eventMask = 0;
    int m_handshaking = 0;
    bool m_receiveOnly = false;
    bool m_readTimeouts = true; // mode 0: the 50 ms gap and the 400 ms total
    std::string m_devicePath;
};
