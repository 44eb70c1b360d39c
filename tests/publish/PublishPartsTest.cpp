/*
 * Checks the parts of the publisher that need neither a broker nor a drive: the broker's address,
 * the topic names, the configuration file and the timing of the polls. Each part gets its input
 * directly as text, a small file or made-up points in time. The parsers report a failure through
 * their result and put the reason into a string the caller passes in.
 */
#include "publish/BrokerAddress.h"
#include "publish/PollSchedule.h"
#include "publish/PublishConfig.h"
#include "publish/PublishTopics.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(BrokerAddressTest, SchemeHostAndPort)
{
    struct Case
    {
        const char *text;
        bool valid;
        const char *host;
        int port;
        bool tls;
    };
    // Without a port the scheme decides: 1883 for mqtt, 8883 for mqtts. The brackets separate the
    // colons of an IPv6 address from the one before the port and are not part of the host. Ports
    // run from 1 to 65535, and nothing may follow them.
    const Case cases[] = {
        {"mqtt://broker.plant", true, "broker.plant", 1883, false},
        {"mqtts://10.0.0.5", true, "10.0.0.5", 8883, true},
        {"mqtt://127.0.0.1:18830", true, "127.0.0.1", 18830, false},
        {"mqtts://[fd00::5]:8884", true, "fd00::5", 8884, true},
        {"tcp://broker:1883", false, "", 0, false},
        {"mqtt://", false, "", 0, false},
        {"mqtt://broker:0", false, "", 0, false},
        {"mqtt://broker:65536", false, "", 0, false},
        {"mqtt://broker:1883/x", false, "", 0, false},
        {"mqtt://bro ker", false, "", 0, false},
    };
    for (const Case &c : cases) {
        std::string error;
        const auto address = ParseBrokerAddress(c.text, error);
        ASSERT_EQ(address.has_value(), c.valid) << c.text;
        // An error text must be there exactly when the address is refused, so this also fails for
        // a valid address that leaves one.
        EXPECT_EQ(error.empty(), c.valid) << c.text;
        if (!address)
            continue;
        EXPECT_EQ(address->host, c.host) << c.text;
        EXPECT_EQ(address->port, c.port) << c.text;
        EXPECT_EQ(address->tls, c.tls) << c.text;
    }
}

TEST(PublishTopicsTest, OnlyAStationsOwnSetTopicIsASetRequest)
{
    const PublishTopics topics("plant/hall2", "L1");
    EXPECT_EQ(topics.Monitor(7), "plant/hall2/L1/007/monitor");
    EXPECT_EQ(topics.SetResult(254), "plant/hall2/L1/254/set/result");
    EXPECT_EQ(topics.StationOfSet("plant/hall2/L1/007/set"), 7);
    // An answer's topic begins like a request's; matching only the beginning would take the
    // publisher's own answers for new requests.
    EXPECT_EQ(topics.StationOfSet("plant/hall2/L1/007/set/result"), std::nullopt);
    EXPECT_EQ(topics.StationOfSet("plant/hall2/L2/007/set"), std::nullopt);
    // As long as a station number but not all digits, so it must not be read as hexadecimal 7.
    EXPECT_EQ(topics.StationOfSet("plant/hall2/L1/0x7/set"), std::nullopt);
    std::string what;
    EXPECT_TRUE(PublishTopics::IsTopicPart("plant/hall2", what));
    // # and + are wildcards in MQTT subscriptions and may not stand in a topic that is published
    // to; the other cases would leave an empty level.
    for (const char *bad : {"", "plant/", "/plant", "a//b", "plant/#", "line+1"})
        EXPECT_FALSE(PublishTopics::IsTopicPart(bad, what)) << bad;
}

TEST(PublishConfigTest, EachValueIsOneWordAndNothingElse)
{
    const TempFolder folder("qx725-publish-config");
    const std::string path = folder.Path() + "/publish-L1.conf";
    // Comments and empty lines are skipped, and blanks around the equals sign do not count. The
    // line's value is full of shell signs and must still arrive as one unchanged word, with
    // nothing in it run or split.
    std::ofstream(path) << "# line 1 of hall 2\n"
                        << "port = /dev/ttyUSB0\n\n"
                        << "topic=plant/hall2\n"
                        << "line=L1 $(touch /tmp/x); `id`\n"
                        << "allow-set=yes\n"
                        << "one-by-one=no\n";
    std::vector<std::string> words;
    std::string error;
    // The names in braces are switches: yes gives the bare option and no gives nothing, so
    // --one-by-one is missing from the expected words.
    ASSERT_TRUE(ReadPublishConfig(path, {"allow-set", "one-by-one"}, words, error)) << error;
    const std::vector<std::string> expected
        = {"--port",      "/dev/ttyUSB0", "--topic",
           "plant/hall2", "--line",       "L1 $(touch /tmp/x); `id`",
           "--allow-set"};
    EXPECT_EQ(words, expected);

    for (const char *bad :
         {"port /dev/ttyUSB0\n", "--port=/dev/ttyUSB0\n", "config=/etc/x\n", "allow-set=maybe\n"}) {
        std::ofstream(path) << "topic=plant\n" << bad;
        words.clear();
        EXPECT_FALSE(ReadPublishConfig(path, {"allow-set"}, words, error)) << bad;
        EXPECT_NE(error.find(path + ":2:"), std::string::npos) << error;
    }
}

TEST(PollScheduleTest, KeepsTheBeatAndDropsWhatAnOverrunMissed)
{
    using namespace std::chrono_literals;
    // The schedule is told the time and does not ask a clock here, so the test needs no waiting
    // and gives the same result on a slow machine.
    const auto start = PollSchedule::Clock::time_point{} + 100s;
    PollSchedule schedule(1000ms, start);
    // A cycle of 300 ms does not move the beat: the next one is due at 1000 ms, not at 1300.
    schedule.CycleDone(start + 300ms);
    EXPECT_EQ(schedule.Next(), start + 1000ms);
    // The beats at 2000 and 3000 ms are dropped, not caught up in a burst. The next cycle is due
    // at once, and the beat goes on from there: 3500 + 1000 = 4500 ms.
    schedule.CycleDone(start + 3500ms); // overran by two and a half periods
    EXPECT_EQ(schedule.Next(), start + 3500ms);
    schedule.CycleDone(start + 3600ms);
    EXPECT_EQ(schedule.Next(), start + 4500ms);
}

} // namespace
