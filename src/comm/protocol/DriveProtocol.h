#pragma once

#include "comm/port/BoundPort.h"
#include "comm/port/LinePort.h"
#include "comm/port/LinePorts.h"
#include "comm/port/LineSetting.h"
#include "comm/port/PortNames.h"
#include "comm/prompt/Prompts.h"
#include "comm/prompt/PromptsRelay.h"
#include "comm/protocol/CommEvent.h"
#include "comm/protocol/Framing.h"
#include "comm/protocol/OwedReplies.h"
#include "comm/protocol/RecentReads.h"
#include "comm/protocol/StationBlockLimit.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CommRecorder;
class DeviceLossListener;

// The drive protocol on top of the line's port (a LinePort, the serial device until another
// kind is named): frame builders, one request/reply transaction
// with the reply check, the retry rule, the standard error report, and the requests that the
// drive sequences share.
//
// End of frame: by default a read ends as soon as the bytes received end in CR LF and pass the
// reply check, instead of waiting out the 50 ms gap after every reply, and input left over
// from an earlier attempt is discarded before each request. Every result stays what the plain
// time-out rule gives, except that bytes trailing a good reply no longer spoil it.
// SetFastFrameEnd(false) restores the plain rule, for benchmarks and for a drive that needs it.
//
// In step: a drive that answers after the time-out leaves its reply on the line, where it
// would pass for the answer to the next request. Every reply that gives a value or confirms a
// write must match its request (ReplyMatch.h), and a request whose answer could be confused
// with a reply still owed to the same station goes out only after a loopback probe with a
// fresh data word has come back: everything the drive heard before the probe is answered
// then. The same request sent again needs no probe, since the reply to any copy answers it.
// Transact itself checks only the frame, as the scan and the connect want it.
//
// Local echo: an RS-485 adapter that hears its own transmission hands every request back
// before the reply. With echo removal on, the exact bytes of the request are taken off the
// front of what came before the reply is checked; anything else is checked as before.
//
// A device that goes away under the open port (read or write failing with ENXIO, EIO or
// ENODEV) ends the link at once: the port is closed, so the device can come back under its
// name, the loss listener (the link's owner, who takes the link down) is told, and the user
// gets one message naming the device; the failed request and everything after it until the
// next Open report nothing more.
class CDriveProtocol
{
public:
    static constexpr int kReadReplyCapacity = 80;  // more than any read reply holds
    static constexpr int kShortReplyCapacity = 17; // loopback and write replies
    static constexpr int kShortRequestLength = 17;
    static constexpr int kWriteParameterLength = 23;
    // The most registers one read can bring: its reply, 11 + 4n characters, fills the buffer.
    // A block write is held to the same count, so one limit plans both.
    static constexpr int kMaxBlock = (kReadReplyCapacity - 11) / 4;
    // A write of n registers is 19 + 4n characters: the longest frame the program sends.
    static constexpr int kMaxWriteBlockLength = 19 + 4 * kMaxBlock;

    // Callers keep requests and replies in buffers of this size (longer than any frame, the
    // longest block write and its NUL included).
    static constexpr int kBufferSize = kMaxWriteBlockLength + 1;
    using FrameBuffer = std::array<char, kBufferSize>;

    using CompleteTest = LinePort::CompleteTest;

    explicit CDriveProtocol(Prompts &prompts);
    ~CDriveProtocol();
    CDriveProtocol(const CDriveProtocol &) = delete;
    CDriveProtocol &operator=(const CDriveProtocol &) = delete;

    // `name` is "COMn", mapped by the port names, a device path, or the address of a serial
    // server ("tcp://HOST:PORT", "rfc2217://HOST:PORT"); the port of that kind is used from
    // then on. A fresh start for the adapter: whether it echoes is found out again, and a
    // device that was lost counts as back.
    int Open(const std::string &name, int inQueue, int outQueue);
    int Close();
    // Closes a port whose device went away, without a message (LinePort::DropDevice).
    void DropDevice(int error);
    bool IsOpen() const { return m_port->IsOpen(); }
    int LastError() const { return m_port->LastError(); }
    // The line as the user named it to the last Open ("COM3", a device path, a server's
    // address): what the journal's rows name.
    const std::string &PortName() const { return m_portName; }
    // The device (or server) the last Open reached, for messages that name it.
    const std::string &DevicePath() const { return m_port->DevicePath(); }
    int SetState(int baud, int dataBits, int parity, int stopBits);
    int SetHandshaking(int mode) { return m_port->SetHandshaking(mode); }
    void SetPortDevices(const PortNames &names) { m_names = names; }
    LinePort &Port() { return *m_port; }
    // From now on the port is used from this thread only (the line's owner); a debug build
    // stops at a use from any other.
    void BindPortToThisThread() { m_port.BindToThisThread(); }
    // The messages of the protocol and its port go to `prompts` from now on; returns where
    // they went before.
    Prompts &RedirectPrompts(Prompts &prompts) { return m_relay.SetTarget(prompts); }
    void SetSilenceLimit(std::chrono::microseconds limit) { m_port->SetSilenceLimit(limit); }
    std::chrono::microseconds SilenceLimit() const { return m_port->SilenceLimit(); }

    // Another program of ours may hold a serial device this line finds locked: `held` is
    // asked for an open port through that program (HeldPort) and, when it gives one, the line
    // goes through it until the next Open. Nothing set: a locked device stays busy.
    using HeldPortMaker = std::function<std::unique_ptr<LinePort>(const std::string &device)>;
    void SetHeldPortMaker(HeldPortMaker held) { m_heldPortMaker = std::move(held); }
    // Told on the owner's thread after the port opened, was set up, closed or went away.
    void SetPortWatch(std::function<void()> watch) { m_portWatch = std::move(watch); }
    // This line holds a serial device of this computer (not another program's, not a server).
    bool HoldsDevice() const { return IsOpen() && m_portKind == PortKind::Tty && !m_held; }
    // The settings the port was last set to.
    const LineSetting &Setting() const { return m_setting; }
    // Another program's transaction on this line, by its rules: the quiet time kept, stale
    // input discarded, `frame` sent (none: a listen), then a read of up to `capacity` bytes by
    // the port's time base (silence limit `silenceUs` microseconds), ended early at a whole reply
    // when `complete`. The port's result; the bytes read in `reply`.
    int Relay(const std::string &frame, int capacity, bool complete, int silenceUs,
              std::string *reply);

    // The data word of the loopback the drives expect.
    static constexpr std::uint16_t kLoopbackWord = 0xA537;

    // Frame builders: each writes one whole frame, NUL-terminated, and returns its length.
    static int BuildLoopback(FrameBuffer &frame, int station, std::uint16_t word = kLoopbackWord);
    static int BuildReadRegisters(FrameBuffer &frame, int station, std::uint16_t start, int count);
    static int BuildReadParameter(FrameBuffer &frame, int station, int paramId);
    static int BuildWriteRegister(FrameBuffer &frame, int station, std::uint16_t reg,
                                  std::uint16_t value);
    static int BuildWriteParameter(FrameBuffer &frame, int station, int paramId,
                                   std::uint16_t value);
    // Function 10 with `count` registers from `start` (1..kMaxBlock).
    static int BuildWriteRegisters(FrameBuffer &frame, int station, std::uint16_t start, int count,
                                   const std::uint16_t *values);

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
    // reply (or exception) that does not answer the request, by station, function, length and
    // what the request names, counts as BadFrame and is tried again, so a late reply, another
    // station's, an adapter's echo of the request or a truncated reply never passes as a value
    // or as a confirmed write. Before a request whose answer could be confused with a reply
    // still owed, the line is brought back in step; when that fails, the attempt counts as
    // NoReply without the request going out.
    TransactResult ReadRegisters(int station, std::uint16_t start, int count, std::uint16_t *values,
                                 int *replyStation = nullptr);
    TransactResult ReadRegister(int station, std::uint16_t reg, std::uint16_t *value);
    // A read of a block of registers in one attempt, without the retry rule: a drive that does
    // not take blocks of this size is read in smaller ones instead of three times in vain.
    TransactResult ReadBlockOnce(int station, std::uint16_t start, int count,
                                 std::uint16_t *values);
    // The largest block the station is read in: kMaxBlock until a block failed there, for as
    // long as the port stays open.
    int BlockLimit(int station) const { return LimitOf(m_blockLimit, station); }
    void LimitBlocks(int station, int limit) { SetLimit(m_blockLimit, station, limit); }
    // The same for block writes, learnt apart: a write request grows with its count while a
    // read request does not, so a drive's receive buffer can hold it to fewer registers than
    // its replies carry (and the other way round).
    int WriteBlockLimit(int station) const { return LimitOf(m_writeLimit, station); }
    void LimitWriteBlocks(int station, int limit) { SetLimit(m_writeLimit, station, limit); }
    // The limits learnt since the port was opened, by station, and the ones a line folder
    // remembers from an earlier visit (after Open, which forgets them all).
    std::vector<StationBlockLimit> BlockLimits() const;
    void SeedBlockLimits(const std::vector<StationBlockLimit> &limits);
    // A write of `count` registers in one attempt, without the retry rule, for the same reason
    // as ReadBlockOnce; the reply must name the start and the count.
    TransactResult WriteBlockOnce(int station, std::uint16_t start, int count,
                                  const std::uint16_t *values);
    // Bit n set: a read of n registers of the station ended a moment ago, so that a reply to
    // it could still be handed over again.
    std::uint32_t RecentReadCounts(int station) const { return m_recentReads.Counts(station); }
    TransactResult ReadParameter(int station, int paramId, std::uint16_t *value);
    TransactResult WriteRegister(int station, std::uint16_t reg, std::uint16_t value);
    // The parameter write (function 10) with the retry rule and no report, for sequences that
    // decide themselves what a failure means.
    TransactResult WriteParameterValue(int station, int paramId, std::uint16_t value);

    // Listens up to `waitMs` (at most the read's 400 ms) without sending: the stations named
    // by the frames that came, a late reply's above all.
    std::vector<int> StationsHeard(int waitMs);
    // After a stopped job: listens until the line has been quiet for a read's 400 ms, so that
    // a reply still on its way to a stopped request is heard out before the next job sends.
    void Settle();

    const char *LastReply() const { return m_reply.data(); }
    // The last request that failed did so because no reply could be trusted: one answered
    // another request, more frames came than asked for, or a value was impossible.
    bool LastFailureDoubtful() const { return m_lastDoubtful; }
    int LastReplyLength() const { return m_lastReplyLength; }

    void SetFastFrameEnd(bool on) { m_fastFrameEnd = on; }
    bool FastFrameEnd() const { return m_fastFrameEnd; }

    void SetEchoRemoval(bool on);
    bool EchoRemoval() const { return m_echoRemoval; }

    // Every frame sent and received, time-outs, bad frames and retries go to the recorder;
    // none is built while there is none.
    void SetRecorder(CommRecorder *recorder) { m_recorder = recorder; }
    CommRecorder *Recorder() const { return m_recorder; }

    // Returns the listener it replaces, for whoever restores it when going.
    DeviceLossListener *SetDeviceLossListener(DeviceLossListener *listener);
    DeviceLossListener *LossListener() const { return m_lossListener; }
    // The device went away since the last Open.
    bool DeviceLost() const { return m_deviceLost; }

private:
    using Clock = std::chrono::steady_clock;
    // Whether a reply that answers its request also holds what the request can bring.
    using ReplyCheck = std::function<bool(const char *reply, int length)>;
    // What a station's drive gives back to a resync probe.
    enum class ProbeWords : std::uint8_t { Unknown, Fresh, FixedTried, FixedOnly };

    static constexpr int kMaxTransactions = 3; // the retry rule's
    // The largest block learnt by station, 0 while none was learnt.
    using StationLimits = std::array<std::uint8_t, 256>;
    static int LimitOf(const StationLimits &limits, int station);
    static void SetLimit(StationLimits &limits, int station, int limit);

    // The retry rule; with `matched`, a reply must answer the request (and pass `check`), no
    // frame may follow it in the quiet time, and the line is brought in step before a request
    // that needs it. Bounded in time from its start, whatever comes.
    TransactResult RetryUntilAnswered(const char *request, int requestLength, char *reply,
                                      int replyCapacity, bool matched,
                                      int transactions = kMaxTransactions,
                                      const ReplyCheck &check = {});
    TransactResult TransactOnce(const char *request, int requestLength, char *reply,
                                int replyCapacity, bool matched);
    // False, and the station out of step, for a reply that answered but cannot be trusted.
    bool TrustReply(const char *request, int requestLength, const char *reply,
                    const ReplyCheck &check);
    TransactResult Request(const FrameBuffer &request, int length, int replyCapacity,
                           int transactions = kMaxTransactions, const ReplyCheck &check = {});
    // A read, `shaped` unlike the station's recent ones for parameter reads, its values
    // checked by their parameters.
    TransactResult ReadSpan(int station, std::uint16_t start, int count, std::uint16_t *values,
                            int *replyStation, int transactions, bool shaped);
    void WaitQuietTime();
    void DiscardInput();
    using ListenBuffer = std::array<char, std::size_t{2} * kBufferSize>;
    // Takes what the line sends until it has been quiet for `silenceMs`: the number of bytes,
    // or -1 when the port failed (a device that went away ends the link, in the name of
    // `request`).
    int Listen(int silenceMs, ListenBuffer &heard, const char *request, int requestLength);
    // Listens through the quiet time after a reply; true when anything came.
    bool HeardInQuietTime(const char *request, int requestLength);
    // Brings the station's line in step with one probe (the scan's word once more for a drive
    // that never gave back another); the number of probes that failed, 0 when in step.
    int Resync(int station, Clock::time_point deadline);
    // Sends a loopback with this data word and reads until it comes back, the late replies
    // before it thrown away; false when it did not come back.
    bool Probe(int station, std::uint16_t word, Clock::time_point deadline);
    std::uint16_t NextProbeWord();
    // One request out and its reply in: the number of bytes of the reply, or -1 when the
    // device went away.
    int Exchange(const char *request, int requestLength, char *reply, int replyCapacity,
                 const CompleteTest &complete);
    // Moves what came after the adapter's echo (or all, when there was none) into `reply`.
    int TakeReplyAfterEcho(const char *request, int requestLength, int count, char *reply,
                           int replyCapacity);
    // True when the port was open and the last operation failed because its device is gone;
    // then the link is ended.
    bool EndIfDeviceGone(const char *request, int requestLength);
    // Hands an event to the recorder; the callers test for one first, so that nothing is
    // built without it.
    void Report(CommEventKind kind, const char *request, int requestLength, const char *bytes = "",
                int count = 0, CommEvent event = {});

    // Everything the protocol and its port tell the user goes through the relay.
    PromptsRelay m_relay;
    Prompts &m_prompts;
    BoundPort m_port;
    PortKind m_portKind = PortKind::Tty;
    PortNames m_names;
    std::string m_portName; // as the last Open was given it
    HeldPortMaker m_heldPortMaker;
    bool m_held = false; // the port is another program's, reached through it
    std::function<void()> m_portWatch;
    LineSetting m_setting;
    OwedReplies m_owed;
    std::uint16_t m_probeWord;
    StationLimits m_blockLimit{}; // by station; 0 while none was learnt
    StationLimits m_writeLimit{}; // the same for block writes
    RecentReads m_recentReads;
    // By station: the most registers a single read is made to ask for (0 while none was
    // refused), apart from the blocks it takes.
    std::array<std::uint8_t, 256> m_longestRead{};
    std::array<ProbeWords, 256> m_probeWords{};
    std::array<bool, 256> m_late{}; // by station: has answered after a time-out
    Clock::time_point m_lastHeard{};
    int m_lastStation = 0; // of the last request with the retry rule, for its messages
    bool m_lastDoubtful = false;
    bool m_flooding = false; // the last listen filled its buffer: the line keeps sending
    FrameBuffer m_reply{};
    int m_lastReplyLength = 0;
    bool m_fastFrameEnd = true;
    bool m_echoRemoval = false;
    bool m_echoSeen = false; // this adapter has handed a request back since it was opened
    std::array<char, std::size_t{2} * kBufferSize> m_echoBuffer{};
    CommRecorder *m_recorder = nullptr;
    DeviceLossListener *m_lossListener = nullptr;
    bool m_deviceLost = false;
};
