/*
 * Holds what the broker tests share: starting the line, the broker and the publisher, and reading
 * back what was published. The publisher's command line needs the line's device path and the
 * broker's port, so the line must be started and the broker object made before StartPublisher.
 * Each read runs a new mosquitto_sub and waits for it to end. A new subscription first receives
 * the retained message, which is how Retained and RetainedOnce see what stands at a topic.
 */
#pragma once

// qx725ctl publish between a simulated line in this process and the test's own mosquitto,
// read with mosquitto_sub.

#include "comm/MosquittoBroker.h"
#include "sim/SimulatedLine.h"
#include "support/PipedProgram.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class PublishBrokerFixture : public testing::Test
{
protected:
    // Programs started later inherit the variable, so it is set before anything runs; the 1
    // replaces a value that is already there.
    void SetUp() override { ::setenv("QX725_CONFIG_DIR", m_temp.Path().c_str(), 1); }

    void StartLine()
    {
        SimLineConfig config;
        for (int station : {1, 2}) {
            SimDriveConfig drive;
            drive.station = station;
            // The models differ so that a message can be told apart by its content: F00 reads 003
            // for station 2 and 000 for station 1.
            drive.model = station == 2 ? 3 : 0;
            config.drives.push_back(drive);
        }
        m_line = std::make_unique<SimulatedLine>(config);
        std::string error;
        ASSERT_TRUE(m_line->Start(&error)) << error;
    }

    void StartBroker(BrokerTls tls = {}, std::string passwordFile = {})
    {
        m_broker = std::make_unique<MosquittoBroker>(m_temp.Path(), std::move(tls),
                                                     std::move(passwordFile));
        std::string error;
        ASSERT_TRUE(m_broker->Start(&error)) << error;
    }

    std::string BrokerUrl(const char *scheme = "mqtt") const
    {
        // Reads the port from m_broker, which must exist by then; a broker made but not yet
        // started will do, as for a publisher that has to wait for it.
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(m_broker->Port());
    }

    // qx725ctl publish of stations 1 and 2 every second under plant/L1, beside the test.
    std::unique_ptr<PipedProgram> StartPublisher(const std::vector<std::string> &options = {},
                                                 const std::string &broker = {}) const
    {
        std::vector<std::string> args = {QX_CTL_PROGRAM, "publish",
                                         "--port",       m_line->SlavePath(),
                                         "--broker",     broker.empty() ? BrokerUrl() : broker,
                                         "--topic",      "plant",
                                         "--line",       "L1",
                                         "--every",      "1",
                                         "--stations",   "1,2"};
        // Added after the fixed options, so a test can give one of them again, as with --stations
        // 1-3.
        args.insert(args.end(), options.begin(), options.end());
        return std::make_unique<PipedProgram>(args, true);
    }

    // mosquitto_sub -v: "TOPIC PAYLOAD" lines, at most `count` within `seconds`.
    std::vector<std::string> Read(const std::string &topic, int count, int seconds,
                                  const std::string &options = "") const
    {
        // mosquitto_sub ends after `count` messages or after `seconds`, whichever comes first, so
        // fewer lines than asked for mean a time-out. Its error output is dropped to keep it from
        // mixing with the payloads. The quotes keep the shell from reading signs in the topic.
        const ProgramResult run
            = RunProgram("mosquitto_sub -h 127.0.0.1 -p " + std::to_string(m_broker->Port()) + " "
                         + options + " -v -t '" + topic + "' -C " + std::to_string(count) + " -W "
                         + std::to_string(seconds) + " 2>/dev/null");
        std::vector<std::string> lines;
        std::size_t start = 0;
        // A line counts once its line break is found. A payload must therefore hold no line break
        // itself, or it would come back as several lines.
        for (std::size_t end; (end = run.output.find('\n', start)) != std::string::npos;
             start = end + 1)
            lines.push_back(run.output.substr(start, end - start));
        return lines;
    }

    // The payload standing at a topic, retained, or "" when none came within `seconds`.
    std::string Retained(const std::string &topic, int seconds = 5,
                         const std::string &options = "") const
    {
        const std::vector<std::string> lines = Read(topic, 1, seconds, options);
        // Cuts off the topic and the blank after it: "plant/L1/status online" loses 15 + 1
        // characters and leaves "online". This needs the exact topic, since a wildcard is not as
        // long as the topic it matches.
        return lines.empty() ? std::string() : lines.front().substr(topic.size() + 1);
    }

    static nlohmann::json Json(const std::string &text)
    {
        // With exceptions off, text that is not JSON gives a discarded value, for which
        // is_object() is false; tests check that before they look inside.
        return nlohmann::json::parse(text, nullptr, false);
    }

    // Asks until the retained payload at `topic` satisfies `wanted`, for up to `seconds`.
    template<typename Wanted>
    std::string RetainedOnce(const std::string &topic, Wanted wanted, int seconds) const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        std::string payload;
        // When time runs out the last payload read is returned, fitting or not, so callers compare
        // the result once more. The last read may run about a second past the end.
        while (std::chrono::steady_clock::now() < end) {
            payload = Retained(topic, 1);
            if (wanted(payload))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return payload;
    }

    void Publish(const std::string &topic, const std::string &payload) const
    {
        // The single quotes let the double quotes of JSON through the shell, so a payload must not
        // hold a single quote. Without -r the message is not retained and reaches only those
        // subscribed at that moment.
        ASSERT_EQ(RunProgram("mosquitto_pub -h 127.0.0.1 -p " + std::to_string(m_broker->Port())
                             + " -t '" + topic + "' -m '" + payload + "'")
                      .exitCode,
                  0);
    }

    // Declared first and so destroyed last: the broker and the line are gone before the folder
    // object is.
    TempFolder m_temp{"qx725-publish"};
    std::unique_ptr<SimulatedLine> m_line;
    std::unique_ptr<MosquittoBroker> m_broker;
};
