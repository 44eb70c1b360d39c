#pragma once

#include "comm/PortNames.h"
#include "comm/Prompts.h"
#include "comm/PromptsRelay.h"

#include <cstdint>
#include <functional>
#include <string>

struct termios;

// One serial port with blocking operations bounded by time-outs. It knows nothing about the
// drive protocol; CDriveProtocol builds on it. Every operation returns a CommResult code (also
// kept in LastError()); an operation that needs the port finds it closed and returns NotOpen.
// A read ends when `capacity` bytes came, 50 ms after the last byte once one came, or 400 ms
// after it started: the time base of every drive transaction.
class CCommPort
{
public:
    // Line events of WaitEvent and the event mask, the numbers the settings always used.
    static constexpr std::uint32_t kEventRxChar = 0x0001;
    static constexpr std::uint32_t kEventRxFlag = 0x0002;
    static constexpr std::uint32_t kEventBreak = 0x0040;
    static constexpr std::uint32_t kEventError = 0x0080;

    // Decides whether the first `count` bytes received are a complete reply; asked at every
    // LF that arrives.
    using CompleteTest = std::function<bool(const char *buffer, int count)>;

    explicit CCommPort(Prompts &prompts);
    CCommPort(const CCommPort &) = delete;
    CCommPort &operator=(const CCommPort &) = delete;
    // Closes the device quietly if it is still open, so no descriptor outlives the object.
    virtual ~CCommPort();

    virtual int GetBaudRate();
    virtual int GetByteSize();
    virtual int GetParity();
    virtual int GetStopBits();
    virtual int GetHandshaking();
    virtual std::uint32_t GetEventMask();
    virtual char GetEventChar();
    virtual int SetState(int baud, int dataBits, int parity, int stopBits);
    virtual int SetEventChar(char ch, bool alsoWatch);
    virtual int SetEventMask(std::uint32_t mask);
    virtual int SetHandshaking(int mode);
    virtual int SetReadTimeouts(int mode);
    virtual int WaitEvent(int timeoutMs);
    // `name` is "COMn" (mapped by PortDevices) or a device path. The queue sizes are kept for
    // the callers' sake: the Linux tty layer has fixed buffers larger than any drive exchange.
    virtual int Open(const std::string &name, int inQueue, int outQueue);
    virtual int Close();
    virtual int WriteString(const std::string &text, int *written, int timeoutMs);
    virtual int Write(const char *buffer, int length, int *written, int timeoutMs);
    virtual int Read(char *buffer, int capacity, int *count, int timeoutMs);

    bool IsOpen() const { return m_fd >= 0; }
    int LastError() const { return m_lastError; }
    std::uint32_t LineEventMask() const { return m_lineEvents; }
    // The device path of the last Open, for error messages that say which device failed.
    const std::string &DevicePath() const { return m_devicePath; }
    void SetPortDevices(const PortNames &names) { m_names = names; }
    // The messages of the port and the protocol go to `prompts` from now on; returns where
    // they went before.
    Prompts &RedirectPrompts(Prompts &prompts) { return m_relay.SetTarget(prompts); }
    // Reads that see no byte for `ms` end as silent ones (-1: the 400 ms rule alone).
    void SetSilenceLimit(int ms) { m_silenceLimitMs = ms; }
    int SilenceLimit() const { return m_silenceLimitMs; }

protected:
    // Read with the same rules, ending early as soon as `complete` says the bytes up to an LF
    // are a whole reply; `count` is then that reply's length and what came after it in the
    // same chunk is dropped. With an empty test it is Read. A caller that tells the user itself
    // when the device went away passes reportGoneDevice false.
    int ReadUntil(char *buffer, int capacity, int *count, int timeoutMs,
                  const CompleteTest &complete, bool reportGoneDevice = true);
    // Discards input that arrived and was not read (a late reply to an earlier request).
    int DiscardInput();
    // Closes a port whose device went away, without a message; LastError keeps `error`.
    void DropDevice(int error);

private:
    PromptsRelay m_relay;

protected:
    // Everything the port and the protocol tell the user goes through the relay.
    Prompts &m_prompts;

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

    int m_fd = -1;
    int m_lastError = 0;
    std::uint32_t m_lineEvents = 0xFFFFFFFFu;
    std::uint32_t m_eventMask = 0;
    char m_eventChar = 0;
    int m_handshaking = 0;
    bool m_readTimeouts = true; // mode 0: the 50 ms gap and the 400 ms total
    int m_silenceLimitMs = -1;
    std::string m_devicePath;
    PortNames m_names;
};
