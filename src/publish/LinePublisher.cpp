/*
 * Polls a line's stations on a fixed beat and publishes what they answer, taking set requests from
 * the broker in between. Each pass of Run sends the retained topics after a new connection, polls
 * the stations in turn, then waits in WaitUntil, which goes on serving requests. A station's first
 * answer leads through Identify and ReadParameters to its retained messages, and its `known` flag
 * tells whether that work is still due. The functions handed to m_runOnLine fill locals that are
 * read right after the call, so it must not return before they have run.
 */
#include "publish/LinePublisher.h"

#include "comm/job/ParameterReader.h"
#include "comm/port/PortInterrupt.h"
#include "comm/protocol/DriveIdentity.h"
#include "comm/protocol/DriveProtocol.h"
#include "document/AppState.h"
#include "params/ParamCatalogue.h"
#include "publish/BrokerClient.h"
#include "publish/PollSchedule.h"

#include <algorithm>
#include <iostream>

namespace {

constexpr int kShownParam = 0; // F00, as a monitor window starts; not part of the message

using SystemClock = std::chrono::system_clock;

std::vector<int> AllParameters()
{
    std::vector<int> ids;
    for (int id = 0; id < kParamSlots; ++id) {
        if (IsParamId(id))
            ids.push_back(id);
    }
    return ids;
}

} // namespace

// `runOnLine` and `settings` are moved from, so the topics and the set handler take theirs from
// m_runOnLine and m_settings, which must stay declared before them.
LinePublisher::LinePublisher(CDriveProtocol &protocol, Prompts &prompts, AppState &state,
                             SetHandler::RunOnLine runOnLine, BrokerClient &broker,
                             PublishSettings settings)
    : m_protocol(protocol)
    , m_state(state)
    , m_runOnLine(std::move(runOnLine))
    , m_broker(broker)
    , m_settings(std::move(settings))
    , m_topics(m_settings.prefix, m_settings.line)
    , m_poll(std::make_unique<CStationPoll>(protocol, prompts, state, kShownParam))
    , m_set(protocol, state, m_runOnLine, m_settings.writer)
{
    for (int number : m_settings.stations) {
        Station station;
        station.station = number;
        station.info.station = number;
        station.info.port = m_settings.port;
        const auto title = m_settings.titles.find(number);
        if (title != m_settings.titles.end())
            station.info.title = title->second;
        m_stations.push_back(station);
    }
}

LinePublisher::~LinePublisher() = default;

bool LinePublisher::Run()
{
    if (m_settings.allowSet) {
        for (const Station &station : m_stations)
            m_broker.Subscribe(m_topics.Set(station.station));
    }
    // With a period of 1000 ms, a first cycle done after 300 ms is followed by a wait of 700 ms,
    // and one done after 2500 ms by the next cycle at once.
    PollSchedule schedule(m_settings.every, std::chrono::steady_clock::now());
    bool portLost = false;
    while (!PortInterrupt::Raised()) {
        if (m_broker.TakeNewConnection())
            SendRetained();
        if (!PollCycle()) {
            portLost = true;
            break;
        }
        schedule.CycleDone(std::chrono::steady_clock::now());
        if (!WaitUntil(schedule.Next()))
            break;
    }
    m_broker.Stop(m_topics.Status(), "offline");
    return !portLost;
}

void LinePublisher::SendRetained()
{
    m_broker.Publish(m_topics.Status(), "online", true);
    for (const Station &station : m_stations)
        SendRetained(station);
}

void LinePublisher::SendRetained(const Station &station)
{
    // A station not yet read since it last answered is passed over here; ReadParameters sends its
    // topics when the read succeeds.
    if (!station.known)
        return;
    m_broker.Publish(m_topics.Info(station.station), InfoPayload(station.info), true);
    m_broker.Publish(m_topics.Parameters(station.station),
                     ParametersPayload(SystemClock::now(), station.station, station.parameters),
                     true);
}

// False only for a lost port; a stop gives true, so Run does not report it as a loss.
bool LinePublisher::PollCycle()
{
    for (Station &station : m_stations) {
        bool answered = false;
        bool lost = false;
        // The quiet prompts are in place for the poll alone, and the former ones go back within
        // the same job, so later port work gets its usual prompts.
        m_runOnLine([&] {
            Prompts &before = m_protocol.RedirectPrompts(m_quiet);
            answered = m_poll->Poll(station.station);
            m_protocol.RedirectPrompts(before);
            lost = m_protocol.DeviceLost();
        });
        // A poll a stop cut short says nothing of the drive.
        if (PortInterrupt::Raised())
            return true;
        if (lost) {
            std::cerr << "qx725ctl publish: "
                      << (m_quiet.LastMessage().empty() ? "the port is gone"
                                                        : m_quiet.LastMessage())
                      << "\n";
            return false;
        }
        const SystemClock::time_point polled = SystemClock::now();
        // Only a change is logged. Falling silent also clears `known`, so the next answer finds it
        // false and leads to Identify.
        if (answered != station.answering) {
            std::cerr << "qx725ctl publish: station " << station.station
                      << (answered ? ": answers again\n" : ": " + m_quiet.LastMessage() + "\n");
            station.answering = answered;
            station.known = station.known && answered;
        }
        m_broker.Publish(m_topics.Monitor(station.station),
                         MonitorPayload(polled, station.station, m_poll->Values(station.station),
                                        m_poll->Failure(station.station)),
                         false);
        if (answered && !station.known)
            Identify(station);
        // Inside the loop, so a request waits for one station's work rather than for the whole
        // cycle.
        TakeRequests();
    }
    return true;
}

void LinePublisher::Identify(Station &station)
{
    DriveIdentity identity;
    m_runOnLine([&] { identity = ReadDriveIdentity(m_protocol, station.station); });
    // `known` stays false, so the next poll that is answered tries again.
    if (identity.result != ReplyOk)
        return;
    station.info.model = identity.model;
    station.info.version = identity.version;
    ReadParameters(station);
}

void LinePublisher::ReadParameters(Station &station)
{
    // Gathered aside, so a read that breaks off leaves the station's earlier map whole.
    std::map<int, std::uint16_t> values;
    TransactResult result = NoReply;
    m_runOnLine([&] {
        CParameterReader reader(m_protocol, m_state.Settings.BlockReads);
        result = reader.Read(station.station, AllParameters(),
                             [&](int id, std::uint16_t value) { values[id] = value; });
    });
    if (result != ReplyOk)
        return;
    station.parameters = std::move(values);
    station.known = true;
    SendRetained(station);
}

void LinePublisher::TakeRequests()
{
    for (const BrokerMessage &message : m_broker.TakeMessages()) {
        const std::optional<int> number = m_topics.StationOfSet(message.topic);
        // An empty `number` equals no station, so a topic that is not a set topic ends at end(),
        // as does a station that is not polled here.
        const auto station = std::find_if(m_stations.begin(), m_stations.end(),
                                          [&](const Station &s) { return number == s.station; });
        if (!m_settings.allowSet || station == m_stations.end())
            continue;
        bool changed = false;
        const SetAnswer answer = m_set.Handle(station->station, message.payload, changed);
        m_broker.Publish(m_topics.SetResult(station->station),
                         SetResultPayload(SystemClock::now(), answer), false);
        std::cerr << "qx725ctl publish: station " << station->station << ": set from "
                  << m_settings.writer.user
                  << (answer.ok ? ": written\n" : ": " + answer.error + "\n");
        if (changed)
            ReadParameters(*station);
    }
}

bool LinePublisher::WaitUntil(std::chrono::steady_clock::time_point when)
{
    for (;;) {
        if (m_broker.TakeNewConnection())
            SendRetained();
        TakeRequests();
        // Rounded up: 0.4 ms left becomes a wait of 1 ms, where rounding down would give 0 and end
        // the wait too early.
        const auto left
            = std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return true;
        if (!m_broker.Wait(left))
            return false;
    }
}
