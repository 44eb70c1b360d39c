#pragma once

#include "comm/CommPort.h"
#include "comm/Framing.h"

#include <array>
#include <cstdint>
#include <functional>

struct AppState;

// The drive protocol on top of the serial port: frame builders, one request/reply transaction
// with the reply check, the retry rule, the standard error report, and the requests that the
// drive sequences share.
//
// End of frame: by default a read ends as soon as the bytes received end in CR LF and pass the
// reply check, instead of waiting out the 50 ms gap after every reply, and input left over
// from an earlier attempt is discarded before each request. Every result stays what the plain
// time-out rule gives, except that bytes trailing a good reply no longer spoil it.
// SetFastFrameEnd(false) restores the plain rule, for benchmarks and for a drive that needs it.
class CDriveProtocol : public CCommPort
{
public:
    // Callers keep requests and replies in buffers of this size (longer than any frame).
    static constexpr int kBufferSize = 80;
    using FrameBuffer = std::array<char, kBufferSize>;

    static constexpr int kReadReplyCapacity = 80;  // more than any read reply holds
    static constexpr int kShortReplyCapacity = 17; // loopback and write replies
    static constexpr int kShortRequestLength = 17;
    static constexpr int kWriteParameterLength = 23;

    CDriveProtocol(Prompts &prompts, AppState &state);
    ~CDriveProtocol() override;

    // Frame builders: each writes one whole frame, NUL-terminated, and returns its length.
    static int BuildLoopback(FrameBuffer &frame, int station);
    static int BuildReadRegisters(FrameBuffer &frame, int station, std::uint16_t start, int count);
    static int BuildReadParameter(FrameBuffer &frame, int station, int paramId);
    static int BuildWriteRegister(FrameBuffer &frame, int station, std::uint16_t reg,
                                  std::uint16_t value);
    static int BuildWriteParameter(FrameBuffer &frame, int station, int paramId,
                                   std::uint16_t value);

    // Sends the request and checks the reply, `attempts` times at most until a reply that
    // starts with ":" came.
    TransactResult Transact(const char *request, int requestLength, char *reply, int replyCapacity,
                            int attempts);
    // Transact again while the result is NoReply or BadFrame, three transactions at most.
    TransactResult TransactWithRetry(const char *request, int requestLength, char *reply,
                                     int replyCapacity);
    // The standard report of a failed transaction: dialog 155, dialog 261 or the exception
    // text under "错误消息". Nothing for ReplyOk.
    void ShowTransactError(TransactResult result, const char *reply, PromptOwner owner);

    // Requests with the retry rule, into the protocol's own reply buffer (LastReply()). A
    // ReplyOk whose frame has the wrong length for the request counts as BadFrame (and is
    // tried again), so an adapter's echo of the request or a truncated reply never passes as
    // a value or as a confirmed write.
    TransactResult ReadRegisters(int station, std::uint16_t start, int count, std::uint16_t *values,
                                 int *replyStation = nullptr);
    TransactResult ReadRegister(int station, std::uint16_t reg, std::uint16_t *value);
    TransactResult ReadParameter(int station, int paramId, std::uint16_t *value);
    TransactResult WriteRegister(int station, std::uint16_t reg, std::uint16_t value);
    // The parameter write (function 10) with the retry rule and no report, for sequences that
    // decide themselves what a failure means.
    TransactResult WriteParameterValue(int station, int paramId, std::uint16_t value);

    // One parameter written to one station with the standard report and dialog 267 on
    // success. Shows dialog 263 and sends nothing when no drive is connected. Holds
    // OperationActive for its length, so the monitor poll sends nothing in between.
    bool WriteParameter(PromptOwner owner, int station, int paramId, std::uint16_t value);

    const char *LastReply() const { return m_reply.data(); }
    int LastReplyLength() const { return m_lastReplyLength; }

    void SetFastFrameEnd(bool on) { m_fastFrameEnd = on; }
    bool FastFrameEnd() const { return m_fastFrameEnd; }

private:
    // Whether a reply that passed the check has the frame its request calls for.
    using ReplyShape = std::function<bool(const char *reply, int length)>;

    TransactResult RetryUntilAnswered(const char *request, int requestLength, char *reply,
                                      int replyCapacity, const ReplyShape &shape);
    TransactResult Request(const FrameBuffer &request, int length, int replyCapacity,
                           const ReplyShape &shape);

    AppState &m_state;
    FrameBuffer m_reply{};
    int m_lastReplyLength = 0;
    bool m_fastFrameEnd = true;
};
