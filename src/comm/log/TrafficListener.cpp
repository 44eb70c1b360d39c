#include "comm/log/TrafficListener.h"

#include "comm/log/TrafficMeaning.h"
#include "comm/protocol/Framing.h"
#include "comm/protocol/FunctionCodes.h"

#include <utility>

namespace {

// The longest frame the framing allows; anything longer is noise that lost its LF.
constexpr std::size_t kMaxFrame = 513;
// Station, function and an LRC: the shortest frame with a meaning.
constexpr std::size_t kShortestFrame = 9;
// Station, function and four bytes: a read request, a single write, a loopback, a block
// write's reply.
constexpr std::size_t kFixedFrameBytes = 6;
constexpr int kMostRegisters = 125;

int Word(const std::vector<int> &bytes, std::size_t at)
{
    return at + 1 < bytes.size() ? bytes[at] * 256 + bytes[at + 1] : -1;
}

// Whether these bytes (without the LRC) are a request a master would send.
bool IsRequest(const std::vector<int> &bytes)
{
    const int function = bytes[1];
    if ((function & FunctionCode::ExceptionBit) != 0)
        return false;
    switch (function) {
    case FunctionCode::ReadRegisters:
        return bytes.size() == kFixedFrameBytes && Word(bytes, 4) >= 1
               && Word(bytes, 4) <= kMostRegisters;
    case FunctionCode::WriteRegister:
    case FunctionCode::Loopback:
        return bytes.size() == kFixedFrameBytes;
    case FunctionCode::WriteRegisters:
        return bytes.size() > kFixedFrameBytes && Word(bytes, 4) >= 1
               && bytes[6] == 2 * Word(bytes, 4)
               && bytes.size() == kFixedFrameBytes + 1 + static_cast<std::size_t>(bytes[6]);
    default:
        return true;
    }
}

// Whether `reply` answers `request`: the same station and function (or its exception) and the
// shape the drives give that function's reply.
bool Answers(const std::vector<int> &request, const std::string &requestFrame,
             const std::vector<int> &reply, const std::string &replyFrame)
{
    if (reply[0] != request[0])
        return false;
    if (reply[1] == (request[1] | FunctionCode::ExceptionBit))
        return reply.size() == 3;
    if (reply[1] != request[1])
        return false;
    switch (request[1]) {
    case FunctionCode::ReadRegisters:
        return reply.size() == 3 + static_cast<std::size_t>(reply[2])
               && reply[2] == 2 * Word(request, 4);
    case FunctionCode::WriteRegister:
    case FunctionCode::Loopback:
        return replyFrame == requestFrame; // both echo the request
    case FunctionCode::WriteRegisters:
        return reply.size() == kFixedFrameBytes && Word(reply, 2) == Word(request, 2)
               && Word(reply, 4) == Word(request, 4);
    default:
        return true;
    }
}

HeardLine LineOf(int station, HeardKind kind, RegisterWords words)
{
    return {station, kind, std::move(words)};
}

// A line of no register but with a text: the register of the request it concerns, when it has
// one.
HeardLine NoteLine(int station, HeardKind kind, const std::vector<int> &request, std::string text)
{
    RegisterWords words;
    const int function = request.size() > 1 ? request[1] & ~FunctionCode::ExceptionBit : -1;
    if (request.size() >= 4
        && (function == FunctionCode::ReadRegisters || function == FunctionCode::WriteRegister
            || function == FunctionCode::WriteRegisters))
        words = WordsOfRegister(static_cast<std::uint16_t>(Word(request, 2)));
    words.value = std::move(text);
    return LineOf(station, kind, std::move(words));
}

// A line for each of `count` registers from `start`, the values the words of `bytes` from
// `offset` on.
void AddBlock(std::vector<HeardLine> &lines, int station, HeardKind kind, std::uint16_t start,
              int count, const std::vector<int> &bytes, std::size_t offset)
{
    for (int n = 0; n < count; ++n) {
        const auto reg = static_cast<std::uint16_t>(start + n);
        const int value = Word(bytes, offset + 2 * static_cast<std::size_t>(n));
        lines.push_back(LineOf(station, kind, WordsOfRegister(reg, value)));
    }
}

std::vector<HeardLine> PairedLines(const std::vector<int> &request, const std::string &reply,
                                   const std::vector<int> &answer)
{
    const int station = request[0];
    const auto start = static_cast<std::uint16_t>(Word(request, 2));
    std::vector<HeardLine> lines;
    if ((answer[1] & FunctionCode::ExceptionBit) != 0) {
        lines.push_back(NoteLine(station, HeardKind::Exception, request, ExceptionMeaning(reply)));
        return lines;
    }
    switch (request[1]) {
    case FunctionCode::ReadRegisters:
        AddBlock(lines, station, HeardKind::Read, start, Word(request, 4), answer, 3);
        break;
    case FunctionCode::WriteRegister:
        AddBlock(lines, station, HeardKind::Write, start, 1, request, 4);
        break;
    case FunctionCode::WriteRegisters:
        AddBlock(lines, station, HeardKind::Write, start, Word(request, 4), request, 7);
        break;
    case FunctionCode::Loopback:
        lines.push_back(NoteLine(station, HeardKind::Loopback, request, "正常"));
        break;
    default:
        lines.push_back(NoteLine(station, HeardKind::Other, request, RequestMeaning(reply)));
        break;
    }
    return lines;
}

// Why a frame from ":" to LF cannot be read, or nothing when it can.
std::string FrameFault(const std::string &frame)
{
    if (frame.size() < kShortestFrame || frame[frame.size() - 2] != '\r'
        || (frame.size() - 5) % 2 != 0)
        return "帧不完整: " + PrintableFrame(frame);
    const TransactResult check = CheckReply(frame.c_str(), static_cast<int>(frame.size()));
    if (check != ReplyOk && check != ReplyException)
        return "校验错误: " + BadFrameReason(frame);
    return {};
}

} // namespace

std::string HeardKindText(HeardKind kind)
{
    switch (kind) {
    case HeardKind::Read:
        return "读";
    case HeardKind::Write:
        return "写";
    case HeardKind::Loopback:
        return "回路测试";
    case HeardKind::Exception:
        return "异常";
    case HeardKind::Other:
        return "其他功能";
    case HeardKind::NoReply:
        return "无应答";
    case HeardKind::NoRequest:
        return "无请求";
    case HeardKind::BadFrame:
        break;
    }
    return "坏帧";
}

void TrafficListener::Feed(std::string_view bytes, Clock::time_point now)
{
    if (!bytes.empty())
        Expire(now);
    for (const char ch : bytes) {
        // A ":" always starts a new frame: that is how a receiver finds its way back into the
        // byte stream after noise or a broken frame.
        if (ch == ':') {
            FlushNoise(now);
            CutFrame(now);
            m_partial.assign(1, ch);
            continue;
        }
        if (m_partial.empty()) {
            m_noise += ch;
            if (m_noise.size() > kMaxFrame)
                FlushNoise(now);
            continue;
        }
        m_partial += ch;
        if (ch == '\n')
            EndOfFrame(now);
        else if (m_partial.size() > kMaxFrame)
            Bad(std::exchange(m_partial, {}), "帧太长", now);
    }
    if (!bytes.empty())
        m_lastByte = now;
}

void TrafficListener::Expire(Clock::time_point now)
{
    const bool quiet = now - m_lastByte > kCharacterGap;
    if (quiet) {
        CutFrame(now);
        FlushNoise(now);
    }
    if (m_request && now - m_request->time > kReplyWait)
        Unanswered(now);
}

void TrafficListener::Finish(Clock::time_point now)
{
    CutFrame(now);
    FlushNoise(now);
    if (m_request)
        Unanswered(now);
}

std::vector<HeardRecord> TrafficListener::Take()
{
    return std::exchange(m_records, {});
}

void TrafficListener::EndOfFrame(Clock::time_point now)
{
    const std::string frame = std::exchange(m_partial, {});
    if (const std::string fault = FrameFault(frame); !fault.empty())
        Bad(frame, fault, now);
    else
        Heard(frame, now);
}

void TrafficListener::Heard(const std::string &frame, Clock::time_point now)
{
    std::vector<int> bytes = FrameBytes(frame);
    bytes.pop_back(); // the LRC, checked already
    if (m_request && Answers(m_request->bytes, m_request->frame, bytes, frame)) {
        const Request request = std::move(*m_request);
        m_request.reset();
        Pair(request, frame, bytes, now);
        return;
    }
    if (IsRequest(bytes)) {
        if (m_request)
            Unanswered(now);
        m_request = Request{frame, std::move(bytes), now};
        return;
    }
    // A reply to a request this listener did not hear (it started listening after it), or
    // one that answers another than the request before it.
    m_records.push_back(
        {now, {frame}, {NoteLine(bytes[0], HeardKind::NoRequest, {}, PrintableFrame(frame))}});
}

void TrafficListener::Pair(const Request &request, const std::string &reply,
                           const std::vector<int> &bytes, Clock::time_point now)
{
    m_records.push_back({now, {request.frame, reply}, PairedLines(request.bytes, reply, bytes)});
}

void TrafficListener::Unanswered(Clock::time_point now)
{
    const Request request = std::move(*m_request);
    m_request.reset();
    m_records.push_back({now,
                         {request.frame},
                         {NoteLine(request.bytes[0], HeardKind::NoReply, request.bytes,
                                   RequestMeaning(request.frame))}});
}

void TrafficListener::Bad(const std::string &bytes, const std::string &reason,
                          Clock::time_point now)
{
    m_records.push_back(
        {now, {bytes}, {NoteLine(FrameStation(bytes), HeardKind::BadFrame, {}, reason)}});
}

void TrafficListener::CutFrame(Clock::time_point now)
{
    if (m_partial.empty())
        return;
    const std::string frame = std::exchange(m_partial, {});
    Bad(frame, "帧不完整: " + PrintableFrame(frame), now);
}

void TrafficListener::FlushNoise(Clock::time_point now)
{
    if (m_noise.empty())
        return;
    const std::string noise = std::exchange(m_noise, {});
    Bad(noise, "非帧字节: " + PrintableFrame(noise), now);
}
