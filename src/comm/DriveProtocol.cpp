#include "comm/DriveProtocol.h"

#include "comm/CommRecorder.h"
#include "comm/CommResult.h"
#include "comm/DeviceLossListener.h"
#include "comm/EchoSearch.h"
#include "comm/ExceptionReport.h"
#include "comm/NetAddress.h"
#include "comm/RegisterMap.h"
#include "comm/ReplyMatch.h"
#include "document/AppState.h"
#include "document/OperationScope.h"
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

// How long a resync waits for its probe to come back: while late replies keep coming, and up
// to twice the silent-drive time-out after the last of them, for a drive that answered late
// once may be as late again; never longer in all than a line that babbles deserves.
constexpr std::chrono::milliseconds kResyncQuiet{800};
constexpr std::chrono::milliseconds kResyncLimit{3000};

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
LinePort::CompleteTest ReplyCompleteTest(const char *request, int requestLength, bool afterEcho)
{
    return [request, requestLength, afterEcho](const char *buffer, int count) {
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
        return result == ReplyOk || result == ReplyException;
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

std::string DeviceLostText(const std::string &device, int error)
{
    if (NetAddress::IsNetworkName(device))
        return Text(TextId::CommError) + "\n与串口服务器的连接已中断: " + device + " ("
               + CommResultText(error) + ")\n连接已断开。服务器恢复后请重新连接。";
    return Text(TextId::CommError) + "\n通讯端口的设备已移除: " + device + " ("
           + CommResultText(error) + ")\n连接已断开。插回适配器后请重新连接。";
}

} // namespace

CDriveProtocol::CDriveProtocol(Prompts &prompts, AppState &state)
    : m_relay(prompts)
    , m_prompts(m_relay)
    , m_state(state)
    , m_port(MakeLinePort(PortKind::Tty, m_relay))
    // Probe words start where no earlier run of the program left them.
    , m_probeWord(static_cast<std::uint16_t>(std::random_device{}()))
{}

CDriveProtocol::~CDriveProtocol() = default;

int CDriveProtocol::Open(const std::string &name, int inQueue, int outQueue)
{
    const std::string address = m_names.Resolve(name);
    if (const PortKind kind = KindOfAddress(address); kind != m_portKind && !m_port->IsOpen()) {
        m_port = MakeLinePort(kind, m_prompts);
        m_portKind = kind;
    }
    const int result = m_port->Open(address, inQueue, outQueue);
    if (result == 0) {
        m_echoSeen = false;
        m_deviceLost = false;
        m_owed.Clear();
        m_blockLimit.fill(0);
    }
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
    std::string text = StartFrame(station, 0x10);
    AppendHexWord(text, RegisterOf(paramId));
    AppendHexWord(text, 1); // one register
    AppendHexByte(text, 2); // of two bytes
    AppendHexWord(text, value);
    return Store(std::move(text), frame);
}

TransactResult CDriveProtocol::Transact(const char *request, int requestLength, char *reply,
                                        int replyCapacity, int attempts)
{
    const CompleteTest complete = ReplyCompleteTest(request, requestLength, m_echoRemoval);
    const std::string frame(request, static_cast<std::size_t>(requestLength));
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::this_thread::sleep_for(kTurnaround);
        if (m_fastFrameEnd)
            m_port->DiscardInput();
        m_owed.Sent(frame);
        const int count = Exchange(request, requestLength, reply, replyCapacity, complete);
        if (count < 0) {
            m_lastReplyLength = 0;
            return NoReply;
        }
        m_lastReplyLength = count;
        const TransactResult result
            = count > 0 && reply[0] == ':' ? CheckReply(reply, count) : NoReply;
        if (m_recorder && IsOpen())
            Report(KindOf(result), request, requestLength, reply, count);
        // Only the reply this request calls for settles it; after any other its own may
        // still come.
        if ((result == ReplyOk || result == ReplyException)
            && AnswersRequest(request, requestLength, reply, count))
            m_owed.Answered(frame);
        if (result != NoReply)
            return result;
    }
    return NoReply;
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
    m_port->DropDevice(error);
    m_deviceLost = true;
    // The owner takes the link down and the windows that depend on it go first, so nothing is
    // left that still polls it while the user reads the message.
    if (m_lossListener)
        m_lossListener->OnDeviceLost();
    m_prompts.ShowMessageBox(PromptOwner::MainWindow, DeviceLostText(device, error),
                             Text(TextId::CommCaption), PromptIcon::Error, PromptButtons::Ok);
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
                                                  int transactions)
{
    const std::string frame(request, static_cast<std::size_t>(requestLength));
    TransactResult result = NoReply;
    for (int made = 0; made < transactions && !m_deviceLost; ++made) {
        if (made > 0 && m_recorder) {
            CommEvent retry;
            retry.attempt = made + 1;
            Report(CommEventKind::Retry, request, requestLength, "", 0, std::move(retry));
        }
        if (const int station = matched ? m_owed.StationToResync(frame) : -1;
            station >= 0 && !Resync(station)) {
            result = NoReply;
            continue;
        }
        result = Transact(request, requestLength, reply, replyCapacity, 1);
        if ((result == ReplyOk || result == ReplyException) && matched
            && !AnswersRequest(request, requestLength, reply, m_lastReplyLength)) {
            result = BadFrame;
            if (m_recorder)
                Report(CommEventKind::Mismatch, request, requestLength, reply, m_lastReplyLength);
        }
        if (result != NoReply && result != BadFrame)
            break;
    }
    return result;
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

bool CDriveProtocol::Resync(int station)
{
    using Clock = std::chrono::steady_clock;
    FrameBuffer probe{};
    const int length = BuildLoopback(probe, station, NextProbeWord());
    if (m_recorder)
        Report(CommEventKind::Resync, probe.data(), length);
    std::this_thread::sleep_for(kTurnaround);
    m_port->DiscardInput();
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
    const Clock::time_point end = Clock::now() + kResyncLimit;
    Clock::time_point lastHeard = Clock::now();
    std::array<char, std::size_t{2} * kBufferSize> buffer{};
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
            search.Feed(buffer.data(), count);
            for (const std::string &late : search.TakeLateFrames()) {
                if (m_recorder)
                    Report(CommEventKind::LateReply, probe.data(), length, late.data(),
                           int(late.size()));
            }
        }
        if (!search.Found() && (now - lastHeard >= kResyncQuiet || now >= end)) {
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

void CDriveProtocol::ShowTransactError(TransactResult result, const char *reply, PromptOwner owner)
{
    // The user was told once that the device went away; every request since failed for that.
    if (m_deviceLost)
        return;
    switch (result) {
    case NoReply:
        m_prompts.ShowFixedDialog(owner, FixedDialogId::Timeout);
        break;
    case BadFrame:
        m_prompts.ShowFixedDialog(owner, FixedDialogId::CheckError);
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
                                       int transactions)
{
    // A fresh buffer for each request: what a short reply leaves unread must not be taken
    // from the one before.
    m_reply.fill(0);
    m_lastReplyLength = 0;
    return RetryUntilAnswered(request.data(), length, m_reply.data(), replyCapacity, true,
                              transactions);
}

TransactResult CDriveProtocol::ReadRegisters(int station, std::uint16_t start, int count,
                                             std::uint16_t *values, int *replyStation)
{
    FrameBuffer request{};
    const int length = BuildReadRegisters(request, station, start, count);
    const TransactResult result = Request(request, length, kReadReplyCapacity);
    if (result == ReplyOk)
        TakeValues(count, values, replyStation);
    return result;
}

TransactResult CDriveProtocol::ReadBlockOnce(int station, std::uint16_t start, int count,
                                             std::uint16_t *values)
{
    FrameBuffer request{};
    const int length = BuildReadRegisters(request, station, start, count);
    const TransactResult result = Request(request, length, kReadReplyCapacity, 1);
    if (result == ReplyOk)
        TakeValues(count, values, nullptr);
    return result;
}

void CDriveProtocol::TakeValues(int count, std::uint16_t *values, int *replyStation) const
{
    for (int n = 0; n < count; ++n)
        values[n] = ReplyRegister(m_reply.data(), n);
    if (replyStation != nullptr)
        *replyStation = ReplyStation(m_reply.data());
}

int CDriveProtocol::BlockLimit(int station) const
{
    const int learnt = m_blockLimit[static_cast<std::size_t>(station & 0xFF)];
    return learnt > 0 ? learnt : kMaxBlock;
}

void CDriveProtocol::LimitBlocks(int station, int limit)
{
    m_blockLimit[static_cast<std::size_t>(station & 0xFF)]
        = static_cast<std::uint8_t>(std::clamp(limit, 1, kMaxBlock));
}

TransactResult CDriveProtocol::ReadRegister(int station, std::uint16_t reg, std::uint16_t *value)
{
    return ReadRegisters(station, reg, 1, value);
}

TransactResult CDriveProtocol::ReadParameter(int station, int paramId, std::uint16_t *value)
{
    return ReadRegisters(station, RegisterOf(paramId), 1, value);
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

bool CDriveProtocol::WriteParameter(PromptOwner owner, int station, int paramId,
                                    std::uint16_t value)
{
    if (!m_state.Connected) {
        m_prompts.ShowFixedDialog(owner, FixedDialogId::NotConnected);
        return false;
    }
    const OperationScope operation(m_state);
    const TransactResult result = WriteParameterValue(station, paramId, value);
    if (result == ReplyOk)
        m_prompts.ShowFixedDialog(owner, FixedDialogId::WriteDone);
    else
        ShowTransactError(result, m_reply.data(), owner);
    return result == ReplyOk;
}
