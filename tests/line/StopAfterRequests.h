#pragma once

// Takes a simulated line away once it has heard a number of requests, from a thread of its
// own, as a serial server that is killed while the work goes on.

#include "sim/SimulatedLine.h"

#include <chrono>
#include <thread>

class StopAfterRequests
{
public:
    StopAfterRequests() = default;
    ~StopAfterRequests() { Join(); }
    StopAfterRequests(const StopAfterRequests &) = delete;
    StopAfterRequests &operator=(const StopAfterRequests &) = delete;

    // Counts from now; stops the line after `requests` more, or after 30 s at the most.
    void Start(SimulatedLine &line, std::size_t requests)
    {
        Join();
        line.ClearRequests();
        m_thread = std::thread([&line, requests] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (line.Requests().size() < requests && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            line.Stop();
        });
    }

    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};
