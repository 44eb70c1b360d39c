/*
 * Relays between one client and an upstream TCP port on the loopback interface, and tampers with
 * chosen reply frames on their way back. Start opens the listening socket and a wake pipe, then
 * runs Serve on a thread of its own; Serve hands each accepted client to Relay, which returns when
 * either side closes. Replies that must go out later wait in a list that Relay's poll loop empties
 * by due time. The destructor ends both loops through the pipe.
 */
#include "FaultProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Loops because send may take only part of the bytes. MSG_NOSIGNAL turns a closed peer into an
// error return instead of a SIGPIPE that would end the test program; the remaining bytes are then
// dropped.
void SendAll(int fd, const std::string &bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

struct Scheduled
{
    Clock::time_point due;
    std::string bytes;
};

} // namespace

FaultProxy::FaultProxy(int upstreamPort, Plan plan)
    : m_upstreamPort(upstreamPort)
    , m_plan(plan)
{}

FaultProxy::~FaultProxy()
{
    // Nothing reads this byte, so the pipe stays readable and ends first Relay's poll and then
    // Serve's. The join comes before the closes because the thread polls these descriptors until
    // it returns.
    if (m_thread.joinable()) {
        const char byte = 0;
        (void)!write(m_wake[1], &byte, 1);
        m_thread.join();
    }
    for (int fd : {m_listen, m_wake[0], m_wake[1]}) {
        if (fd >= 0)
            close(fd);
    }
}

bool FaultProxy::Start(std::string *error)
{
    m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system pick a free port; getsockname reads it back for Address().
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (m_listen < 0 || pipe(m_wake) != 0
        || bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || listen(m_listen, 4) != 0
        || getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        *error = std::string("fault proxy: ") + std::strerror(errno);
        return false;
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
    return true;
}

void FaultProxy::Serve()
{
    for (;;) {
        pollfd watch[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (poll(watch, 2, -1) < 0 || (watch[1].revents & POLLIN))
            return;
        const int client = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        Relay(client);
        close(client);
    }
}

void FaultProxy::Relay(int client)
{
    const int upstream = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(m_upstreamPort);
    if (upstream < 0
        || connect(upstream, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        if (upstream >= 0)
            close(upstream);
        return;
    }
    const int on = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(upstream, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::string partial;
    std::string previous; // the last reply frame passed on
    std::vector<Scheduled> later;
    Clock::time_point heldUntil{}; // a late frame and those behind it go out then
    int replies = 0;
    char buffer[512];
    for (;;) {
        int waitMs = -1;
        // With nothing in `later` the poll waits without limit; otherwise it waits for the
        // earliest due frame, or not at all if that time has passed.
        if (!later.empty()) {
            const auto next = std::min_element(
                later.begin(), later.end(),
                [](const Scheduled &a, const Scheduled &b) { return a.due < b.due; });
            waitMs = static_cast<int>(std::max<long>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(next->due - Clock::now())
                       .count()));
        }
        pollfd watch[3] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (poll(watch, 3, waitMs) < 0 || (watch[2].revents & POLLIN))
            break;
        const Clock::time_point now = Clock::now();
        // Frames with the same due time go out in the order they were queued, which keeps a
        // delayed line in sequence.
        for (auto it = later.begin(); it != later.end();) {
            if (it->due <= now) {
                SendAll(client, it->bytes);
                it = later.erase(it);
            } else {
                ++it;
            }
        }
        if (watch[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            SendAll(upstream, std::string(buffer, static_cast<std::size_t>(n)));
        }
        if (!(watch[1].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        const ssize_t n = recv(upstream, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        // One recv may bring part of a frame or several, so bytes gather here until a newline
        // completes a frame.
        partial.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end = partial.find('\n'); end != std::string::npos;
             end = partial.find('\n')) {
            const std::string frame = partial.substr(0, end + 1);
            partial.erase(0, end + 1);
            // ":SS08" sub-function 0000, then the word.
            if (m_plan.fixedLoopbackOnly && frame.size() >= 13 && frame.compare(3, 2, "08") == 0
                && frame.compare(9, 4, "A537") != 0)
                continue;
            // With `every` at 3, replies 3, 6 and 9 are tampered with, until `times` is reached. A
            // frame dropped above is neither counted nor kept as `previous`.
            const bool tamper = m_plan.fault != Fault::None && ++replies % m_plan.every == 0
                                && m_tampered.load() < m_plan.times;
            if (tamper)
                ++m_tampered;
            if (tamper && m_plan.fault == Fault::Repeat) {
                // The copy follows 15 to 40 ms later, varied by the reply count: reply 4 gives 15
                // + 28 % 26 = 17 ms.
                SendAll(client, frame);
                later.push_back(
                    {Clock::now() + std::chrono::milliseconds(15 + replies * 7 % 26), frame});
            } else if ((tamper && m_plan.fault == Fault::Delay) || heldUntil > Clock::now()) {
                // A line is late as a whole: what comes after a late frame comes after it.
                if (tamper)
                    heldUntil = std::max(heldUntil,
                                         Clock::now() + std::chrono::milliseconds(m_plan.delayMs));
                // Frames that arrive during the hold share its due time: with a delay of 450 ms,
                // one that comes 100 ms after the late frame waits 350 ms.
                later.push_back({heldUntil, frame});
            } else if (tamper && m_plan.fault == Fault::Stale && !previous.empty()) {
                SendAll(client, previous + frame);
            } else {
                SendAll(client, frame);
            }
            previous = frame;
        }
    }
    close(upstream);
}
