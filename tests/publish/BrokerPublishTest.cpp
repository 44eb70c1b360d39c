#include "publish/PublishBrokerFixture.h"

#include "comm/protocol/RegisterMap.h"
#include "journal/Journal.h"
#include "journal/JournalPlace.h"
#include "line/LineFolder.h"
#include "line/LineManifest.h"

#include <fstream>

#include <map>

namespace {

class BrokerPublishTest : public PublishBrokerFixture
{
protected:
    std::vector<JournalRow> Rows() const
    {
        CJournal journal;
        std::vector<JournalRow> rows;
        // No journal yet: nothing was written.
        if (journal.Open(JournalPath())) {
            EXPECT_TRUE(journal.Query({}, rows)) << journal.Error();
        }
        return rows;
    }

    // A parameter's text in a parameters message; "" when it is not there.
    static std::string Parameter(const std::string &payload, const char *code)
    {
        const nlohmann::json json = Json(payload);
        if (!json.is_object() || !json.contains("parameters") || !json["parameters"].contains(code))
            return {};
        return json["parameters"][code].get<std::string>();
    }
};

TEST_F(BrokerPublishTest, StatusInfoParametersAndMonitorOfTwoStationsThenTheLastWill)
{
    StartLine();
    StartBroker();
    // The titles of a line folder's manifest, as a backup wrote them.
    LineManifest manifest;
    manifest.stations.push_back({2, "S002.qx7", 3, "", 12, "传送带 3"});
    std::ofstream(m_temp.Path() + "/" + kManifestName) << FormatManifest(manifest);
    auto publisher = StartPublisher({"--titles", m_temp.Path()});

    std::map<std::string, int> monitors;
    for (const std::string &line : Read("plant/L1/+/monitor", 10, 9)) {
        const std::string topic = line.substr(0, line.find(' '));
        nlohmann::json json = Json(line.substr(topic.size() + 1));
        ASSERT_TRUE(json.is_object()) << line;
        EXPECT_TRUE(json["answering"].get<bool>()) << line;
        EXPECT_EQ(json["time"].get<std::string>().back(), 'Z') << line;
        EXPECT_EQ(json["values"]["output_frequency"]["unit"], "Hz") << line;
        EXPECT_EQ(json["values"]["fault"]["value"], "无") << line;
        ++monitors[topic];
    }
    EXPECT_GE(monitors["plant/L1/001/monitor"], 4) << publisher->ErrorOutput();
    EXPECT_GE(monitors["plant/L1/002/monitor"], 4) << publisher->ErrorOutput();

    EXPECT_EQ(Retained("plant/L1/status"), "online");
    nlohmann::json info = Json(Retained("plant/L1/002/info"));
    ASSERT_TRUE(info.is_object());
    EXPECT_EQ(info["station"], 2) << info;
    EXPECT_EQ(info["model"]["code"], 3) << info;
    EXPECT_EQ(info["firmware"], "1.2") << info;
    EXPECT_EQ(info["port"], m_line->SlavePath()) << info;
    EXPECT_EQ(info["title"], "传送带 3") << info;
    nlohmann::json parameters = Json(Retained("plant/L1/002/parameters"));
    ASSERT_TRUE(parameters.is_object());
    EXPECT_EQ(parameters["parameters"]["F00"], "003") << parameters;
    EXPECT_EQ(parameters["parameters"].size(), 111u);

    // Killed, it says nothing more: the broker gives its last will.
    publisher->Stop(SIGKILL);
    EXPECT_EQ(RetainedOnce(
                  "plant/L1/status", [](const std::string &s) { return s == "offline"; }, 5),
              "offline");
}

TEST_F(BrokerPublishTest, ReachesABrokerThatComesLaterPublishesAgainAfterItRestartsAndEndsOffline)
{
    StartLine();
    // The broker is not there yet when the publisher starts: it is tried again.
    m_broker = std::make_unique<MosquittoBroker>(m_temp.Path());
    // Station 3 is not on the line: it keeps its topic and says so.
    auto publisher = StartPublisher({"--stations", "1-3"});
    std::string error;
    ASSERT_TRUE(m_broker->Start(&error)) << error;
    ASSERT_EQ(Retained("plant/L1/status", 10), "online") << publisher->ErrorOutput();
    const std::vector<std::string> silent = Read("plant/L1/003/monitor", 1, 5);
    ASSERT_EQ(silent.size(), 1u);
    nlohmann::json absent = Json(silent.front().substr(silent.front().find(' ') + 1));
    ASSERT_TRUE(absent.is_object()) << silent.front();
    EXPECT_FALSE(absent["answering"].get<bool>()) << absent;
    EXPECT_EQ(absent["failure"], "超时") << absent;
    EXPECT_TRUE(absent["values"].empty()) << absent;

    // The broker comes back with nothing retained; the publisher gives it all again.
    m_broker->Stop();
    ASSERT_TRUE(m_broker->Start(&error)) << error;
    EXPECT_EQ(Retained("plant/L1/status", 15), "online") << publisher->ErrorOutput();
    EXPECT_EQ(Json(Retained("plant/L1/001/info")).value("station", 0), 1);
    EXPECT_EQ(Read("plant/L1/001/monitor", 1, 5).size(), 1u);

    EXPECT_EQ(publisher->Stop(SIGTERM), 130) << publisher->ErrorOutput();
    EXPECT_EQ(Retained("plant/L1/status"), "offline");
}

// The set requests of a broker's client: without --allow-set nobody listens; with it the
// values are checked as qx725ctl set checks them and written on record for the client.
TEST_F(BrokerPublishTest, SetRequestsAreRefusedWithoutAllowSetAndJournalledWithIt)
{
    StartLine();
    StartBroker();
    const int f07 = RegisterOf(7);
    const std::string results = "mosquitto_sub -h 127.0.0.1 -p " + std::to_string(m_broker->Port())
                                + " -v -t plant/L1/status -t plant/L1/001/set/result";
    for (const bool allowSet : {false, true}) {
        SCOPED_TRACE(allowSet ? "--allow-set" : "without --allow-set");
        auto publisher = allowSet ? StartPublisher({"--allow-set", "--client-id", "scada-7"})
                                  : StartPublisher();
        ASSERT_EQ(RetainedOnce(
                      "plant/L1/status", [](const std::string &s) { return s == "online"; }, 10),
                  "online")
            << publisher->ErrorOutput();
        PipedProgram answers({"/bin/sh", "-c", results + " -W 6"});
        // The retained status comes once the subscriptions stand.
        ASSERT_EQ(answers.FirstLine(), "plant/L1/status online");
        Publish("plant/L1/001/set", R"({"F07": "99x"})");
        Publish("plant/L1/001/set", R"({"F07": "45.50"})");
        if (!allowSet) {
            EXPECT_EQ(answers.FirstLine(7000), "");
            EXPECT_EQ(m_line->Register(1, f07), 5000);
            EXPECT_TRUE(Rows().empty());
            continue;
        }
        nlohmann::json refused = Json(answers.FirstLine().substr(24));
        ASSERT_TRUE(refused.is_object());
        EXPECT_FALSE(refused["ok"].get<bool>()) << refused;
        EXPECT_TRUE(refused["errors"].contains("F07")) << refused;
        nlohmann::json taken = Json(answers.FirstLine().substr(24));
        ASSERT_TRUE(taken.is_object());
        EXPECT_TRUE(taken["ok"].get<bool>()) << taken;
        EXPECT_EQ(taken["written"]["F07"], "45.50") << taken;
        EXPECT_EQ(m_line->Register(1, f07), 4550);
        const std::vector<JournalRow> rows = Rows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].program, "qx725ctl publish");
        EXPECT_EQ(rows[0].user, "scada-7");
        EXPECT_EQ(rows[0].code, "F07");
        EXPECT_EQ(rows[0].after, "45.50");
        // The parameters are published again with the new value.
        const std::string parameters = RetainedOnce(
            "plant/L1/001/parameters",
            [](const std::string &s) { return Parameter(s, "F07") == "45.50"; }, 5);
        EXPECT_EQ(Parameter(parameters, "F07"), "45.50");
    }
}

} // namespace
