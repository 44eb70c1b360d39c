#include "comm/protocol/DriveProtocol.h"

#include "comm/port/ReadDeadline.h"

#include "comm/port/CommResult.h"
#include "comm/port/DeviceLossListener.h"
#include "comm/protocol/BlockPlan.h"
#include "comm/protocol/CommRecorder.h"
#include "comm/protocol/EchoSearch.h"
#include "comm/protocol/ExceptionReport.h"
#include "comm/protocol/LinkLostText.h"
#include "comm/protocol/RegisterMap.h"
#include "comm/protocol/ReplyMatch.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <utility>

namespace {

// How long a resync waits for its probe to come back: as long as a reply would on a silent
// line, and while late replies keep coming up to twice that after the last of them, for a drive
// that answers late is as late with the probe; never longer in all than a line that babbles
// deserves.
constexpr std::chrono::milliseconds kResyncQuiet{400};
constexpr std::chrono::milliseconds kResyncQuietAfterLate{800};
constexpr std::chrono::milliseconds kResyncLimit{2000};

// Every request with its retries and its resync ends this long after it started, whatever the
// line keeps sending: a flood of bytes or of frames fails the request instead of holding it.
constexpr std::chrono::milliseconds kTransactionLimit{3000};

const char *const kDoubtfulReplyText = "通讯异常：应答与请求不符";

// The drives want a short quiet time on the line between one exchange and the next request.
constexpr std::chrono::milliseconds kTurnaround{2};

std::string StartFrame(int station, int function)
{
    std::string frame = ":";
    AppendHexByte(frame, static_cast<unsigned>(station));
    AppendHexByte(frame, static_cast<unsigned>(function));
    return frame;
}

int Store(std::string frame, CDriveProtocol::FrameBuffer &buffer)
{
    FinishFrame(frame);
    buffer.fill(0);
    std::memcpy(buffer.data(), frame.data(), frame.size());
    return static_cast<int>(frame.size());
}

bool EndsInCrLf(const char *buffer, int count)
{
    return count >= 2 && buffer[count - 2] == '\r' && buffer[count - 1] == '\n';
}

bool StartsWithRequest(const char *buffer, int count, const char *request, int requestLength)
{
    return count >= requestLength && std::memcmp(buffer, request, requestLength) == 0;
}

// The reply is complete once it ends in CR LF and passes the check. An adapter that hears its
// own transmission hands the request back first; that echo must not end the read, so a
// loopback or single-register write, whose genuine reply equals the request, ends by the
// 50 ms gap or by its capacity of 17 as before. With echo removal the check looks past the
// echo, as the reply will be taken.
// With `matched`, only the reply this request calls for ends the read: a stale frame before it
// keeps the read going, and the two frames together then fail the check.
LinePort::CompleteTest ReplyCompleteTest(const char *request, int requestLength, bool afterEcho,
                                         bool matched)
{
    return [request, requestLength, afterEcho, matched](const char *buffer, int count) {
        if (!EndsInCrLf(buffer, count))
            return false;
        if (count == requestLength && std::memcmp(buffer, request, count) == 0)
            return false;
        if (afterEcho && count > requestLength
            && StartsWithRequest(buffer, count, request, requestLength)) {
            buffer += requestLength;
            count -= requestLength;
        }
        const TransactResult result = CheckReply(buffer, count);
        return (result == ReplyOk || result == ReplyException)
               && (!matched || AnswersRequest(request, requestLength, buffer, count));
    };
}

CommEventKind KindOf(TransactResult result)
{
    switch (result) {
    case ReplyOk:
        return CommEventKind::Reply;
    case ReplyException:
        return CommEventKind::Exception;
    case BadFrame:
        return CommEventKind::BadFrame;
    case NoReply:
        break;
    }
    return CommEventKind::Timeout;
}

} // namespace

CDriveProtocol::CDriveProtocol(Prompts &prompts)
    : m_relay(prompts)
    , m_prompts(m_relay)
    , m_port(MakeLinePort(PortKind::Tty, m_relay))
    // Probe words start where no earlier run of the program left them.
    , m_probeWord(static_cast<std::uint16_t>(std::random_device{}()))
{}

CDriveProtocol::~CDriveProtocol() = default;

int CDriveProtocol::Open(const std::string &name, int inQueue, int outQueue)
{
    m_portName = name;
    const std::string address = m_names.Resolve(name);
    if (const PortKind kind = KindOfAddress(address);
        (kind != m_portKind || m_held) && !m_port->IsOpen()) {
        m_port = MakeLinePort(kind, m_prompts);
        m_portKind = kind;
        m_held = false;
    }
    int result = m_port->Open(address, inQueue, outQueue);
    if (result == EBUSY && m_portKind == PortKind::Tty && m_heldPortMaker) {
        if (std::unique_ptr<LinePort> held = m_heldPortMaker(address)) {
            m_port = std::move(held);
            m_held = true;
            result = 0;
        }
    }
    if (result == 0) {
        m_echoSeen = false;
        m_deviceLost = false;
        m_owed.Clear();
        m_blockLimit.fill(0);
        m_writeLimit.fill(0);
        m_recentReads.Clear();
        m_longestRead.fill(0);
        m_flooding = false;
        m_late.fill(false);
        m_probeWords.fill(ProbeWords::Unknown);
        if (m_portWatch)
            m_portWatch();
    }
    return result;
}

int CDriveProtocol::Close()
{
    const int result = m_port->Close();
    if (m_portWatch)
        m_portWatch();
    return result;
}

void CDriveProtocol::DropDevice(int error)
{
    m_port->DropDevice(error);
    if (m_portWatch)
        m_portWatch();
}

int CDriveProtocol::SetState(int baud, int dataBits, int parity, int stopBits)
{
    const int result = m_port->SetState(baud, dataBits, parity, stopBits);
    if (result == 0)
        m_setting = LineSetting{baud, dataBits, parity, stopBits};
    if (m_portWatch)
        m_portWatch();
    return result;
}

int CDriveProtocol::Relay(const std::string &frame, int capacity, bool complete, int silenceUs,
                          std::string *reply)
{
    reply->clear();
    if (!IsOpen())
        return CommResult::NotOpen;
    const auto length = static_cast<int>(frame.size());
    if (length > 0) {
        // The other program's drives keep the same turnaround as ours.
        WaitQuietTime();
        m_port->DiscardInput();
        int written = 0;
        if (const int result = m_port->Write(frame.data(), length, &written, -1); result != 0) {
            // This program's link ends at once with a device gone, as for a request of its own.
            EndIfDeviceGone(frame.data(), length);
            return result;
        }
    }
    if (capacity <= 0)
        return 0;
    const std::chrono::microseconds before = m_port->SilenceLimit();
    m_port->SetSilenceLimit(std::chrono::microseconds(silenceUs));
    reply->resize(static_cast<std::size_t>(capacity));
    int count = 0;
    // The other program checks the reply against its request itself; here a whole frame ends
    // the read, an echo of the request before it looked past.
    const CompleteTest test = complete && length > 0
                                  ? ReplyCompleteTest(frame.data(), length, true, false)
                                  : CompleteTest{};
    const int result = m_port->ReadUntil(reply->data(), capacity, &count, -1, test, false);
    m_port->SetSilenceLimit(before);
    reply->resize(static_cast<std::size_t>(count));
    if (count > 0)
        m_lastHeard = Clock::now();
    if (result != 0)
        EndIfDeviceGone(frame.data(), length);
    return result;
}

void CDriveProtocol::SetEchoRemoval(bool on)
{
    m_echoRemoval = on;
    m_echoSeen = false;
}

DeviceLossListener *CDriveProtocol::SetDeviceLossListener(DeviceLossListener *listener)
{
    return std::exchange(m_lossListener, listener);
}

int CDriveProtocol::BuildLoopback(FrameBuffer &frame, int station, std::uint16_t word)
{
    // Sub-function 0000 echoes its data word.
    std::string text = StartFrame(station, 0x08);
    AppendHexWord(text, 0x0000);
    AppendHexWord(text, word);
    return Store(std::move(text), frame);
}

int CDriveProtocol::BuildReadRegisters(FrameBuffer &frame, int station, std::uint16_t start,
                                       int count)
{
    std::string text = StartFrame(station, 0x03);
    AppendHexWord(text, start);
    AppendHexWord(text, static_cast<unsigned>(count));
    return Store(std::move(text), frame);
}

int CDriveProtocol::BuildReadParameter(FrameBuffer &frame, int station, int paramId)
{
    return BuildReadRegisters(frame, station, RegisterOf(paramId), 1);
}

int CDriveProtocol::BuildWriteRegister(FrameBuffer &frame, int station, std::uint16_t reg,
                                       std::uint16_t value)
{
    std::string text = StartFrame(station, 0x06);
    AppendHexWord(text, reg);
    AppendHexWord(text, value);
    return Store(std::move(text), frame);
}

int CDriveProtocol::BuildWriteParameter(FrameBuffer &frame, int station, int paramId,
                                        std::uint16_t value)
{
    return BuildWriteRegisters(frame, station, RegisterOf(paramId), 1, &value);
}

int CDriveProtocol::BuildWriteRegisters(FrameBuffer &frame, int station, std::uint16_t start,
                                        int count, const std::uint16_t *values)
{
    count = std::clamp(count, 1, kMaxBlock);
    std::string text = StartFrame(station, 0x10);
    AppendHexWord(text, start);
    AppendHexWord(text, static_cast<unsigned>(count));
    AppendHexByte(text, static_cast<unsigned>(2 * count));
    for (int n = 0; n < count; ++n)
        AppendHexWord(text, values[n]);
    return Store(std::move(text), frame);
}

TransactResult CDriveProtocol::Transact(const char *request, int requestLength, char *reply,
                                        int replyCapacity, int attempts)
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const TransactResult result
            = TransactOnce(request, requestLength, reply, replyCapacity, false);
        if (result != NoReply || m_deviceLost)
            return result;
    }
    return NoReply;
}

TransactResult CDriveProtocol::TransactOnce(const char *request, int requestLength, char *reply,
                                            int replyCapacity, bool matched)
{
    const CompleteTest complete = ReplyCompleteTest(request, requestLength, m_echoRemoval, matched);
    const std::string frame(request, static_cast<std::size_t>(requestLength));
    WaitQuietTime();
    if (m_fastFrameEnd)
        DiscardInput();
    m_owed.Sent(frame);
    const int count = Exchange(request, requestLength, reply, replyCapacity, complete);
    if (count < 0) {
        m_lastReplyLength = 0;
        return NoReply;
    }
    m_lastReplyLength = count;
    const TransactResult result = count > 0 && reply[0] == ':' ? CheckReply(reply, count) : NoReply;
    if (m_recorder && IsOpen())
        Report(KindOf(result), request, requestLength, reply, count);
    // Only the reply this request calls for settles it; after any other its own may still come.
    if ((result == ReplyOk || result == ReplyException)
        && AnswersRequest(request, requestLength, reply, count))
        m_owed.Answered(frame);
    return result;
}

void CDriveProtocol::DiscardInput()
{
    // Draining a line that never stops sending would never end; its frames fail the request
    // anyway.
    if (!m_flooding)
        m_port->DiscardInput();
}

void CDriveProtocol::WaitQuietTime()
{
    // Counted from the last byte heard, not from the end of our own work on it.
    const Clock::time_point quietFrom = m_lastHeard + kTurnaround;
    if (const Clock::time_point now = Clock::now(); now < quietFrom)
        std::this_thread::sleep_for(quietFrom - now);
}

bool CDriveProtocol::HeardInQuietTime(const char *request, int requestLength)
{
    // A drive is silent between its reply and our next request; a frame in that time is a
    // repeat or one that was owed, and the reply before it may have been one of those too.
    ListenBuffer heard{};
    const int count = Listen(static_cast<int>(kTurnaround.count()), heard, request, requestLength);
    if (count < 0)
        return false;
    m_flooding = count == int(heard.size());
    if (count == 0)
        return false;
    // Noise of a transmitter letting go of the line is no frame.
    if (std::memchr(heard.data(), ':', static_cast<std::size_t>(count)) == nullptr)
        return false;
    if (m_recorder)
        Report(CommEventKind::LateReply, request, requestLength, heard.data(), count);
    return true;
}

int CDriveProtocol::Exchange(const char *request, int requestLength, char *reply, int replyCapacity,
                             const CompleteTest &complete)
{
    // The time is taken before the write, so the log shows when the request started.
    const CommEvent::Clock::time_point sentAt
        = m_recorder ? CommEvent::Clock::now() : CommEvent::Clock::time_point{};
    int written = 0;
    if (m_port->Write(request, requestLength, &written, -1) != 0)
        return EndIfDeviceGone(request, requestLength) ? -1 : 0;
    if (m_recorder) {
        CommEvent sent;
        sent.time = sentAt;
        Report(CommEventKind::Request, request, requestLength, "", 0, std::move(sent));
    }
    // The echo comes on top of the reply, so the read is given room for both.
    char *target = m_echoRemoval ? m_echoBuffer.data() : reply;
    const int capacity = m_echoRemoval
                             ? std::min(replyCapacity + requestLength, int(m_echoBuffer.size()))
                             : replyCapacity;
    int count = 0;
    if (m_port->ReadUntil(target, capacity, &count, -1, m_fastFrameEnd ? complete : CompleteTest{},
                          false)
        != 0)
        return EndIfDeviceGone(request, requestLength) ? -1 : 0;
    if (count > 0)
        m_lastHeard = Clock::now();
    if (m_echoRemoval)
        count = TakeReplyAfterEcho(request, requestLength, count, reply, replyCapacity);
    return count;
}

int CDriveProtocol::TakeReplyAfterEcho(const char *request, int requestLength, int count,
                                       char *reply, int replyCapacity)
{
    const char *from = m_echoBuffer.data();
    // A loopback or a single-register write is answered with its own bytes, so these bytes
    // alone are taken for the echo only once the adapter has shown that it echoes.
    if (StartsWithRequest(from, count, request, requestLength)
        && (count > requestLength || m_echoSeen)) {
        m_echoSeen = true;
        if (m_recorder)
            Report(CommEventKind::EchoRemoved, request, requestLength, from, requestLength);
        from += requestLength;
        count -= requestLength;
    }
    count = std::min(count, replyCapacity);
    std::memcpy(reply, from, static_cast<std::size_t>(count));
    return count;
}

bool CDriveProtocol::EndIfDeviceGone(const char *request, int requestLength)
{
    const int error = LastError();
    if (!IsOpen() || !IsDeviceGone(error))
        return false;
    const std::string device = DevicePath();
    if (m_recorder) {
        CommEvent event;
        event.error = error;
        event.device = device;
        Report(CommEventKind::PortError, request, requestLength, "", 0, std::move(event));
    }
    DropDevice(error);
    m_deviceLost = true;
    // The owner takes the link down and the windows that depend on it go first, so nothing is
    // left that still polls it while the user reads the message.
    if (m_lossListener)
        m_lossListener->OnDeviceLost();
    const std::string text = m_held ? HolderGoneText(device) : LinkLostText(device, error);
    m_prompts.ShowMessageBox(PromptOwner::MainWindow, text, Text(TextId::CommCaption),
                             PromptIcon::Error, PromptButtons::Ok);
    return true;
}

void CDriveProtocol::Report(CommEventKind kind, const char *request, int requestLength,
                            const char *bytes, int count, CommEvent event)
{
    event.kind = kind;
    if (event.time == CommEvent::Clock::time_point{})
        event.time = CommEvent::Clock::now();
    event.request.assign(request, static_cast<std::size_t>(requestLength));
    event.bytes.assign(bytes, static_cast<std::size_t>(std::max(count, 0)));
    m_recorder->Record(event);
}

TransactResult CDriveProtocol::TransactWithRetry(const char *request, int requestLength,
                                                 char *reply, int replyCapacity)
{
    return RetryUntilAnswered(request, requestLength, reply, replyCapacity, false);
}

TransactResult CDriveProtocol::RetryUntilAnswered(const char *request, int requestLength,
                                                  char *reply, int replyCapacity, bool matched,
                                                  int transactions, const ReplyCheck &check)
{
    const std::string frame(request, static_cast<std::size_t>(requestLength));
    const int station = RequestStation(request);
    const Clock::time_point deadline = Clock::now() + kTransactionLimit;
    m_lastStation = station;
    m_lastDoubtful = false;
    bool resyncTried = false;
    TransactResult result = NoReply;
    for (int made = 0; made < transactions && !m_deviceLost && Clock::now() < deadline;) {
        if (made > 0 && m_recorder) {
            CommEvent retry;
            retry.attempt = made + 1;
            Report(CommEventKind::Retry, request, requestLength, "", 0, std::move(retry));
        }
        // One resync a transaction: a drive that fell silent is not probed again and again,
        // each failed probe counts as a try, and the request itself goes out for the rest.
        if (matched && !resyncTried && m_owed.StationToResync(frame) >= 0) {
            resyncTried = true;
            const int failedProbes = Resync(station, deadline);
            if (failedProbes > 0) {
                made += failedProbes;
                // A reply that could not be trusted stays the verdict, not the silence after.
                result = m_lastDoubtful ? BadFrame : NoReply;
                continue;
            }
        }
        ++made;
        result = TransactOnce(request, requestLength, reply, replyCapacity, matched);
        if (matched && (result == ReplyOk || result == ReplyException)
            && !TrustReply(request, requestLength, reply, check))
            result = BadFrame;
        if (result != NoReply && result != BadFrame) {
            // Answered after a time-out: this drive can be as late with a probe.
            if (made > 1)
                m_late[static_cast<std::size_t>(station & 0xFF)] = true;
            break;
        }
    }
    return result == NoReply && m_lastDoubtful ? BadFrame : result;
}

bool CDriveProtocol::TrustReply(const char *request, int requestLength, const char *reply,
                                const ReplyCheck &check)
{
    const int station = RequestStation(request);
    const bool answers = AnswersRequest(request, requestLength, reply, m_lastReplyLength);
    const bool exception = answers && RequestFunction(reply) != RequestFunction(request);
    if (!answers || (check && !exception && !check(reply, m_lastReplyLength))) {
        if (m_recorder)
            Report(CommEventKind::Mismatch, request, requestLength, reply, m_lastReplyLength);
    } else if (!HeardInQuietTime(request, requestLength)) {
        return true;
    }
    // Whatever answered may have been meant for another request: the line of this station
    // is out of step until a probe came back.
    m_lastDoubtful = true;
    m_owed.OutOfStep(station);
    return false;
}

std::uint16_t CDriveProtocol::NextProbeWord()
{
    // An odd step visits every word before one comes again; the loopback word of the scan
    // is left out, so a probe's echo never passes for the answer to a scan.
    do
        m_probeWord = static_cast<std::uint16_t>(m_probeWord + 0x9E37);
    while (m_probeWord == kLoopbackWord);
    return m_probeWord;
}

int CDriveProtocol::Resync(int station, Clock::time_point deadline)
{
    ProbeWords &words = m_probeWords[static_cast<std::size_t>(station & 0xFF)];
    if (words == ProbeWords::FixedOnly)
        return Probe(station, kLoopbackWord, deadline) ? 0 : 1;
    if (Probe(station, NextProbeWord(), deadline)) {
        words = ProbeWords::Fresh;
        return 0;
    }
    // A drive that never gave back another word may still give back the one the scan uses.
    if (words != ProbeWords::Unknown || m_deviceLost || Clock::now() >= deadline)
        return 1;
    words = ProbeWords::FixedTried;
    if (!Probe(station, kLoopbackWord, deadline))
        return 2;
    words = ProbeWords::FixedOnly;
    return 0;
}

bool CDriveProtocol::Probe(int station, std::uint16_t word, Clock::time_point deadline)
{
    FrameBuffer probe{};
    const int length = BuildLoopback(probe, station, word);
    if (m_recorder)
        Report(CommEventKind::Resync, probe.data(), length);
    WaitQuietTime();
    DiscardInput();
    int written = 0;
    if (m_port->Write(probe.data(), length, &written, -1) != 0) {
        EndIfDeviceGone(probe.data(), length);
        return false;
    }
    if (m_recorder)
        Report(CommEventKind::Request, probe.data(), length);
    // An adapter known to hand back what it sends brings the probe twice.
    EchoSearch search(std::string(probe.data(), static_cast<std::size_t>(length)),
                      m_echoRemoval && m_echoSeen ? 2 : 1);
    const CompleteTest complete = [&search](const char *bytes, int count) {
        return search.WouldFind(bytes, count);
    };
    const Clock::time_point end = std::min(Clock::now() + kResyncLimit, deadline);
    Clock::time_point lastHeard = Clock::now();
    std::chrono::milliseconds quiet
        = m_late[static_cast<std::size_t>(station & 0xFF)] ? kResyncQuietAfterLate : kResyncQuiet;
    ListenBuffer buffer{};
    while (!search.Found()) {
        int count = 0;
        if (m_port->ReadUntil(buffer.data(), int(buffer.size()), &count, -1, complete, false)
            != 0) {
            EndIfDeviceGone(probe.data(), length);
            return false;
        }
        const Clock::time_point now = Clock::now();
        if (count > 0) {
            lastHeard = now;
            m_lastHeard = now;
            m_flooding = count == int(buffer.size());
            quiet = kResyncQuietAfterLate;
            search.Feed(buffer.data(), count);
            for (const std::string &late : search.TakeLateFrames()) {
                if (m_recorder)
                    Report(CommEventKind::LateReply, probe.data(), length, late.data(),
                           int(late.size()));
            }
        }
        if (!search.Found() && (now - lastHeard >= quiet || now >= end)) {
            if (m_recorder)
                Report(CommEventKind::Timeout, probe.data(), length);
            return false;
        }
    }
    if (m_recorder)
        Report(CommEventKind::Reply, probe.data(), length, search.Echo().data(),
               int(search.Echo().size()));
    m_owed.InStep(station);
    return true;
}

int CDriveProtocol::Listen(int silenceMs, ListenBuffer &heard, const char *request,
                           int requestLength)
{
    const std::chrono::microseconds before = m_port->SilenceLimit();
    m_port->SetSilenceLimit(std::chrono::milliseconds(silenceMs));
    int count = 0;
    const int read = m_port->ReadUntil(heard.data(), int(heard.size()), &count, -1, {}, false);
    m_port->SetSilenceLimit(before);
    if (read != 0) {
        EndIfDeviceGone(request, requestLength);
        return -1;
    }
    if (count > 0)
        m_lastHeard = Clock::now();
    return count;
}

std::vector<int> CDriveProtocol::StationsHeard(int waitMs)
{
    ListenBuffer heard{};
    const int count = Listen(waitMs, heard, "", 0);
    std::vector<int> stations;
    for (int at = 0; at + 2 < count; ++at) {
        if (heard[static_cast<std::size_t>(at)] == ':')
            stations.push_back(RequestStation(heard.data() + at));
    }
    return stations;
}

void CDriveProtocol::Settle()
{
    if (!IsOpen() || m_deviceLost)
        return;
    ListenBuffer heard{};
    // Each listen ends 50 ms after a burst, or after 400 ms of nothing. A line that never falls
    // quiet is left to the next request's own in-step rule after a few rounds.
    const int silenceMs = static_cast<int>(ReadDeadline::kTotal.count());
    for (int round = 0; round < 4; ++round) {
        if (Listen(silenceMs, heard, "", 0) <= 0)
            return;
    }
}

void CDriveProtocol::ShowTransactError(TransactResult result, const char *reply, PromptOwner owner)
{
    // The user was told once that the device went away; every request since failed for that.
    if (m_deviceLost)
        return;
    switch (result) {
    case NoReply:
        m_prompts.ShowFixedDialog(owner, FixedDialogId::Timeout,
                                  "端口 " + DevicePath() + " 站号 " + std::to_string(m_lastStation)
                                      + " 无应答");
        break;
    case BadFrame:
        m_prompts.ShowFixedDialog(owner, FixedDialogId::CheckError,
                                  m_lastDoubtful ? kDoubtfulReplyText : "");
        break;
    case ReplyException:
        m_prompts.ShowMessageBox(owner, ExceptionReport(reply), Text(TextId::ErrorCaption),
                                 PromptIcon::Information, PromptButtons::Ok);
        break;
    case ReplyOk:
        break;
    }
}

TransactResult CDriveProtocol::Request(const FrameBuffer &request, int length, int replyCapacity,
                                       int transactions, const ReplyCheck &check)
{
    // A fresh buffer for each request: what a short reply leaves unread must not be taken
    // from the one before.
    m_reply.fill(0);
    m_lastReplyLength = 0;
    return RetryUntilAnswered(request.data(), length, m_reply.data(), replyCapacity, true,
                              transactions, check);
}

TransactResult CDriveProtocol::ReadRegisters(int station, std::uint16_t start, int count,
                                             std::uint16_t *values, int *replyStation)
{
    return ReadSpan(station, start, count, values, replyStation, kMaxTransactions, false);
}

TransactResult CDriveProtocol::ReadBlockOnce(int station, std::uint16_t start, int count,
                                             std::uint16_t *values)
{
    return ReadSpan(station, start, count, values, nullptr, 1, true);
}

TransactResult CDriveProtocol::ReadSpan(int station, std::uint16_t start, int count,
                                        std::uint16_t *values, int *replyStation, int transactions,
                                        bool shaped)
{
    std::uint8_t &longest = m_longestRead[static_cast<std::size_t>(station & 0xFF)];
    // Made longer never beyond what the station was found to take in one read.
    const int shapeLimit = std::min(longest > 0 ? int{longest} : kMaxBlock, BlockLimit(station));
    const RegisterBlock shape = shaped ? ShapeOfRead(start, count, m_recentReads.Counts(station),
                                                     std::max(shapeLimit, count))
                                       : RegisterBlock{start, count};
    FrameBuffer request{};
    const int length = BuildReadRegisters(request, station, shape.start, shape.count);
    // A repeat of a recent reply of this station has another count than this read, and every
    // parameter this read brings must hold a value the parameter can have.
    const ReplyCheck plausible = [&shape](const char *reply, int) {
        for (int n = 0; n < shape.count; ++n) {
            const int id = ParamOfRegister(static_cast<std::uint16_t>(shape.start + n));
            if (id >= 0 && !PlausibleParameterValue(id, ReplyRegister(reply, n)))
                return false;
        }
        return true;
    };
    // A register with no parameter beside it cannot be read unlike the reads before it: it
    // waits until no repeat of theirs can come any more, and its read ends by the gap, so that
    // a stale frame played just before its reply is seen with it.
    const std::uint32_t used = m_recentReads.Counts(station);
    const bool alike
        = shaped && shape.count < 32 && (used & (std::uint32_t{1} << shape.count)) != 0;
    if (alike)
        std::this_thread::sleep_until(m_recentReads.FreeAt(station, shape.count));
    const bool fastFrameEnd = std::exchange(m_fastFrameEnd, m_fastFrameEnd && !alike);
    const TransactResult result
        = Request(request, length, kReadReplyCapacity, transactions, plausible);
    m_fastFrameEnd = fastFrameEnd;
    m_recentReads.Ended(station, shape.count);
    if (result == ReplyException && shape.count != count) {
        // Refused for the register added or for the longer read: read as asked, and when
        // that passes, this station's reads are made no longer from now on.
        const std::uint8_t before
            = std::exchange(longest, static_cast<std::uint8_t>(shape.count - 1));
        const TransactResult asked
            = ReadSpan(station, start, count, values, replyStation, transactions, shaped);
        if (asked == ReplyException)
            longest = before;
        return asked;
    }
    if (result == ReplyOk) {
        for (int n = 0; n < count; ++n)
            values[n] = ReplyRegister(m_reply.data(), start - shape.start + n);
        if (replyStation != nullptr)
            *replyStation = ReplyStation(m_reply.data());
    }
    return result;
}

int CDriveProtocol::LimitOf(const StationLimits &limits, int station)
{
    const int learnt = limits[static_cast<std::size_t>(station & 0xFF)];
    return learnt > 0 ? learnt : kMaxBlock;
}

void CDriveProtocol::SetLimit(StationLimits &limits, int station, int limit)
{
    limits[static_cast<std::size_t>(station & 0xFF)]
        = static_cast<std::uint8_t>(std::clamp(limit, 1, kMaxBlock));
}

std::vector<StationBlockLimit> CDriveProtocol::BlockLimits() const
{
    std::vector<StationBlockLimit> limits;
    for (std::size_t station = 0; station < m_blockLimit.size(); ++station) {
        if (m_blockLimit[station] == 0 && m_writeLimit[station] == 0)
            continue;
        const int number = static_cast<int>(station);
        limits.push_back({number, BlockLimit(number), WriteBlockLimit(number)});
    }
    return limits;
}

void CDriveProtocol::SeedBlockLimits(const std::vector<StationBlockLimit> &limits)
{
    for (const StationBlockLimit &limit : limits) {
        if (limit.station < 0 || limit.station > 0xFF)
            continue;
        // What this visit learnt already is never raised again.
        if (limit.read < BlockLimit(limit.station))
            LimitBlocks(limit.station, limit.read);
        if (limit.write < WriteBlockLimit(limit.station))
            LimitWriteBlocks(limit.station, limit.write);
    }
}

TransactResult CDriveProtocol::WriteBlockOnce(int station, std::uint16_t start, int count,
                                              const std::uint16_t *values)
{
    FrameBuffer request{};
    const int length = BuildWriteRegisters(request, station, start, count, values);
    return Request(request, length, kShortReplyCapacity, 1);
}

TransactResult CDriveProtocol::ReadRegister(int station, std::uint16_t reg, std::uint16_t *value)
{
    return ReadRegisters(station, reg, 1, value);
}

TransactResult CDriveProtocol::ReadParameter(int station, int paramId, std::uint16_t *value)
{
    return ReadSpan(station, RegisterOf(paramId), 1, value, nullptr, kMaxTransactions, true);
}

TransactResult CDriveProtocol::WriteRegister(int station, std::uint16_t reg, std::uint16_t value)
{
    FrameBuffer request{};
    const int length = BuildWriteRegister(request, station, reg, value);
    return Request(request, length, kShortReplyCapacity);
}

TransactResult CDriveProtocol::WriteParameterValue(int station, int paramId, std::uint16_t value)
{
    FrameBuffer request{};
    const int length = BuildWriteParameter(request, station, paramId, value);
    return Request(request, length, kShortReplyCapacity);
}
