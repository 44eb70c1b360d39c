/*
 * Pins down how long a read may still wait, worked out from its start, its last byte and the
 * caller's limit. With timeouts on, it ends 400 ms after the start or 50 ms after the latest byte,
 * whichever comes first.
 */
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
    EXPECT_EQ(deadline.Wait(t0), 400ms);
    EXPECT_EQ(deadline.Wait(t0 + 399ms), 1ms);
    EXPECT_EQ(deadline.Wait(t0 + 400ms), 0ms);
}

TEST(ReadDeadlineTest, GapAfterTheLastByteEnds)
{
    const Clock::time_point t0{};
    ReadDeadline deadline(true, -1, t0);
    deadline.ByteArrived(t0 + 10ms);
    EXPECT_EQ(deadline.Wait(t0 + 10ms), 50ms);
    deadline.ByteArrived(t0 + 40ms);
    // The byte at 40 ms moved the end from 60 to 90 ms, which leaves 30.
    EXPECT_EQ(deadline.Wait(t0 + 60ms), 30ms);
    EXPECT_EQ(deadline.Wait(t0 + 90ms), 0ms);
}

TEST(ReadDeadlineTest, TotalBoundsAReplyThatKeepsComing)
{
    const Clock::time_point t0{};
    ReadDeadline deadline(true, -1, t0);
    deadline.ByteArrived(t0 + 380ms);
    // The gap alone would run to 430 ms, but the total cuts it at 400, so 20 remain.
    EXPECT_EQ(deadline.Wait(t0 + 380ms), 20ms);
    EXPECT_EQ(deadline.Wait(t0 + 400ms), 0ms);
}

TEST(ReadDeadlineTest, CallerLimitEndsAsTimeOut)
{
    const Clock::time_point t0{};
    const ReadDeadline shorter(true, 100, t0);
    EXPECT_EQ(shorter.Ending(), ReadDeadline::End::CallerLimit);
    EXPECT_EQ(shorter.Wait(t0 + 30ms), 70ms);
    const ReadDeadline longer(true, 1000, t0);
    // The nearer end decides the reason too: 1000 ms lies beyond the total of 400, so the rule
    // ends this read.
    EXPECT_EQ(longer.Ending(), ReadDeadline::End::Rule);
    EXPECT_EQ(longer.Wait(t0), 400ms);
}

TEST(ReadDeadlineTest, WithoutTimeoutsOnlyTheCallerEnds)
{
    const Clock::time_point t0{};
    ReadDeadline forever(false, -1, t0);
    forever.ByteArrived(t0 + 10ms);
    EXPECT_EQ(forever.Ending(), ReadDeadline::End::None);
    // With timeouts off a byte starts no gap, and -1 stands for a wait without end.
    EXPECT_EQ(forever.Wait(t0 + 5s), -1us);
    const ReadDeadline limited(false, 150, t0);
    EXPECT_EQ(limited.Ending(), ReadDeadline::End::CallerLimit);
    EXPECT_EQ(limited.Wait(t0 + 100ms), 50ms);
}

TEST(ReadDeadlineTest, WaitsRoundUpSoPollNeverWakesEarly)
{
    const Clock::time_point t0{};
    const ReadDeadline deadline(true, -1, t0);
    // 899.5 us are left; rounding down would wake the reader before the deadline.
    EXPECT_EQ(deadline.Wait(t0 + 399ms + 100us + 500ns), 900us);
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
    EXPECT_EQ(silent.Wait(t0 + 38855us).count(), 0);
    EXPECT_EQ(silent.Ending(), ReadDeadline::End::Rule);

    ReadDeadline answered(true, -1, t0);
    answered.LimitSilence(39ms);
    answered.ByteArrived(t0 + 35ms);
    // The byte at 35 ms lifts the 39 ms silence limit, and its gap runs to 85, so 46 are left at
    // 39.
    EXPECT_EQ(answered.Wait(t0 + 39ms), 46ms);
    answered.ByteArrived(t0 + 80ms);
    EXPECT_EQ(answered.Wait(t0 + 80ms), 50ms);

    ReadDeadline unlimited(true, -1, t0);
    // A negative limit leaves the usual total in force.
    unlimited.LimitSilence(-1us);
    EXPECT_EQ(unlimited.Wait(t0), 400ms);
}
