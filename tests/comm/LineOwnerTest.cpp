// The owner thread of a line: jobs in order on one thread of their own, and a cancel that
// ends a job waiting on a silent or slow drive at once and leaves the line in step for the
// next job.

#include "comm/SimLineFixture.h"

#include "comm/job/LineOwner.h"
#include "params/ParamCatalogue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr ParamId kF07 = 7;
constexpr ParamId kF08 = 8;

TEST(LineOwnerTest, RunsJobsInOrderOnOneThreadOfItsOwn)
{
    LineOwner owner;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    for (int n = 0; n < 3; ++n) {
        owner.Post([&, n] {
            std::this_thread::sleep_for(5ms);
            order.push_back(n);
            threads.push_back(std::this_thread::get_id());
        });
    }
    EXPECT_TRUE(owner.Busy());
    owner.Run([&] { order.push_back(3); });
    EXPECT_FALSE(owner.Busy());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(threads.size(), 3U);
    EXPECT_EQ(threads[0], threads[2]);
    EXPECT_NE(threads[0], std::this_thread::get_id());
}

TEST(LineOwnerTest, CancelDropsTheQueuedJobsAndTellsTheirOwners)
{
    LineOwner owner;
    std::atomic<bool> started{false};
    std::atomic<int> ran{0};
    std::atomic<int> dropped{0};
    owner.Post([&] {
        started = true;
        while (!owner.Cancelled())
            std::this_thread::sleep_for(1ms);
    });
    for (int n = 0; n < 2; ++n)
        owner.Post([&] { ++ran; }, [&] { ++dropped; });
    while (!started)
        std::this_thread::sleep_for(1ms);
    owner.CancelAll();
    owner.WaitIdle();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(dropped, 2);
    // The owner goes on with the jobs that come after the cancel.
    owner.Run([&] { ++ran; });
    EXPECT_EQ(ran, 1);
}

class LineOwnerLineTest : public SimLineFixture
{
protected:
    static constexpr int kPresent = 1;
    static constexpr int kSilent = 2;
    static constexpr int kSlow = 3;
    static constexpr int kSlowMs = 250;

    void SetUp() override
    {
        StartLine({Drive(kPresent), Drive(kSilent, 0, {{FaultKind::Silent}}),
                   Drive(kSlow, 0, {{FaultKind::Latency, kSlowMs}})});
        Link(kPresent);
        m_owner.SetSettle([this] { m_protocol.Settle(); });
        m_line->SetRegister(kSlow, RegisterOf(kF07), 5000);
        m_line->SetRegister(kSlow, RegisterOf(kF08), 1234);
    }

    // Starts a read of `id` at `station` on the owner and cancels it after `after`; returns
    // how long the job took to end after the cancel.
    Clock::duration CancelReadAfter(int station, ParamId id, Clock::duration after)
    {
        std::atomic<bool> ended{false};
        m_owner.Post([this, station, id, &ended] {
            std::uint16_t value = 0;
            m_protocol.ReadParameter(station, id, &value);
            ended = true;
        });
        std::this_thread::sleep_for(after);
        const Clock::time_point cancelled = Clock::now();
        m_owner.CancelAll();
        while (!ended)
            std::this_thread::sleep_for(1ms);
        return Clock::now() - cancelled;
    }

    LineOwner m_owner;
};

TEST_F(LineOwnerLineTest, CancelEndsAReadOfASilentDriveAtOnce)
{
    // A silent drive holds a read for three attempts of 400 ms each.
    EXPECT_LT(CancelReadAfter(kSilent, kF07, 150ms), 500ms);
    std::uint16_t value = 0;
    TransactResult result = NoReply;
    m_owner.Run([&] { result = m_protocol.ReadParameter(kPresent, kF08, &value); });
    EXPECT_EQ(result, ReplyOk);
}

TEST_F(LineOwnerLineTest, AReplyToACancelledReadIsNotTakenForTheNextJobs)
{
    // The request is out, its reply comes after the cancel: the next job reads another
    // parameter of the same drive and must get that one's value.
    EXPECT_LT(CancelReadAfter(kSlow, kF07, 60ms), 500ms);
    std::uint16_t value = 0;
    TransactResult result = NoReply;
    m_owner.Run([&] { result = m_protocol.ReadParameter(kSlow, kF08, &value); });
    EXPECT_EQ(result, ReplyOk);
    EXPECT_EQ(value, 1234);
}

} // namespace
