#include "comm/port/TcpConnect.h"

#include "comm/port/CommResult.h"
#include "comm/port/PortInterrupt.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLookupSliceMs = 50;

int MsLeft(Clock::time_point end)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// The lookup runs asynchronously so that a name server that does not answer cannot hold the
// user beyond the limit. A lookup still running at the limit is abandoned: its request block
// must outlive it, so it is left to the resolver rather than freed under it.
struct Lookup
{
    std::string host;
    std::string service;
    addrinfo hints{};
    gaicb request{};
    bool abandoned = false;

    ~Lookup()
    {
        if (request.ar_result != nullptr)
            freeaddrinfo(request.ar_result);
    }
};

int LookUp(const std::string &host, int port, Clock::time_point end, Lookup &lookup)
{
    lookup.host = host;
    lookup.service = std::to_string(port);
    lookup.hints.ai_family = AF_UNSPEC;
    lookup.hints.ai_socktype = SOCK_STREAM;
    lookup.hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
    lookup.request.ar_name = lookup.host.c_str();
    lookup.request.ar_service = lookup.service.c_str();
    lookup.request.ar_request = &lookup.hints;
    gaicb *list[] = {&lookup.request};
    if (getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0)
        return CommResult::NameNotFound;
    for (;;) {
        const int state = gai_error(&lookup.request);
        if (state == 0)
            return 0;
        if (state != EAI_INPROGRESS)
            return state == EAI_SYSTEM ? errno : CommResult::NameNotFound;
        const int ms = MsLeft(end);
        if (ms == 0 || PortInterrupt::Raised()) {
            if (gai_cancel(&lookup.request) != EAI_CANCELED)
                lookup.abandoned = true;
            return ms == 0 ? ETIMEDOUT : ECANCELED;
        }
        // The resolver's wait watches no descriptor: it is cut into slices, so a stop is
        // heard within one.
        const int slice = std::min(ms, kLookupSliceMs);
        const timespec wait{slice / 1000, (slice % 1000) * 1000000L};
        const gaicb *waitList[] = {&lookup.request};
        gai_suspend(waitList, 1, &wait);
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
int ConnectTo(const addrinfo &address, Clock::time_point end, int *fd)
{
    const int s = socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                         address.ai_protocol);
    if (s < 0)
        return errno;
    int error = 0;
    if (connect(s, address.ai_addr, address.ai_addrlen) != 0) {
        error = errno;
        if (error == EINPROGRESS) {
            pollfd watch{s, POLLOUT, 0};
            int ready = 0;
            do {
                ready = PortInterrupt::Poll(watch, MsLeft(end));
            } while (ready < 0 && errno == EINTR);
            socklen_t length = sizeof error;
            if (ready == 0)
                error = ETIMEDOUT;
            else if (ready < 0 || getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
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

} // namespace

int ConnectWithin(const std::string &host, int port, std::chrono::milliseconds limit, int *fd)
{
    *fd = -1;
    const Clock::time_point end = Clock::now() + limit;
    auto lookup = std::make_unique<Lookup>();
    if (const int found = LookUp(host, port, end, *lookup); found != 0) {
        if (lookup->abandoned)
            static_cast<void>(lookup.release()); // the resolver still writes into it
        return found;
    }
    int error = ETIMEDOUT;
    // Every address the name has, in the resolver's order, until one answers or time is up.
    for (const addrinfo *a = lookup->request.ar_result; a != nullptr && MsLeft(end) > 0;
         a = a->ai_next) {
        error = ConnectTo(*a, end, fd);
        if (error == 0 || error == ECANCELED)
            return error;
    }
    return error;
}
