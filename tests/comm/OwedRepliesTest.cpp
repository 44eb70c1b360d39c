/*
 * Feeds request frames to OwedReplies and asks which station must be resynchronised before the
 * next one may go out; -1 means none. Sent adds a debt, Answered settles one copy, and InStep
 * forgets those of a single station.
 */
#include "comm/protocol/OwedReplies.h"

#include <gtest/gtest.h>

// Which request must wait for the line to be back in step: one whose answer could be confused
// with a reply still owed to the same station.

namespace {

// After the colon come two digits of station and two of function, here 01 and 03; these decide
// whether two replies could be confused.
const std::string kReadF16 = ":01030092000169\r\n";
const std::string kReadF17 = ":01030013000100\r\n"; // the check digits play no part here
const std::string kWriteF01 = ":01100001000102012CBE\r\n";
const std::string kReadF16At2 = ":02030092000168\r\n";

TEST(OwedRepliesTest, AnAnsweredRequestLeavesNothingOwed)
{
    OwedReplies owed;
    owed.Sent(kReadF16);
    owed.Answered(kReadF16);
    EXPECT_EQ(owed.StationToResync(kReadF17), -1);
}

TEST(OwedRepliesTest, AReadGivenUpHoldsTheNextReadOfItsStation)
{
    OwedReplies owed;
    owed.Sent(kReadF16);
    EXPECT_EQ(owed.StationToResync(kReadF16), -1) << "its own reply answers it again";
    EXPECT_EQ(owed.StationToResync(kReadF17), 1);
    EXPECT_EQ(owed.StationToResync(kWriteF01), -1) << "another function tells itself apart";
    EXPECT_EQ(owed.StationToResync(kReadF16At2), -1) << "another station tells itself apart";
    owed.InStep(1);
    EXPECT_EQ(owed.StationToResync(kReadF17), -1);
}

TEST(OwedRepliesTest, ACopySentAgainStaysOwedAfterTheFirstAnswer)
{
    OwedReplies owed;
    owed.Sent(kReadF16);
    owed.Sent(kReadF16);
    // Two copies went out and one was answered, so one reply may still arrive late.
    owed.Answered(kReadF16);
    EXPECT_EQ(owed.StationToResync(kReadF17), 1);
    owed.Answered(kReadF16);
    EXPECT_EQ(owed.StationToResync(kReadF17), -1);
}

TEST(OwedRepliesTest, InStepForgetsOnlyItsStation)
{
    OwedReplies owed;
    owed.Sent(kReadF16);
    owed.Sent(kReadF16At2);
    owed.InStep(1);
    EXPECT_EQ(owed.StationToResync(kReadF17), -1);
    // The F17 read again, now for station 2, whose debt is still there.
    EXPECT_EQ(owed.StationToResync(":02030013000100\r\n"), 2);
}

TEST(OwedRepliesTest, TooManyRequestsOwedHoldEveryRequestOfTheStation)
{
    OwedReplies owed;
    // Registers 1000 to 1299 give 300 different writes. A read would normally not be held by an
    // owed write, so the 1 below comes from their number alone.
    for (int n = 0; n < 300; ++n)
        owed.Sent(":0110" + std::to_string(1000 + n) + "000102012C00\r\n");
    EXPECT_EQ(owed.StationToResync(kReadF16), 1);
    EXPECT_EQ(owed.StationToResync(kReadF16At2), -1);
    owed.InStep(1);
    EXPECT_EQ(owed.StationToResync(kReadF16), -1);
}

} // namespace
