/*
 * Runs a poll loop on its own thread that accepts clients, cuts their input into requests and
 * shares one line among them. Requests that need no line are answered at once; the others wait in
 * their connection until Dispatch posts one to the gate. The answer comes back through the shared
 * reply box, whose wake-up lets Deliver pass it to the client and free the line. Connections are
 * only marked for leaving during a pass and removed in Sweep, so references and indexes hold until
 * then.
 */
#include "share/ShareServer.h"

#include "share/GatewayException.h"
#include "share/LineGate.h"
#include "share/ReplyBox.h"
#include "share/ServedRequest.h"
#include "share/ShareConnection.h"
#include "share/ShareEvents.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

std::string AddressText(const sockaddr_storage &address)
{
    char host[INET6_ADDRSTRLEN] = "?";
    int port = 0;
    if (address.ss_family == AF_INET) {
        const auto &in = reinterpret_cast<const sockaddr_in &>(address);
        ::inet_ntop(AF_INET, &in.sin_addr, host, sizeof host);
        port = ntohs(in.sin_port);
        return std::string(host) + ":" + std::to_string(port);
    }
    const auto &in6 = reinterpret_cast<const sockaddr_in6 &>(address);
    ::inet_ntop(AF_INET6, &in6.sin6_addr, host, sizeof host);
    port = ntohs(in6.sin6_port);
    // The brackets keep the port apart from the colons of an IPv6 address, as in [::1]:502.
    return "[" + std::string(host) + "]:" + std::to_string(port);
}

// Accept calls accept4 until it fails, so a blocking listener would stall the whole loop once no
// client waits.
bool MakeNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

} // namespace

// Rules and reply box are held by shared pointers because posted jobs keep copies and may finish
// after the server is gone.
ShareServer::ShareServer(LineGate &gate, ServeRules rules, ShareLimits limits, ShareEvents *events)
    : m_gate(gate)
    , m_rules(std::make_shared<const ServeRules>(std::move(rules)))
    , m_limits(limits)
    , m_events(events)
    , m_box(std::make_shared<ReplyBox>())
{}

ShareServer::~ShareServer()
{
    // Destroying a thread that is still joinable would terminate the program.
    Stop();
}

// Binding and listening finish before the thread starts, so a failure is returned here and leaves
// no thread behind. Only the first address the resolver gives is tried.
bool ShareServer::Start(const std::string &host, int port, std::string &error)
{
    if (m_box->WakeFd() < 0) {
        error = std::strerror(errno);
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo *found = nullptr;
    const std::string service = std::to_string(port);
    if (const int failed = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found)) {
        error = ::gai_strerror(failed);
        return false;
    }
    int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, 0);
    const int on = 1;
    if (fd >= 0)
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (fd < 0 || ::bind(fd, found->ai_addr, found->ai_addrlen) != 0 || ::listen(fd, 64) != 0
        || !MakeNonBlocking(fd)) {
        // The error text is taken first, since the clean-up calls below may change errno.
        error = std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        ::freeaddrinfo(found);
        return false;
    }
    ::freeaddrinfo(found);
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&bound), &length);
    // Asking the socket gives the real port even when port 0 let the system choose one.
    m_port = bound.ss_family == AF_INET
                 ? ntohs(reinterpret_cast<const sockaddr_in &>(bound).sin_port)
                 : ntohs(reinterpret_cast<const sockaddr_in6 &>(bound).sin6_port);
    m_listen = fd;
    m_stopping = false;
    m_thread = std::thread([this] { Loop(); });
    return true;
}

// The flag is set before the wake, so the loop sees it when poll returns. After the join no other
// thread works on the connections, and they can be told off here. The count drops before each
// report: three clients are reported with 2, 1 and 0 left. A second call finds no thread and
// returns.
void ShareServer::Stop()
{
    if (!m_thread.joinable())
        return;
    m_stopping = true;
    m_box->Wake();
    m_thread.join();
    for (const auto &connection : m_connections) {
        --m_clients;
        Leave(*connection, "server stopped");
    }
    m_connections.clear();
    ::close(m_listen);
    m_listen = -1;
}

void ShareServer::Loop()
{
    std::vector<pollfd> watched;
    while (!m_stopping) {
        // Slots 0 and 1 are fixed, so connection k sits in slot k + 2. The list is rebuilt on each
        // pass because connections and their wishes change.
        watched.assign({{m_box->WakeFd(), POLLIN, 0}, {m_listen, POLLIN, 0}});
        for (const auto &connection : m_connections) {
            const auto events = static_cast<short>((connection->WantsInput() ? POLLIN : 0)
                                                   | (connection->WantsOutput() ? POLLOUT : 0));
            watched.push_back({connection->Fd(), events, 0});
        }
        if (::poll(watched.data(), watched.size(), PollTimeout(Clock::now())) < 0 && errno != EINTR)
            break;
        if (m_stopping)
            break;
        // Answers come first: they free the line, so Dispatch can post the next request in this
        // same pass.
        Deliver();
        if (watched[1].revents & POLLIN)
            Accept();
        // The connections polled are the first ones of the list: those accepted now come after.
        for (std::size_t n = 2; n < watched.size(); ++n) {
            ShareConnection &connection = *m_connections[n - 2];
            const short seen = watched[n].revents;
            // A client that hung up while its queue is full is heard out no more: it would
            // wake every poll until the line answered.
            if ((seen & (POLLERR | POLLNVAL)) != 0
                || ((seen & POLLHUP) != 0 && !connection.WantsInput()))
                m_leaving.emplace_back(connection.Id(), "closed by the client");
            else if ((seen & (POLLIN | POLLHUP)) != 0)
                Read(connection);
        }
        // Frames held back while a queue was full come in as it empties.
        for (const auto &connection : m_connections)
            TakeFrames(*connection);
        // Idle clients are looked for after reading, so bytes that just arrived still count.
        CloseIdle(Clock::now());
        // Marked clients go before Dispatch, so that no request of theirs is sent to the line in
        // this pass.
        Sweep();
        Dispatch();
        for (const auto &connection : m_connections) {
            std::string why;
            if (!connection->Flush(why))
                m_leaving.emplace_back(connection->Id(), why);
        }
        // Sockets that failed in Flush are removed before the next poll would watch them again.
        Sweep();
    }
}

void ShareServer::Accept()
{
    for (;;) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd = ::accept4(m_listen, reinterpret_cast<sockaddr *>(&peer), &length,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        const std::string client = AddressText(peer);
        // A client over the limit never enters the list, so the count reported with it is
        // unchanged.
        if (static_cast<int>(m_connections.size()) >= m_limits.maxClients) {
            ::close(fd);
            if (m_events)
                m_events->ClientLeft(client,
                                     "turned away: " + std::to_string(m_limits.maxClients)
                                         + " clients already",
                                     Clients());
            continue;
        }
        // Ids grow and new connections go to the end, which keeps the list sorted by id; Dispatch
        // relies on that order.
        m_connections.push_back(std::make_unique<ShareConnection>(
            fd, m_nextId++, client, m_limits.queueLimit, Clock::now()));
        m_clients = static_cast<int>(m_connections.size());
        if (m_events)
            m_events->ClientCame(client, Clients());
    }
}

void ShareServer::Read(ShareConnection &connection)
{
    std::string why;
    if (!connection.Receive(Clock::now(), why)) {
        m_leaving.emplace_back(connection.Id(), why);
        return;
    }
    TakeFrames(connection);
}

// Takes frames until the decoder has no whole one or the connection has no room. An answer given
// here may overtake requests still queued; the transaction id tells the client which request it
// belongs to.
void ShareServer::TakeFrames(ShareConnection &connection)
{
    MbapFrame frame;
    MbapDecoder::Result next = MbapDecoder::Result::NeedMore;
    while ((next = connection.NextFrame(frame)) == MbapDecoder::Result::Frame) {
        // What needs no line is answered at once, in the client's turn or not.
        if (const std::optional<Pdu> answer = AnswerWithoutLine(*m_rules, frame.unit, frame.pdu))
            connection.Send(frame.transactionId, frame.unit, *answer);
        else
            connection.Queue(std::move(frame));
    }
    if (next == MbapDecoder::Result::Bad)
        m_leaving.emplace_back(connection.Id(), "sent what is no Modbus TCP");
}

void ShareServer::Deliver()
{
    for (ReplyBox::Reply &reply : m_box->Take()) {
        // The line is free even if the client has left; otherwise no further request would be
        // posted.
        m_lineBusy = false;
        const auto found
            = std::find_if(m_connections.begin(), m_connections.end(), [&](const auto &connection) {
                  return connection->Id() == reply.connection;
              });
        if (found == m_connections.end())
            continue; // the client went meanwhile
        (*found)->SetOnLine(false);
        (*found)->Send(reply.transactionId, reply.unit, reply.pdu);
    }
}

// At most one request is with the line at a time, and clients take turns by id. With ids 3, 5, 8
// and 5 served last, the search goes 8, 3, 5. With 8 served last no id is greater, the start index
// 3 wraps to 0, and the search goes 3, 5, 8.
void ShareServer::Dispatch()
{
    if (m_lineBusy || m_connections.empty())
        return;
    // The first connection after the one served last that has a request, round the list.
    const auto after
        = std::find_if(m_connections.begin(), m_connections.end(),
                       [&](const auto &connection) { return connection->Id() > m_lastServed; });
    const auto rotated = after - m_connections.begin();
    ShareConnection *next = nullptr;
    for (std::size_t n = 0; n < m_connections.size() && !next; ++n) {
        ShareConnection &candidate
            = *m_connections[(static_cast<std::size_t>(rotated) + n) % m_connections.size()];
        if (candidate.HasRequest())
            next = &candidate;
    }
    if (!next)
        return;
    m_lastServed = next->Id();
    m_lineBusy = true;
    next->SetOnLine(true);
    auto request = std::make_shared<const MbapFrame>(next->TakeRequest());
    const std::uint64_t id = next->Id();
    // Both callbacks own all they need and refer to the client by id, not by pointer, so the
    // connection may go while the job waits. Either one puts a reply in the box, which is what
    // clears m_lineBusy later.
    m_gate.Post(
        [box = m_box, rules = m_rules, request, id,
         client = next->Client()](CDriveProtocol &protocol) {
            box->Put({id, request->transactionId, request->unit,
                      AnswerOnLine(protocol, *rules, request->unit, request->pdu, client)});
        },
        // The line's owner dropped it (the line is being closed): no path to the drives.
        [box = m_box, request, id] {
            box->Put({id, request->transactionId, request->unit,
                      ExceptionPdu(request->pdu, GatewayException::PathUnavailable)});
        });
}

void ShareServer::CloseIdle(Clock::time_point now)
{
    for (const auto &connection : m_connections) {
        if (connection->IdleSince(now, m_limits.idle))
            m_leaving.emplace_back(connection->Id(), "idle");
    }
}

void ShareServer::Sweep()
{
    for (const auto &[id, why] : m_leaving) {
        const auto found
            = std::find_if(m_connections.begin(), m_connections.end(),
                           [id = id](const auto &connection) { return connection->Id() == id; });
        if (found == m_connections.end())
            continue; // marked twice
        // Taking ownership first lets the entry be erased, so the count excludes this client,
        // while its name can still be reported. The socket closes at the end of this turn.
        std::unique_ptr<ShareConnection> going = std::move(*found);
        m_connections.erase(found);
        m_clients = static_cast<int>(m_connections.size());
        Leave(*going, why);
    }
    m_leaving.clear();
}

void ShareServer::Leave(ShareConnection &connection, const std::string &why)
{
    if (m_events)
        m_events->ClientLeft(connection.Client(), why, Clients());
}

// The wait lasts until the earliest idle deadline, or without limit when there is none, since a
// socket or the box will end it.
int ShareServer::PollTimeout(Clock::time_point now) const
{
    if (m_connections.empty())
        return -1;
    Clock::time_point first = Clock::time_point::max();
    for (const auto &connection : m_connections)
        first = std::min(first, connection->IdleDeadline(m_limits.idle));
    if (first == Clock::time_point::max())
        return -1;
    // Rounding up turns 0.4 ms into 1 ms instead of a zero wait that would spin. A passed deadline
    // gives 0, and 90 seconds is cut to 60000 ms, after which the loop simply works it out anew.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(first - now).count();
    return static_cast<int>(std::clamp<long long>(wait, 0, 60000));
}
