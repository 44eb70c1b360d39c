#pragma once

#include "comm/port/LinePort.h"
#include "comm/port/NetAddress.h"
#include "comm/prompt/Prompts.h"

#include <chrono>
#include <functional>
#include <string>

// A serial device server reached by raw TCP ("tcp://HOST:PORT"): the bytes of the socket are
// the bytes of its serial line. Reads keep the tty's rule on the socket. The line settings are
// the server's own configuration, as a raw connection cannot carry them; SetState only checks
// the codes. A connection that drops is a device that went away (ECONNRESET, EPIPE...).
class TcpPort : public LinePort
{
public:
    using Clock = std::chrono::steady_clock;
    // A connect, name lookup included, that takes longer fails.
    static constexpr std::chrono::milliseconds kConnectLimit{3000};

    explicit TcpPort(Prompts &prompts);
    ~TcpPort() override;

    int Open(const std::string &address, int inQueue, int outQueue) override;
    int Close() override;
    bool IsOpen() const override { return m_fd >= 0; }
    int LastError() const override { return m_lastError; }
    const std::string &DevicePath() const override { return m_address; }
    int SetState(int baud, int dataBits, int parity, int stopBits) override;
    int SetHandshaking(int mode) override;
    int Write(const char *buffer, int length, int *written, int timeoutMs) override;
    int ReadUntil(char *buffer, int capacity, int *count, int timeoutMs,
                  const CompleteTest &complete, bool reportGoneDevice = true) override;
    int DiscardInput() override;
    void DropDevice(int error) override;
    int CheckConnection() override;

protected:
    // After the connection stands, before Open returns: 0 or why the port cannot be used.
    virtual int AfterConnect(Clock::time_point end);
    // Line settings whose codes are valid, on the open port.
    virtual int ApplyState(int baud, int dataBits, int parity, int stopBits);
    // Received bytes made data in place; the length of the data.
    virtual int Incoming(char *bytes, int count);
    // Data as it goes on the wire.
    virtual std::string Outgoing(const char *bytes, int count);
    // Before input is discarded, with the port open.
    virtual int BeforeDiscard();

    // Sends all of `bytes` by `end`: 0, TimedOut or the errno.
    int SendAll(const std::string &bytes, bool limited, Clock::time_point end);
    // Reads and decodes what comes until `done` holds (0) or `end` passed (ETIMEDOUT); data
    // that comes meanwhile is not for any request and is dropped.
    int AwaitControl(const std::function<bool()> &done, Clock::time_point end);
    // The last request was answered: its read ended on a frame, after which nothing stale is
    // to be expected.
    bool ReplyEnded() const { return m_replyEnded; }
    // One wait for input and what came: bytes of data, 0 for none, -errno.
    int Receive(char *buffer, int room, int waitMs);
    // Keeps `result` as LastError and returns it.
    int Finish(int result);
    void Message(const char *text);

private:
    static constexpr int kScratch = 256;

    // What waits on the socket, without waiting: as Receive.
    int Take(char *buffer, int room);
    bool Readable() const;
    void AckAtOnce();
    void CloseSocket();

    Prompts &m_prompts;
    int m_fd = -1;
    int m_lastError = 0;
    bool m_replyEnded = false;
    std::string m_address;
};
