/*
 * Carries Modbus TCP requests to the line and brings the replies back. Start opens the listener
 * and the wake pipe, then runs Serve on a thread; Serve polls the connections and hands a ready
 * client to HearClient, which decodes frames and sends what Answer gets through AskLine. While it
 * runs, that thread alone uses the clients and the line connection, so there are no locks. Stop
 * writes one byte to the wake pipe; it is never read, so the pipe stays readable and later polls
 * see the stop too.
 */
#include "sim/SimGateway.h"

#include "comm/port/MbapFrame.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <list>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kPathUnavailable = 0x0A;
constexpr std::uint8_t kTargetFailedToRespond = 0x0B;

// Requests and replies are small writes, which Nagle's algorithm could hold back while it waits
// for an acknowledgement.
void NoDelay(int fd)
{
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

bool SendAll(int fd, const std::vector<std::uint8_t> &bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a write to a closed peer return an error; otherwise SIGPIPE would by
        // default end the process. A send may take just part of the bytes, hence the loop.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

struct Client
{
    int fd = -1;
    // Kept per client, because a recv can end in the middle of a frame and the rest has to join
    // its own beginning.
    MbapDecoder decoder;
};

} // namespace

struct SimGateway::Impl
{
    explicit Impl(std::string address)
        : lineAddress(std::move(address))
    {}

    void Serve();
    // False when the client is to be closed.
    bool HearClient(Client &client);
    // The answer to one request; empty for none (a broadcast).
    std::vector<std::uint8_t> Answer(const MbapFrame &request);
    // The line's reply to an ASCII frame, empty when none came in time; false when the line
    // cannot be reached.
    bool AskLine(const std::string &frame, bool broadcast, std::string &reply);
    bool ConnectLine();
    void CloseLine();
    bool Stopping() const;

    std::string lineAddress;
    // -1 while there is no connection; AskLine connects when a request needs the line.
    int lineFd = -1;
    int listenFd = -1;
    std::string address;
    std::list<Client> clients;
    int wake[2] = {-1, -1};
    std::thread thread;
};

bool SimGateway::Impl::Stopping() const
{
    pollfd watch{wake[0], POLLIN, 0};
    return ::poll(&watch, 1, 0) > 0;
}

void SimGateway::Impl::Serve()
{
    for (;;) {
        // Built anew each round: entry 0 is the wake pipe, 1 the listener, and from 2 on the
        // clients in list order.
        std::vector<pollfd> fds{{wake[0], POLLIN, 0}, {listenFd, POLLIN, 0}};
        for (const Client &client : clients)
            fds.push_back({client.fd, POLLIN, 0});
        // After EINTR the revents are still the zeros set above, so the round does nothing and
        // polls again.
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            return;
        if (fds[0].revents != 0)
            return;
        if ((fds[1].revents & POLLIN) != 0) {
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                NoDelay(fd);
                clients.push_back(Client{fd, {}});
            }
        }
        // `at` and `client` move on together, past an erased client too, since erase returns the
        // next one. A client accepted just above has no entry in fds; it is last in the list, so
        // the test against fds.size() stops before it.
        std::size_t at = 2;
        for (auto client = clients.begin(); client != clients.end() && at < fds.size(); ++at) {
            if (fds[at].revents == 0 || HearClient(*client)) {
                ++client;
                continue;
            }
            ::close(client->fd);
            client = clients.erase(client);
        }
    }
}

bool SimGateway::Impl::HearClient(Client &client)
{
    std::uint8_t bytes[512];
    const ssize_t n = ::recv(client.fd, bytes, sizeof bytes, 0);
    // 0 means the client has closed its side; an interrupted or empty recv keeps the connection.
    if (n <= 0)
        return n < 0 && (errno == EINTR || errno == EAGAIN);
    client.decoder.Feed(bytes, static_cast<std::size_t>(n));
    MbapFrame request;
    MbapDecoder::Result next = MbapDecoder::Result::NeedMore;
    // One recv can bring several frames or part of one, so frames are taken until the decoder
    // wants more bytes.
    while ((next = client.decoder.Next(request)) == MbapDecoder::Result::Frame) {
        const std::vector<std::uint8_t> answer = Answer(request);
        // AskLine breaks off when a stop comes, which would look like a silent station, so that
        // answer is dropped and not sent as 0B.
        if (Stopping())
            return false;
        if (!answer.empty() && !SendAll(client.fd, answer))
            return false;
    }
    return next != MbapDecoder::Result::Bad;
}

std::vector<std::uint8_t> SimGateway::Impl::Answer(const MbapFrame &request)
{
    const std::string frame = AsciiFromUnitPdu(request.unit, request.pdu);
    std::string reply;
    const bool broadcast = request.unit == 0;
    std::uint8_t code = kPathUnavailable;
    if (AskLine(frame, broadcast, reply)) {
        if (broadcast)
            return {};
        MbapFrame answer;
        // The unit id is taken from the reply, not from the request, so an answer under another
        // station's address reaches the client with that address.
        if (UnitPduFromAscii(reply.data(), static_cast<int>(reply.size()), &answer.unit,
                             &answer.pdu))
            return EncodeMbap(request.transactionId, answer.unit, answer.pdu);
        // Nothing, or a frame that fails its check, which a gateway does not pass on.
        code = kTargetFailedToRespond;
    }
    // The high bit marks an exception: 0x03 goes back as 0x83, and an empty PDU as 0x80.
    const std::uint8_t function = request.pdu.empty() ? 0 : request.pdu[0];
    return EncodeMbap(request.transactionId, request.unit,
                      {static_cast<std::uint8_t>(function | 0x80u), code});
}

bool SimGateway::Impl::AskLine(const std::string &frame, bool broadcast, std::string &reply)
{
    // What a station sent after its frame, or too late, is not for this request. A line that
    // was taken over by another client meanwhile is connected again.
    char bytes[512];
    // Starts at 1 so that a line not yet connected passes over the close below; a 0 from recv
    // means the other end has closed.
    ssize_t drained = 1;
    while (lineFd >= 0 && (drained = ::recv(lineFd, bytes, sizeof bytes, MSG_DONTWAIT)) > 0) {
    }
    if (drained == 0)
        CloseLine();
    if (lineFd < 0 && !ConnectLine())
        return false;
    if (!SendAll(lineFd, std::vector<std::uint8_t>(frame.begin(), frame.end()))) {
        CloseLine();
        return false;
    }
    if (broadcast)
        return true;
    // One deadline for the whole reply, however many pieces it arrives in.
    const Clock::time_point end = Clock::now() + kStationTimeout;
    std::string heard;
    for (;;) {
        const std::size_t start = heard.find(':');
        // The search begins at the colon, so a CR LF in noise before it does not end the frame.
        // With one stray byte ahead of a 17-character frame, start is 1, stop is 16 and the cut is
        // 17 characters long.
        const std::size_t stop = heard.find("\r\n", start == std::string::npos ? 0 : start);
        if (start != std::string::npos && stop != std::string::npos) {
            reply = heard.substr(start, stop + 2 - start);
            return true;
        }
        // Rounded up: with 0.4 ms left it still waits 1 ms, where rounding down to 0 would give up
        // early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        // True with an empty reply tells Answer that the line was reached but no station answered,
        // which gives 0B and not 0A.
        if (left.count() <= 0)
            return true;
        pollfd fds[2] = {{lineFd, POLLIN, 0}, {wake[0], POLLIN, 0}};
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR)
            return true;
        if (fds[1].revents != 0)
            return true;
        // POLLHUP and POLLERR go on to recv as well, which tells a closed line from one that still
        // has bytes to read.
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
            continue;
        const ssize_t n = ::recv(lineFd, bytes, sizeof bytes, MSG_DONTWAIT);
        if (n <= 0 && !(n < 0 && (errno == EAGAIN || errno == EINTR))) {
            CloseLine();
            return false;
        }
        if (n > 0)
            heard.append(bytes, static_cast<std::size_t>(n));
    }
}

bool SimGateway::Impl::ConnectLine()
{
    const std::size_t colon = lineAddress.rfind(':');
    if (colon == std::string::npos)
        return false;
    sockaddr_in line{};
    line.sin_family = AF_INET;
    line.sin_port = htons(static_cast<std::uint16_t>(std::atoi(lineAddress.c_str() + colon + 1)));
    line.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    lineFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (lineFd < 0 || ::connect(lineFd, reinterpret_cast<sockaddr *>(&line), sizeof line) != 0) {
        // Puts lineFd back to -1, so the next request tries to connect again.
        CloseLine();
        return false;
    }
    NoDelay(lineFd);
    return true;
}

void SimGateway::Impl::CloseLine()
{
    if (lineFd >= 0)
        ::close(lineFd);
    lineFd = -1;
}

SimGateway::SimGateway(std::string lineAddress)
    : m_impl(std::make_unique<Impl>(std::move(lineAddress)))
{}

// The thread holds a reference to Impl, and destroying a std::thread that is still joinable ends
// the program, so it is joined first.
SimGateway::~SimGateway()
{
    Stop();
}

bool SimGateway::Start(const std::string &host, int port, std::string *error)
{
    Impl &impl = *m_impl;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const auto fail = [&](const std::string &why) {
        if (error)
            *error = "cannot serve Modbus TCP on " + host + ":" + std::to_string(port) + ": " + why;
        if (impl.listenFd >= 0)
            ::close(impl.listenFd);
        impl.listenFd = -1;
        return false;
    };
    if (impl.thread.joinable())
        return fail("the gateway is already serving");
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1)
        return fail("the host is to be an IPv4 address");
    const int on = 1;
    socklen_t length = sizeof address;
    impl.listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // SO_REUSEADDR lets a restart bind the port while old connections are still in TIME_WAIT.
    // getsockname puts the port the system chose for port 0 into `address`, where the text below
    // takes it from.
    if (impl.listenFd < 0
        || ::setsockopt(impl.listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0
        || ::bind(impl.listenFd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(impl.listenFd, 8) != 0
        || ::getsockname(impl.listenFd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return fail(std::strerror(errno));
    // Made before the thread, which polls the read end from its first round on.
    if (::pipe2(impl.wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return fail(std::strerror(errno));
    impl.address = "modbus-tcp://" + host + ":" + std::to_string(ntohs(address.sin_port));
    impl.thread = std::thread([&impl] { impl.Serve(); });
    return true;
}

void SimGateway::Stop()
{
    Impl &impl = *m_impl;
    // Nothing to do before a Start or after an earlier Stop, so the destructor can call this in
    // either case.
    if (!impl.thread.joinable())
        return;
    const char stop = 1;
    [[maybe_unused]] const ssize_t written = ::write(impl.wake[1], &stop, 1);
    // The descriptors are closed after the join, so none is closed while the serving thread may
    // still be polling it.
    impl.thread.join();
    for (const Client &client : impl.clients)
        ::close(client.fd);
    impl.clients.clear();
    impl.CloseLine();
    for (int *fd : {&impl.listenFd, &impl.wake[0], &impl.wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

std::string SimGateway::Address() const
{
    // Empty until a Start has succeeded; Stop leaves the last address in place.
    return m_impl->address;
}
