/*
 * Times one read and one write of a parameter by sending the same ready-built frame over and over,
 * and sets the mean beside the least time the traffic needs. ReadOne and WriteOne build the frame
 * and Time does the rest: it picks the end-of-frame rule, counts the traffic with a WireFloor and
 * divides time and floor by the same count. SetSpeed keeps port, simulated drive and m_baud in
 * step, and m_baud is what the floor is reckoned with.
 */
#include "TransactionBench.h"

#include "WireFloor.h"

#include "comm/protocol/DriveProtocol.h"
#include "sim/SimulatedLine.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int kStation = 1;
constexpr int kParamF01 = 1; // acceleration time: any value 1..9990 is a valid write
constexpr int kParamF07 = 7;
constexpr std::uint16_t kRegisterC50 = 0x0086;

int SpeedCodeOf(int baud)
{
    switch (baud) {
    case 4800:
        return 0;
    case 9600:
        return 1;
    case 19200:
        return 2;
    case 38400:
        return 3;
    default:
        return -1;
    }
}

} // namespace

// A figure without a floor prints the ratio 0.000 instead of dividing by zero. Failures and pauses
// are not in the line.
std::string BenchFigure::Line() const
{
    char text[160];
    std::snprintf(text, sizeof text, "%s %s %d measured_s=%.6f wire_s=%.6f ratio=%.3f",
                  figure.c_str(), rule.c_str(), baud, measuredSeconds, wireSeconds,
                  wireSeconds > 0 ? measuredSeconds / wireSeconds : 0.0);
    return text;
}

// `runs` must be the number measuredSeconds was divided by, and not zero, or the two cannot be
// compared.
void BenchFigure::TakeFloor(const WireFloor &floor, int runs)
{
    wireSeconds = floor.Seconds() / runs;
    pauseSeconds = floor.PauseSeconds() / runs;
}

// The margin applies to the characters alone. With a floor of 0.012 s, 0.002 s of it pauses, the
// limit is 1.3 x 0.010 + 0.002 = 0.015 s.
bool BenchFigure::MeetsGoal() const
{
    return measuredSeconds <= 1.3 * (wireSeconds - pauseSeconds) + pauseSeconds;
}

TransactionBench::TransactionBench(SimulatedLine &line, CDriveProtocol &protocol)
    : m_line(line)
    , m_protocol(protocol)
{}

bool TransactionBench::SetSpeed(int baud)
{
    const int code = SpeedCodeOf(baud);
    // An unknown speed is refused before the port is touched, and if the port refuses, the drive
    // and m_baud keep their old speed.
    if (code < 0 || m_protocol.SetState(baud, 8, 0, 0) != 0)
        return false;
    // Set in the simulator directly, not by a write over the line, which the two ends could not
    // exchange while their speeds differ.
    m_line.SetRegister(kStation, kRegisterC50, static_cast<std::uint16_t>(code));
    m_baud = baud;
    return true;
}

BenchFigure TransactionBench::ReadOne(bool ourRule, int count)
{
    CDriveProtocol::FrameBuffer request{};
    const int length = CDriveProtocol::BuildReadParameter(request, kStation, kParamF07);
    BenchFigure figure
        = Time(request.data(), length, CDriveProtocol::kReadReplyCapacity, ourRule, count);
    figure.figure = "read1";
    return figure;
}

BenchFigure TransactionBench::WriteOne(bool ourRule, int count)
{
    CDriveProtocol::FrameBuffer request{};
    const int length = CDriveProtocol::BuildWriteParameter(request, kStation, kParamF01, 100);
    BenchFigure figure
        = Time(request.data(), length, CDriveProtocol::kShortReplyCapacity, ourRule, count);
    figure.figure = "write1";
    return figure;
}

BenchFigure TransactionBench::Time(const char *request, int requestLength, int replyCapacity,
                                   bool ourRule, int count)
{
    using Clock = std::chrono::steady_clock;
    // The rule stays set on the protocol after the return.
    m_protocol.SetFastFrameEnd(ourRule);
    WireFloor floor(m_protocol, m_baud);
    CDriveProtocol::FrameBuffer reply{};
    // The first exchange after a change of speed or rule is not timed: it may meet input left
    // from the previous round.
    m_protocol.TransactWithRetry(request, requestLength, reply.data(), replyCapacity);
    BenchFigure figure;
    figure.rule = BenchFigure::RuleName(ourRule);
    figure.baud = m_baud;
    // Drops the untimed exchange from the count but keeps that a reply was heard, so the first
    // timed request is still charged its quiet time.
    floor.Restart();
    const Clock::time_point start = Clock::now();
    for (int n = 0; n < count; ++n) {
        // A failed transaction stays in the mean, and its traffic in the floor.
        if (m_protocol.TransactWithRetry(request, requestLength, reply.data(), replyCapacity)
            != ReplyOk)
            ++figure.failures;
    }
    figure.measuredSeconds = std::chrono::duration<double>(Clock::now() - start).count() / count;
    figure.TakeFloor(floor, count);
    return figure;
}
