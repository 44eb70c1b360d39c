#include "comm/port/TcpConnect.h"

#include "comm/port/CommResult.h"
#include "comm/port/PortInterrupt.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLookupSliceMs = 50;

int MsLeft(Clock::time_point end)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// The lookup runs on a thread of its own so that a name server that does not answer cannot
// hold the user beyond the limit. A lookup still running at the limit is left to finish alone:
// it shares this state with the waiter, and the last of the two frees it. (glibc's own
// asynchronous lookup would start its thread out of sight of ThreadSanitizer, whose run of the
// line tests then crashes inside it.)
struct Lookup
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    int status = 0;      // getaddrinfo's answer
    int systemError = 0; // errno of the lookup's thread, for EAI_SYSTEM
    addrinfo *result = nullptr;

    ~Lookup()
    {
        if (result != nullptr)
            freeaddrinfo(result);
    }
};

void Resolve(const std::shared_ptr<Lookup> &lookup, const std::string &host,
             const std::string &service)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
    addrinfo *result = nullptr;
    const int status = getaddrinfo(host.c_str(), service.c_str(), &hints, &result);
    const int systemError = errno;
    const std::lock_guard lock(lookup->mutex);
    lookup->status = status;
    lookup->systemError = systemError;
    lookup->result = result;
    lookup->finished = true;
    lookup->done.notify_all();
}

// 0 and the addresses in lookup->result, or why not.
int LookUp(const std::string &host, int port, Clock::time_point end,
           const std::shared_ptr<Lookup> &lookup)
{
    try {
        std::thread(Resolve, lookup, host, std::to_string(port)).detach();
    } catch (const std::system_error &e) {
        return e.code().value();
    }
    std::unique_lock lock(lookup->mutex);
    for (;;) {
        if (lookup->finished) {
            if (lookup->status == 0)
                return 0;
            return lookup->status == EAI_SYSTEM ? lookup->systemError : CommResult::NameNotFound;
        }
        const int ms = MsLeft(end);
        if (ms == 0 || PortInterrupt::Raised())
            return ms == 0 ? ETIMEDOUT : ECANCELED;
        // The stop is a pipe, not something a condition variable hears: the wait is cut into
        // slices, so a stop is heard within one.
        lookup->done.wait_for(lock, std::chrono::milliseconds(std::min(ms, kLookupSliceMs)));
    }
}

int SetOption(int fd, int level, int name, int value)
{
    return setsockopt(fd, level, name, &value, sizeof value) == 0 ? 0 : errno;
}

int Configure(int fd)
{
    const std::pair<int, int> options[] = {
        {TCP_NODELAY, 1},
        {TCP_KEEPIDLE, static_cast<int>(kKeepAliveIdle.count())},
        {TCP_KEEPINTVL, static_cast<int>(kKeepAliveGap.count())},
        {TCP_KEEPCNT, kKeepAliveProbes},
        {TCP_USER_TIMEOUT, static_cast<int>(kUnacknowledgedLimit.count())},
    };
    for (const auto &[name, value] : options) {
        if (const int error = SetOption(fd, IPPROTO_TCP, name, value); error != 0)
            return error;
    }
    return SetOption(fd, SOL_SOCKET, SO_KEEPALIVE, 1);
}

// One address: 0 and the socket, or the reason it failed.
int ConnectTo(const sockaddr *address, socklen_t length, Clock::time_point end, int *fd)
{
    const int s = socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0)
        return errno;
    int error = 0;
    if (connect(s, address, length) != 0) {
        error = errno;
        if (error == EINPROGRESS) {
            pollfd watch{s, POLLOUT, 0};
            int ready = 0;
            do {
                ready = PortInterrupt::Poll(watch, MsLeft(end));
            } while (ready < 0 && errno == EINTR);
            socklen_t errorLength = sizeof error;
            if (ready == 0)
                error = ETIMEDOUT;
            else if (ready < 0 || getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &errorLength) != 0)
                error = errno;
        }
    }
    if (error == 0)
        error = Configure(s);
    if (error != 0) {
        ::close(s);
        return error;
    }
    *fd = s;
    return 0;
}

// A host written as an address, as the socket takes it.
struct SocketAddress
{
    sockaddr_storage storage{};
    socklen_t length = 0;

    const sockaddr *Get() const { return reinterpret_cast<const sockaddr *>(&storage); }
};

// The address of a host written as an IPv4 or IPv6 address ("fe80::1%eth0" with its
// interface), read without the resolver; nothing for a name, which the resolver looks up. Its
// asynchronous lookup runs on a thread that glibc starts for itself, out of sight of
// ThreadSanitizer, and an address needs no lookup at all.
std::optional<SocketAddress> NumericAddress(const std::string &host, int port)
{
    SocketAddress address;
    const auto netPort = htons(static_cast<std::uint16_t>(port));
    auto *v4 = reinterpret_cast<sockaddr_in *>(&address.storage);
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = netPort;
        address.length = sizeof(sockaddr_in);
        return address;
    }
    const std::size_t percent = host.find('%');
    auto *v6 = reinterpret_cast<sockaddr_in6 *>(&address.storage);
    if (inet_pton(AF_INET6, host.substr(0, percent).c_str(), &v6->sin6_addr) != 1)
        return std::nullopt;
    if (percent != std::string::npos) {
        // A zone that names no interface (a number, say) is left to the resolver's reading.
        v6->sin6_scope_id = if_nametoindex(host.substr(percent + 1).c_str());
        if (v6->sin6_scope_id == 0)
            return std::nullopt;
    }
    v6->sin6_family = AF_INET6;
    v6->sin6_port = netPort;
    address.length = sizeof(sockaddr_in6);
    return address;
}

} // namespace

int ConnectWithin(const std::string &host, int port, std::chrono::milliseconds limit, int *fd)
{
    *fd = -1;
    const Clock::time_point end = Clock::now() + limit;
    if (const std::optional<SocketAddress> address = NumericAddress(host, port))
        return ConnectTo(address->Get(), address->length, end, fd);
    const auto lookup = std::make_shared<Lookup>();
    if (const int found = LookUp(host, port, end, lookup); found != 0)
        return found;
    int error = ETIMEDOUT;
    // Every address the name has, in the resolver's order, until one answers or time is up.
    // The lookup has finished: its thread no longer touches the result.
    for (const addrinfo *a = lookup->result; a != nullptr && MsLeft(end) > 0; a = a->ai_next) {
        error = ConnectTo(a->ai_addr, a->ai_addrlen, end, fd);
        if (error == 0 || error == ECANCELED)
            return error;
    }
    return error;
}
