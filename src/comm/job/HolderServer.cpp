#include "comm/job/HolderServer.h"

#include "comm/port/HolderSocket.h"
#include "comm/port/StopSignal.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The replies the holder's line hands back, for the server's thread to send; shared with the
// jobs, which may end after the server did.
struct HolderServer::Answers
{
    std::mutex mutex;
    std::deque<std::pair<std::uint64_t, std::string>> ready;
    StopSignal wake;
    bool closed = false;

    void Put(std::uint64_t peer, std::string message)
    {
        const std::lock_guard lock(mutex);
        if (closed)
            return;
        ready.emplace_back(peer, std::move(message));
        wake.Raise();
    }
};

namespace {

constexpr int kBacklog = 8;

} // namespace

HolderServer::HolderServer(const std::string &path, Runner runner)
    : m_runner(std::move(runner))
    , m_path(path)
    , m_answers(std::make_shared<Answers>())
{
    if (!m_answers->wake.Prepare()) {
        m_error = "no pipe";
        return;
    }
    if (!Bind(path))
        return;
    m_thread = std::thread([this] { Loop(); });
}

HolderServer::~HolderServer()
{
    m_ending = true;
    {
        const std::lock_guard lock(m_answers->mutex);
        m_answers->closed = true;
        m_answers->wake.Raise();
    }
    if (m_thread.joinable())
        m_thread.join();
    while (!m_peers.empty())
        Drop(m_peers.size() - 1);
    if (m_listen < 0)
        return;
    ::close(m_listen);
    // Another holder of the device may have taken the name since; its socket stays.
    struct stat st
    {};
    if (::lstat(m_path.c_str(), &st) == 0 && st.st_dev == m_device && st.st_ino == m_inode)
        ::unlink(m_path.c_str());
}

bool HolderServer::Bind(const std::string &path)
{
    sockaddr_un where{};
    if (path.size() >= sizeof(where.sun_path)) {
        m_error = path + ": too long";
        return false;
    }
    where.sun_family = AF_UNIX;
    std::memcpy(where.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        m_error = std::strerror(errno);
        return false;
    }
    // Whoever listened here before let go of the device, since this program holds it now.
    ::unlink(path.c_str());
    struct stat st
    {};
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket API's own cast
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&where), sizeof(where)) != 0
        || ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, kBacklog) != 0
        || ::lstat(path.c_str(), &st) != 0) {
        m_error = path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    m_device = st.st_dev;
    m_inode = st.st_ino;
    m_listen = fd;
    return true;
}

void HolderServer::SetGreeting(const HeldLineWire::Hello &hello)
{
    const std::lock_guard lock(m_greetingMutex);
    m_greeting = hello;
}

void HolderServer::Loop()
{
    while (!m_ending) {
        std::vector<pollfd> watch;
        watch.push_back({m_answers->wake.WaitEnd(), POLLIN, 0});
        watch.push_back({m_listen, POLLIN, 0});
        for (const Peer &peer : m_peers)
            watch.push_back({peer.fd, static_cast<short>(peer.waiting ? 0 : POLLIN), 0});
        if (::poll(watch.data(), watch.size(), -1) < 0 && errno != EINTR)
            return;
        if (m_ending)
            return;
        if ((watch[0].revents & POLLIN) != 0)
            Deliver();
        // From the last, so that a drop does not move the peers still to be looked at.
        for (std::size_t i = m_peers.size(); i-- > 0;) {
            const short events = watch[i + 2].revents;
            if (events == 0 || m_peers[i].fd != watch[i + 2].fd)
                continue;
            if ((events & (POLLHUP | POLLERR | POLLNVAL)) != 0 || !Read(m_peers[i]))
                Drop(i);
        }
        if ((watch[1].revents & POLLIN) != 0)
            Accept();
    }
}

void HolderServer::Accept()
{
    const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
        return;
    if (!HolderSocket::PeerIsTrusted(fd) || m_peers.size() >= kMaxPeers) {
        ::close(fd);
        return;
    }
    m_peers.push_back(Peer{fd, m_nextPeer++, {}, false});
}

bool HolderServer::Read(Peer &peer)
{
    char chunk[1024];
    const ssize_t n = ::recv(peer.fd, chunk, sizeof(chunk), 0);
    if (n < 0)
        return errno == EAGAIN || errno == EINTR;
    if (n == 0)
        return false;
    peer.in.append(chunk, static_cast<std::size_t>(n));
    while (!peer.waiting) {
        std::string body;
        const HeldLineWire::Take taken = HeldLineWire::TakeMessage(peer.in, &body);
        if (taken == HeldLineWire::Take::Garbage)
            return false;
        if (taken == HeldLineWire::Take::Partial)
            return peer.in.size() <= HeldLineWire::kMaxBody + 4;
        if (!Handle(peer, body))
            return false;
    }
    // A peer that sends on before its reply came breaks the rule of one request at a time.
    return peer.in.empty();
}

bool HolderServer::Handle(Peer &peer, const std::string &body)
{
    bool hello = false;
    HeldLineWire::Exchange exchange;
    if (!HeldLineWire::DecodeRequest(body, &hello, &exchange))
        return false;
    if (hello) {
        HeldLineWire::Hello greeting;
        {
            const std::lock_guard lock(m_greetingMutex);
            greeting = m_greeting;
        }
        return SendWhole(peer.fd, HeldLineWire::Encode(greeting));
    }
    peer.waiting = true;
    const std::weak_ptr<Answers> answers = m_answers;
    m_runner(exchange, [answers, id = peer.id](const HeldLineWire::Reply &reply) {
        if (const std::shared_ptr<Answers> shared = answers.lock())
            shared->Put(id, HeldLineWire::Encode(reply));
    });
    return true;
}

void HolderServer::Deliver()
{
    std::deque<std::pair<std::uint64_t, std::string>> ready;
    {
        const std::lock_guard lock(m_answers->mutex);
        ready.swap(m_answers->ready);
        m_answers->wake.Clear();
    }
    for (const auto &[id, message] : ready) {
        for (std::size_t i = 0; i < m_peers.size(); ++i) {
            if (m_peers[i].id != id)
                continue;
            m_peers[i].waiting = false;
            if (!SendWhole(m_peers[i].fd, message))
                Drop(i);
            break;
        }
    }
}

bool HolderServer::SendWhole(int fd, const std::string &message)
{
    // A reply is a few kilobytes at most, far less than a socket's buffer: one that does not
    // go out at once goes to a peer that does not read.
    const ssize_t n = ::send(fd, message.data(), message.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    return n == static_cast<ssize_t>(message.size());
}

void HolderServer::Drop(std::size_t index)
{
    ::close(m_peers[index].fd);
    m_peers.erase(m_peers.begin() + static_cast<std::ptrdiff_t>(index));
}
