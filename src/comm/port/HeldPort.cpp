#include "comm/port/HeldPort.h"

#include "comm/port/HolderSocket.h"
#include "comm/port/PortInterrupt.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The holder answers a greeting from its own thread, without waiting for its line.
constexpr int kHelloWaitMs = 2000;

int MsUntil(std::chrono::steady_clock::time_point end)
{
    const auto left = end - std::chrono::steady_clock::now();
    return left <= left.zero()
               ? 0
               : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

} // namespace

HeldPort::~HeldPort()
{
    CloseSocket();
}

int HeldPort::Finish(int result)
{
    m_lastError = result;
    return result;
}

int HeldPort::Fail(int error)
{
    // A holder out of step with us is as good as gone. Open still, so that the protocol takes
    // it for a device gone and ends the link itself.
    return Finish(IsDeviceGone(error) ? error : EIO);
}

int HeldPort::NotHeld(int error)
{
    CloseSocket();
    return Finish(error != 0 ? error : EIO);
}

void HeldPort::CloseSocket()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_pending.clear();
    m_received.clear();
    m_owedReplies = 0;
}

int HeldPort::Open(const std::string &address, int, int)
{
    if (IsOpen())
        return Finish(CommResult::AlreadyOpen);
    m_devicePath = address;
    std::string why;
    const std::string path = HolderSocket::PathFor(address, &why);
    if (path.empty())
        return Finish(ENOENT);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::memcpy(where.sun_path, path.c_str(), path.size() + 1);
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return NotHeld(errno);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket API's own cast
    if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&where), sizeof(where)) != 0)
        return NotHeld(errno);
    if (!HolderSocket::PeerIsTrusted(m_fd))
        return NotHeld(EACCES);
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    if (const int sent = Send(HeldLineWire::HelloRequest()); sent != 0)
        return NotHeld(sent);
    std::string body;
    if (const int got = Receive(&body, Clock::now() + std::chrono::milliseconds(kHelloWaitMs));
        got != 0)
        return NotHeld(got);
    const std::optional<HeldLineWire::Hello> hello = HeldLineWire::DecodeHello(body);
    if (!hello)
        return NotHeld(EPROTO);
    m_holder = *hello;
    return Finish(0);
}

int HeldPort::Close()
{
    CloseSocket();
    return Finish(0);
}

int HeldPort::SetState(int, int, int, int)
{
    return Finish(IsOpen() ? 0 : CommResult::NotOpen);
}

int HeldPort::SetHandshaking(int)
{
    return Finish(IsOpen() ? 0 : CommResult::NotOpen);
}

int HeldPort::Write(const char *buffer, int length, int *written, int)
{
    *written = 0;
    if (!IsOpen())
        return Finish(CommResult::NotOpen);
    if (PortInterrupt::Raised())
        return Finish(ECANCELED);
    if (length < 0 || length > HeldLineWire::kMaxFrame)
        return Finish(EMSGSIZE);
    // A request whose reply nobody reads still goes out, before this one.
    if (!m_pending.empty()) {
        HeldLineWire::Reply ignored;
        if (const int result = Transact({m_pending, 0, false, -1}, &ignored); result != 0)
            return Finish(result);
    }
    m_pending.assign(buffer, static_cast<std::size_t>(length));
    *written = length;
    return Finish(0);
}

int HeldPort::ReadUntil(char *buffer, int capacity, int *count, int, const CompleteTest &complete,
                        bool)
{
    *count = 0;
    if (!IsOpen())
        return Finish(CommResult::NotOpen);
    HeldLineWire::Exchange exchange;
    exchange.frame.swap(m_pending);
    exchange.capacity = std::clamp(capacity, 0, HeldLineWire::kMaxCapacity);
    exchange.complete = static_cast<bool>(complete);
    exchange.silenceUs
        = static_cast<int>(std::clamp<std::int64_t>(SilenceLimit().count(), -1, INT32_MAX));
    HeldLineWire::Reply reply;
    if (const int result = Transact(exchange, &reply); result != 0)
        return Finish(result);
    *count = static_cast<int>(reply.bytes.size());
    std::copy(reply.bytes.begin(), reply.bytes.end(), buffer);
    // The holder's test is the frame check; the caller's own, stricter one may still see a
    // reply that is not the one it waits for, and judges it as it judges any.
    return Finish(reply.result);
}

void HeldPort::DropDevice(int error)
{
    CloseSocket();
    m_lastError = error;
}

int HeldPort::CheckConnection()
{
    if (!IsOpen())
        return CommResult::NotOpen;
    // Between transactions the holder sends nothing but a reply still owed to a stopped wait;
    // the end of the stream is its going away.
    char byte = 0;
    const ssize_t n = ::recv(m_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
        return EIO;
    return 0;
}

int HeldPort::Transact(const HeldLineWire::Exchange &exchange, HeldLineWire::Reply *reply)
{
    if (const int skipped = SkipOwedReplies(); skipped != 0)
        return skipped;
    if (const int sent = Send(HeldLineWire::Encode(exchange)); sent != 0)
        return sent;
    std::string body;
    const int got = Receive(&body, Clock::now() + std::chrono::milliseconds(kHolderWaitMs));
    if (got == ECANCELED) {
        // The holder runs it all the same; its reply is not this one's to take.
        ++m_owedReplies;
        return got;
    }
    if (got != 0)
        return Fail(got);
    std::optional<HeldLineWire::Reply> decoded = HeldLineWire::DecodeReply(body, exchange.capacity);
    if (!decoded)
        return Fail(EPROTO);
    *reply = std::move(*decoded);
    return 0;
}

int HeldPort::SkipOwedReplies()
{
    while (m_owedReplies > 0) {
        std::string body;
        const int got = Receive(&body, Clock::now() + std::chrono::milliseconds(kHolderWaitMs));
        if (got == ECANCELED)
            return got;
        if (got != 0)
            return Fail(got);
        --m_owedReplies;
    }
    return 0;
}

int HeldPort::Send(const std::string &message)
{
    std::size_t sent = 0;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(kHelloWaitMs);
    while (sent < message.size()) {
        const ssize_t n = ::send(m_fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return errno == EPIPE ? EIO : errno;
        pollfd watch{m_fd, POLLOUT, 0};
        // A request begun goes out whole, or the holder would take the rest for garbage.
        const int ready = PortInterrupt::PollToFinish(watch, MsUntil(end));
        if (ready == 0)
            return ETIMEDOUT;
        if (ready < 0 && errno != EINTR)
            return errno;
    }
    return 0;
}

int HeldPort::Receive(std::string *body, Clock::time_point deadline)
{
    for (;;) {
        switch (HeldLineWire::TakeMessage(m_received, body)) {
        case HeldLineWire::Take::Whole:
            return 0;
        case HeldLineWire::Take::Garbage:
            return EPROTO;
        case HeldLineWire::Take::Partial:
            break;
        }
        pollfd watch{m_fd, POLLIN, 0};
        const int ready = PortInterrupt::Poll(watch, MsUntil(deadline));
        if (ready == 0)
            return ETIMEDOUT;
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        char chunk[1024];
        const ssize_t n = ::recv(m_fd, chunk, sizeof(chunk), 0);
        if (n > 0) {
            m_received.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        // The holder went away: to the protocol, a device that went away.
        return EIO;
    }
}
