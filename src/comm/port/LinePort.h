#pragma once

#include "comm/port/CommResult.h"

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>

// The port a drive line is reached through: a serial device on this computer, or a serial
// device server on the network. The drive protocol talks to this interface only, so every
// kind of port keeps the same time base: a read ends when `capacity` bytes came, 50 ms after
// the last byte once one came, or 400 ms after it started. Every operation returns a
// CommResult code (also kept in LastError()); one that needs the port finds it closed and
// returns NotOpen.
//
// Bounds that hold on every kind, whatever the other end sends: a read never takes more than
// its capacity, a read that started ends by its time base from its start (bytes that keep
// coming do not extend it), and one transaction (a request and the reads after it until the
// next) takes in at most kTransactionBytes; past that its reads fail with kFlooded, as does a
// discard that finds more than that waiting. A stop (PortInterrupt) ends every wait with
// ECANCELED and keeps every later write off the line.
class LinePort
{
public:
    // Far more than any reply and the late ones before it; a line that brings more is
    // flooded, by a fault or by a hostile server.
    static constexpr int kTransactionBytes = 4096;
    static constexpr int kFlooded = EMSGSIZE;

    // Decides whether the first `count` bytes received are a complete reply; asked at every
    // LF that arrives.
    using CompleteTest = std::function<bool(const char *buffer, int count)>;

    LinePort() = default;
    LinePort(const LinePort &) = delete;
    LinePort &operator=(const LinePort &) = delete;
    virtual ~LinePort() = default;

    // `address` names the device or the server. The queue sizes are kept for the callers'
    // sake: no port here needs them.
    virtual int Open(const std::string &address, int inQueue, int outQueue) = 0;
    virtual int Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual int LastError() const = 0;
    // What the last Open named, for messages that say which device or server failed.
    virtual const std::string &DevicePath() const = 0;

    // The line-setting codes of the link settings: speed in bit/s, data bits 5..8, parity
    // 0 none 1 odd 2 even, stop bits 0 one 2 two.
    virtual int SetState(int baud, int dataBits, int parity, int stopBits) = 0;
    // 0 none, 1 XON/XOFF, 2 RTS and DTR raised; another mode changes nothing.
    virtual int SetHandshaking(int mode) = 0;

    virtual int Write(const char *buffer, int length, int *written, int timeoutMs) = 0;
    // Read with the time base above, ending early as soon as `complete` says the bytes up to
    // an LF are a whole reply; `count` is then that reply's length and what came after it in
    // the same chunk is dropped. With an empty test it is the plain read. A caller that tells
    // the user itself when the device went away passes reportGoneDevice false.
    virtual int ReadUntil(char *buffer, int capacity, int *count, int timeoutMs,
                          const CompleteTest &complete, bool reportGoneDevice)
        = 0;
    // Discards input that arrived and was not read (a late reply to an earlier request).
    virtual int DiscardInput() = 0;
    // Closes a port whose device went away, without a message; LastError keeps `error`.
    virtual void DropDevice(int error) = 0;
    // Between jobs, on an open port: 0 while the device or the server is there, or the error
    // that ended it (a hang-up, an end of the connection, keep-alive probes that went
    // unanswered), for the owner to take the link down while the line is idle. Takes no input
    // and sends nothing; never waits.
    virtual int CheckConnection() { return IsOpen() ? 0 : CommResult::NotOpen; }

    // Reads that see no byte for `ms` end as silent ones, before the 400 ms are up (-1: the
    // time base alone); a reply that started is read by the usual rule. The line search waits
    // so for drives that need no more than the wire time and their turnaround.
    void SetSilenceLimit(std::chrono::microseconds limit) { m_silenceLimit = limit; }
    std::chrono::microseconds SilenceLimit() const { return m_silenceLimit; }

protected:
    // A request went out: the reads after it begin a new transaction's count.
    void StartTransaction() { m_transactionBytes = 0; }
    // Counts `n` bytes taken in for the transaction; false once it has taken too many.
    bool TakeIn(int n)
    {
        m_transactionBytes += n;
        return m_transactionBytes <= kTransactionBytes;
    }

private:
    std::chrono::microseconds m_silenceLimit{-1};
    long m_transactionBytes = 0;
};
