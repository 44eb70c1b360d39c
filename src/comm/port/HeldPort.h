#pragma once

#include "comm/port/HeldLineWire.h"
#include "comm/port/LinePort.h"

#include <chrono>
#include <string>

// A serial line that another of the user's programs holds (the desktop program, a monitor),
// reached through that program's socket (HolderSocket): each request and the read of its reply
// go over as one transaction, which the holder runs among its own, on its line, by the same
// read rule. The line's settings are the holder's: a different one asked for is not applied,
// since changing them under the holder would cut its own drives off (Holder() tells what they
// are, for the caller to say so).
//
// The holder going away (its socket closed, or no answer within kHolderWaitMs while it should
// be running our request) ends the port as a device that went away.
class HeldPort : public LinePort
{
public:
    // The longest wait for the holder to run a transaction among its own work.
    static constexpr int kHolderWaitMs = 30000;

    HeldPort() = default;
    ~HeldPort() override;

    // `address` is the device path; connects to its holder's socket and greets it. 0, or why
    // no holder of ours answers there.
    int Open(const std::string &address, int inQueue, int outQueue) override;
    int Close() override;
    bool IsOpen() const override { return m_fd >= 0; }
    int LastError() const override { return m_lastError; }
    const std::string &DevicePath() const override { return m_devicePath; }
    // Who holds the line and how, as its greeting said.
    const HeldLineWire::Hello &Holder() const { return m_holder; }

    int SetState(int baud, int dataBits, int parity, int stopBits) override;
    int SetHandshaking(int mode) override;
    // Kept until the read of its reply, which goes over with it: the holder's own requests
    // must not come between.
    int Write(const char *buffer, int length, int *written, int timeoutMs) override;
    int ReadUntil(char *buffer, int capacity, int *count, int timeoutMs,
                  const CompleteTest &complete, bool reportGoneDevice) override;
    // The holder discards what its line has waiting before each frame it sends for us.
    int DiscardInput() override { return Finish(IsOpen() ? 0 : CommResult::NotOpen); }
    void DropDevice(int error) override;
    int CheckConnection() override;

private:
    using Clock = std::chrono::steady_clock;

    int Finish(int result);
    int Fail(int error);
    // An Open that found no holder of ours: nothing stays open.
    int NotHeld(int error);
    void CloseSocket();
    // One transaction with the holder: the request out, its reply in.
    int Transact(const HeldLineWire::Exchange &exchange, HeldLineWire::Reply *reply);
    int Send(const std::string &message);
    // The next whole message into `body`, by `deadline`.
    int Receive(std::string *body, Clock::time_point deadline);
    // Replies to requests whose wait was stopped, taken before the next request's.
    int SkipOwedReplies();

    int m_fd = -1;
    int m_lastError = 0;
    std::string m_devicePath;
    HeldLineWire::Hello m_holder;
    std::string m_pending; // the request written, to go with its read
    std::string m_received;
    int m_owedReplies = 0;
};
