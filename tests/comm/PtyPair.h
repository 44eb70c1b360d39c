#pragma once

// A pseudo-terminal pair for the serial port tests: the port under test opens the slave path,
// the test plays the line on the master side.

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using SteadyClock = std::chrono::steady_clock;

inline long MsSince(SteadyClock::time_point start, SteadyClock::time_point end = SteadyClock::now())
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(end - start).count());
}

class PtyPair
{
public:
    PtyPair()
    {
        if (openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) == 0) {
            m_path = ptsname(m_master);
            fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        }
    }
    ~PtyPair()
    {
        CloseMaster();
        if (m_slave >= 0)
            ::close(m_slave);
    }
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool Ok() const { return !m_path.empty(); }
    const std::string &Path() const { return m_path; }
    // The test's own descriptor of the slave side: reads back the line settings the port set.
    int Slave() const { return m_slave; }

    void Send(const std::string &bytes) const
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
            if (n > 0)
                done += static_cast<std::size_t>(n);
            else if (n < 0 && errno != EAGAIN && errno != EINTR)
                return;
        }
    }

    // What the port wrote, until `until` is seen or the time is up.
    std::string Receive(const std::string &until, int timeoutMs) const
    {
        std::string got;
        const auto end = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
        while (got.find(until) == std::string::npos && SteadyClock::now() < end) {
            pollfd watch{m_master, POLLIN, 0};
            if (::poll(&watch, 1, 10) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n > 0)
                got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

    // Like pulling the adapter out: the slave side sees a hang-up.
    void CloseMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_path;
};

// Plays a drive on the master side: answers each request (a frame up to its LF) with the
// chunks the handler returns, each sent after its delay.
class ScriptedPeer
{
public:
    struct Chunk
    {
        int delayMs = 0;
        std::string bytes;
    };
    using Handler = std::function<std::vector<Chunk>(const std::string &request)>;

    ScriptedPeer(PtyPair &pty, Handler handler)
        : m_pty(pty)
        , m_handler(std::move(handler))
        , m_thread([this] { Run(); })
    {}
    ~ScriptedPeer()
    {
        m_stop = true;
        m_thread.join();
    }

    std::vector<std::string> Requests() const
    {
        const std::lock_guard lock(m_mutex);
        return m_requests;
    }
    // When the last chunk of the last reply was handed to the line.
    SteadyClock::time_point LastSent() const
    {
        const std::lock_guard lock(m_mutex);
        return m_lastSent;
    }

private:
    void Run()
    {
        while (!m_stop) {
            const std::string request = m_pty.Receive("\n", 20);
            if (request.empty())
                continue;
            {
                const std::lock_guard lock(m_mutex);
                m_requests.push_back(request);
            }
            for (const Chunk &chunk : m_handler(request)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(chunk.delayMs));
                {
                    // Noted before the bytes go out: once they are out, the reader may
                    // finish and ask for this time before this thread runs again.
                    const std::lock_guard lock(m_mutex);
                    m_lastSent = SteadyClock::now();
                }
                m_pty.Send(chunk.bytes);
            }
        }
    }

    PtyPair &m_pty;
    Handler m_handler;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    SteadyClock::time_point m_lastSent{};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
