#include "comm/SimLineFixture.h"

// A drive that answers after the time-out: its late reply must never be taken for the answer to
// a later request. Each read gives the right value or no value, never the one before.

namespace {

constexpr int kStation = 1;

struct Lateness
{
    int latencyMs;
    int answered; // reads that must give their value
};

class LateReplyTest : public SimLineFixture, public testing::WithParamInterface<Lateness>
{};

TEST_P(LateReplyTest, EveryReadGivesItsOwnValue)
{
    StartLine({Drive(kStation, 0, {{FaultKind::Latency, GetParam().latencyMs}})});
    Link(kStation);
    // F01, F02 and F07 hold values of their own, so a shifted reply shows.
    const int ids[] = {1, 2, 7};
    for (int n = 0; n < 3; ++n)
        m_line->SetRegister(kStation, RegisterOf(ids[n]), static_cast<std::uint16_t>(101 + n));
    int answered = 0;
    for (int n = 0; n < 3; ++n) {
        std::uint16_t value = 0;
        const TransactResult result = m_protocol.ReadParameter(kStation, ids[n], &value);
        // No value: silence, or frames that answer another request (a check error).
        ASSERT_TRUE(result == ReplyOk || result == NoReply || result == BadFrame)
            << "id " << ids[n] << ": " << result;
        if (result == ReplyOk) {
            EXPECT_EQ(value, 101 + n) << "id " << ids[n];
            ++answered;
        }
    }
    EXPECT_GE(answered, GetParam().answered);
}

// A reply late by less than one more read window answers the request sent again, and the probe
// comes back in time. A drive that needs 900 ms for every answer still gives the first value (its
// reply lands in the third window) but not the probe's echo within the resync's wait: the later
// reads fail, as time-outs or as replies that answer something else.
INSTANTIATE_TEST_SUITE_P(Latencies, LateReplyTest,
                         testing::Values(Lateness{410, 3}, Lateness{450, 3}, Lateness{900, 1}),
                         [](const testing::TestParamInfo<Lateness> &info) {
                             return std::to_string(info.param.latencyMs) + "ms";
                         });

} // namespace
