#include "comm/port/ModbusTcpPort.h"

#include "comm/port/CommResult.h"
#include "comm/port/ReadDeadline.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// The exceptions a gateway gives for a station it could not reach or that did not answer.
constexpr std::uint8_t kPathUnavailable = 0x0A;
constexpr std::uint8_t kTargetFailedToRespond = 0x0B;
constexpr int kChunk = 512;

bool IsGatewayException(const MbapFrame &frame)
{
    return frame.pdu.size() == 2 && (frame.pdu[0] & 0x80u) != 0
           && (frame.pdu[1] == kPathUnavailable || frame.pdu[1] == kTargetFailedToRespond);
}

int MsUntil(TcpPort::Clock::time_point end)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - TcpPort::Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

int ModbusTcpPort::AfterConnect(Clock::time_point)
{
    m_decoder.Reset();
    m_awaiting = false;
    return 0;
}

int ModbusTcpPort::Incoming(char *bytes, int count)
{
    // Whole frames come out of the decoder when a read asks for them; the socket's bytes are
    // never the caller's data as they are.
    m_decoder.Feed(reinterpret_cast<const std::uint8_t *>(bytes), static_cast<std::size_t>(count));
    return 0;
}

std::string ModbusTcpPort::Outgoing(const char *, int)
{
    const std::vector<std::uint8_t> frame = EncodeMbap(m_transactionId, m_unit, m_pdu);
    return std::string(frame.begin(), frame.end());
}

int ModbusTcpPort::Write(const char *buffer, int length, int *written, int timeoutMs)
{
    *written = 0;
    if (IsOpen() && !UnitPduFromAscii(buffer, length, &m_unit, &m_pdu))
        return Finish(EINVAL);
    // The frames already taken in answer earlier requests.
    MbapFrame late;
    while (m_decoder.Next(late) == MbapDecoder::Result::Frame) {
    }
    m_transactionId = static_cast<std::uint16_t>(m_transactionId + 1);
    const int result = TcpPort::Write(buffer, length, written, timeoutMs);
    m_awaiting = result == 0;
    m_sentAt = Clock::now();
    return result;
}

int ModbusTcpPort::ReadUntil(char *buffer, int capacity, int *count, int timeoutMs,
                             const CompleteTest &complete, bool reportGoneDevice)
{
    if (!IsOpen())
        return TcpPort::ReadUntil(buffer, capacity, count, timeoutMs, complete, reportGoneDevice);
    *count = 0;
    const Clock::time_point start = Clock::now();
    const std::chrono::microseconds idle = SilenceLimit().count() >= 0
                                               ? SilenceLimit()
                                               : std::chrono::microseconds(ReadDeadline::kTotal);
    Clock::time_point end = m_awaiting ? m_sentAt + kGatewayReplyLimit : start + idle;
    const bool callerLimited = timeoutMs >= 0 && start + std::chrono::milliseconds(timeoutMs) < end;
    if (callerLimited)
        end = start + std::chrono::milliseconds(timeoutMs);
    char chunk[kChunk];
    for (;;) {
        MbapFrame frame;
        MbapDecoder::Result next = MbapDecoder::Result::NeedMore;
        while ((next = m_decoder.Next(frame)) == MbapDecoder::Result::Frame) {
            if (m_awaiting && frame.transactionId == m_transactionId)
                return Deliver(frame, buffer, capacity, count);
        }
        // Nothing after a header no gateway sends can be framed again: the connection is of
        // no more use than a dropped one.
        if (next == MbapDecoder::Result::Bad)
            return Failed(ECONNABORTED, reportGoneDevice);
        const int waitMs = MsUntil(end);
        if (waitMs == 0) {
            m_awaiting = false;
            return Finish(callerLimited ? CommResult::TimedOut : 0);
        }
        const int n = Receive(chunk, sizeof chunk, waitMs);
        if (n < 0)
            return Failed(-n, reportGoneDevice);
    }
}

int ModbusTcpPort::CheckConnection()
{
    if (IsOpen() && m_decoder.IsBad())
        return ECONNABORTED;
    return TcpPort::CheckConnection();
}

int ModbusTcpPort::Deliver(const MbapFrame &frame, char *buffer, int capacity, int *count)
{
    m_awaiting = false;
    if (IsGatewayException(frame))
        return Finish(0);
    const std::string ascii = AsciiFromUnitPdu(frame.unit, frame.pdu);
    *count = std::min(static_cast<int>(ascii.size()), std::max(capacity, 0));
    std::memcpy(buffer, ascii.data(), static_cast<std::size_t>(*count));
    return Finish(0);
}

int ModbusTcpPort::Failed(int error, bool reportGoneDevice)
{
    m_awaiting = false;
    // A stop and a flood are the caller's to report, as a cancel and a failed request.
    const bool quiet
        = error == ECANCELED || error == kFlooded || (!reportGoneDevice && IsDeviceGone(error));
    if (!quiet)
        Message("Unable to read the data!");
    return Finish(error);
}
