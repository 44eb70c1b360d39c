#pragma once

#include "comm/job/JournalWriter.h"
#include "publish/PublishPayloads.h"
#include "publish/PublishTopics.h"
#include "publish/QuietPrompts.h"
#include "publish/SetHandler.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BrokerClient;
class CDriveProtocol;
class Prompts;
struct AppState;

struct PublishSettings
{
    std::string prefix;
    std::string line;
    std::string port; // as the info says where the drives are
    std::vector<int> stations;
    std::chrono::milliseconds every{1000};
    bool allowSet = false;
    std::map<int, std::string> titles;
    JournalWriter writer; // who a broker's write is on record for
};

// The drives of one line on the broker, until the program is stopped: the line's status, and
// for each station what it is, its parameters and a monitor message each period. A station is
// polled as the monitor windows poll it; one that does not answer says so in its monitor
// message and is read again (what it is, its parameters) once it answers, since it may be
// another drive by then. After every connection to the broker the retained topics are sent
// again: a broker that restarted has lost them. All port work runs through `runOnLine`.
class LinePublisher
{
public:
    LinePublisher(CDriveProtocol &protocol, Prompts &prompts, AppState &state,
                  SetHandler::RunOnLine runOnLine, BrokerClient &broker, PublishSettings settings);
    ~LinePublisher();

    // Until a stop (SIGTERM, SIGINT) or the loss of the port; then offline is published.
    // False when the port went away.
    bool Run();

private:
    struct Station
    {
        int station = 0;
        bool known = false; // what it is and its parameters were read since it last answered
        bool answering = true;
        StationInfo info;
        std::map<int, std::uint16_t> parameters;
    };

    void SendRetained();
    void SendRetained(const Station &station);
    bool PollCycle();
    void Identify(Station &station);
    void ReadParameters(Station &station);
    void TakeRequests();
    bool WaitUntil(std::chrono::steady_clock::time_point when);

    CDriveProtocol &m_protocol;
    AppState &m_state;
    SetHandler::RunOnLine m_runOnLine;
    BrokerClient &m_broker;
    PublishSettings m_settings;
    PublishTopics m_topics;
    std::vector<Station> m_stations;
    QuietPrompts m_quiet; // the protocol's, during a poll
    std::unique_ptr<CStationPoll> m_poll;
    SetHandler m_set;
};
