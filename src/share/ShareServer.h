#pragma once

#include "share/ServeRules.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class LineGate;
class ReplyBox;
class ShareConnection;
class ShareEvents;

// How many clients a server takes and how long it keeps them.
struct ShareLimits
{
    int maxClients = 16;
    // A connection that sends nothing for this long (and waits for nothing) is closed.
    std::chrono::milliseconds idle{60000};
    // Requests of one client waiting for the line.
    std::size_t queueLimit = 4;
};

// A Modbus TCP server in front of one line: the listening socket and its connections, served
// by a poll loop on a thread of its own. Every request that needs the line is handed to the
// line's owner through the gate, one at a time, the connections taken in turn (round robin),
// so that no client can starve another and the owner's own jobs come between served ones.
// Each client gets its answers with its own transaction ids. A client whose stream cannot be
// framed (garbage, an impossible length) is closed, the others go on; so is one idle too long.
// Clients beyond the limit are closed as soon as they come.
class ShareServer
{
public:
    ShareServer(LineGate &gate, ServeRules rules, ShareLimits limits, ShareEvents *events);
    // Stops.
    ~ShareServer();
    ShareServer(const ShareServer &) = delete;
    ShareServer &operator=(const ShareServer &) = delete;

    // Listens on `host` (a name or a numeric address) and `port` (0: one the system picks) and
    // starts serving; false with the reason in `error`.
    bool Start(const std::string &host, int port, std::string &error);
    // Closes every connection and the listening socket; returns once the thread ended. A
    // request on the line then still runs to its end there, its answer dropped.
    void Stop();

    // The port listened on, once started.
    int Port() const { return m_port; }
    int Clients() const { return m_clients.load(); }

private:
    using Clock = std::chrono::steady_clock;

    void Loop();
    void Accept();
    void Read(ShareConnection &connection);
    // Takes the client's whole frames while its queue has room: answers what needs no line,
    // queues the rest.
    void TakeFrames(ShareConnection &connection);
    void Deliver();
    void Dispatch();
    void CloseIdle(Clock::time_point now);
    // Closes the connections marked to go, each told with its reason.
    void Sweep();
    int PollTimeout(Clock::time_point now) const;
    void Leave(ShareConnection &connection, const std::string &why);

    LineGate &m_gate;
    std::shared_ptr<const ServeRules> m_rules;
    ShareLimits m_limits;
    ShareEvents *m_events;
    std::shared_ptr<ReplyBox> m_box;
    int m_listen = -1;
    int m_port = 0;
    std::vector<std::unique_ptr<ShareConnection>> m_connections;  // in the order they came
    std::vector<std::pair<std::uint64_t, std::string>> m_leaving; // id and reason
    std::uint64_t m_nextId = 1;
    std::uint64_t m_lastServed = 0; // the connection served last, for the turn
    bool m_lineBusy = false;        // a request is with the line
    std::atomic<int> m_clients{0};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
