#pragma once

#include <atomic>
#include <string>
#include <thread>

// A TCP relay on 127.0.0.1 between the program, which connects to Address(), and a line served
// at 127.0.0.1:upstreamPort (the simulator's TCP form). Requests pass as they are; every
// `every`-th reply frame is tampered with as the fault says, the others pass too. One client at
// a time; the next one is accepted when it goes.
class FaultProxy
{
public:
    enum class Fault {
        None,   // relays only
        Repeat, // the reply, and the same frame again 15..40 ms later
        Delay,  // the reply `delayMs` late, and every frame after it behind it
        Stale,  // the reply before it (to whatever request) first, then the reply
    };

    struct Plan
    {
        Fault fault = Fault::None;
        int every = 1;
        int delayMs = 450;
        int times = 1 << 30; // tampers with no more replies than this
        // Drops every loopback reply whose data word is not A537, like a drive that gives back
        // only the scan's word.
        bool fixedLoopbackOnly = false;
    };

    FaultProxy(int upstreamPort, Plan plan);
    ~FaultProxy();
    FaultProxy(const FaultProxy &) = delete;
    FaultProxy &operator=(const FaultProxy &) = delete;

    // Listens on a free port and starts relaying; false with a reason.
    bool Start(std::string *error);
    std::string Address() const { return "tcp://127.0.0.1:" + std::to_string(m_port); }
    // How many replies were tampered with so far.
    int Tampered() const { return m_tampered.load(); }

private:
    void Serve();
    void Relay(int client);

    int m_upstreamPort;
    Plan m_plan;
    int m_listen = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1}; // written to end the relay
    std::atomic<int> m_tampered{0};
    std::thread m_thread;
};
