#include "comm/port/ReadDeadline.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = ReadDeadline::Clock;

// The read rule on a clock of our own: every case is exact, no waiting.
TEST(ReadDeadlineTest, SilentLineEndsAfterTheTotal)
{
    const Clock::time_point t0{};
    const ReadDeadline deadline(true, -1, t0);
    EXPECT_EQ(deadline.Ending(), ReadDeadline::End::Rule);
    EXPECT_EQ(deadline.WaitMs(t0), 400);
    EXPECT_EQ(deadline.WaitMs(t0 + 399ms), 1);
    EXPECT_EQ(deadline.WaitMs(t0 + 400ms), 0);
}

TEST(ReadDeadlineTest, GapAfterTheLastByteEnds)
{
    const Clock::time_point t0{};
    ReadDeadline deadline(true, -1, t0);
    deadline.ByteArrived(t0 + 10ms);
    EXPECT_EQ(deadline.WaitMs(t0 + 10ms), 50);
    deadline.ByteArrived(t0 + 40ms);
    EXPECT_EQ(deadline.WaitMs(t0 + 60ms), 30);
    EXPECT_EQ(deadline.WaitMs(t0 + 90ms), 0);
}

TEST(ReadDeadlineTest, TotalBoundsAReplyThatKeepsComing)
{
    const Clock::time_point t0{};
    ReadDeadline deadline(true, -1, t0);
    deadline.ByteArrived(t0 + 380ms);
    EXPECT_EQ(deadline.WaitMs(t0 + 380ms), 20);
    EXPECT_EQ(deadline.WaitMs(t0 + 400ms), 0);
}

TEST(ReadDeadlineTest, CallerLimitEndsAsTimeOut)
{
    const Clock::time_point t0{};
    const ReadDeadline shorter(true, 100, t0);
    EXPECT_EQ(shorter.Ending(), ReadDeadline::End::CallerLimit);
    EXPECT_EQ(shorter.WaitMs(t0 + 30ms), 70);
    const ReadDeadline longer(true, 1000, t0);
    EXPECT_EQ(longer.Ending(), ReadDeadline::End::Rule);
    EXPECT_EQ(longer.WaitMs(t0), 400);
}

TEST(ReadDeadlineTest, WithoutTimeoutsOnlyTheCallerEnds)
{
    const Clock::time_point t0{};
    ReadDeadline forever(false, -1, t0);
    forever.ByteArrived(t0 + 10ms);
    EXPECT_EQ(forever.Ending(), ReadDeadline::End::None);
    EXPECT_EQ(forever.WaitMs(t0 + 5s), -1);
    const ReadDeadline limited(false, 150, t0);
    EXPECT_EQ(limited.Ending(), ReadDeadline::End::CallerLimit);
    EXPECT_EQ(limited.WaitMs(t0 + 100ms), 50);
}

TEST(ReadDeadlineTest, WaitsRoundUpSoPollNeverWakesEarly)
{
    const Clock::time_point t0{};
    const ReadDeadline deadline(true, -1, t0);
    EXPECT_EQ(deadline.WaitMs(t0 + 399ms + 100us), 1);
}

} // namespace

// The line search's wait: silence ends the read early, a reply that started is read by the
// usual gap and total.
TEST(ReadDeadlineLimitSilenceTest, SilenceEndsEarlyAndAStartedReplyIsReadToItsEnd)
{
    const Clock::time_point t0{};
    ReadDeadline silent(true, -1, t0);
    silent.LimitSilence(38855us);
    // Kept to the microsecond: a silent station is given its wire time, not the next ms.
    EXPECT_EQ(silent.Wait(t0).count(), 38855);
    EXPECT_EQ(silent.Wait(t0 + 38ms).count(), 855);
    EXPECT_EQ(silent.WaitMs(t0), 39);
    EXPECT_EQ(silent.WaitMs(t0 + 38855us), 0);
    EXPECT_EQ(silent.Ending(), ReadDeadline::End::Rule);

    ReadDeadline answered(true, -1, t0);
    answered.LimitSilence(39ms);
    answered.ByteArrived(t0 + 35ms);
    EXPECT_EQ(answered.WaitMs(t0 + 39ms), 46);
    answered.ByteArrived(t0 + 80ms);
    EXPECT_EQ(answered.WaitMs(t0 + 80ms), 50);

    ReadDeadline unlimited(true, -1, t0);
    unlimited.LimitSilence(-1us);
    EXPECT_EQ(unlimited.WaitMs(t0), 400);
}
