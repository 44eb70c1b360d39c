#include "comm/port/TcpPort.h"

#include "comm/port/CommResult.h"
#include "comm/port/FrameRead.h"
#include "comm/port/PortInterrupt.h"
#include "comm/port/TcpConnect.h"
#include "comm/prompt/PromptTexts.h"

#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int MsUntil(TcpPort::Clock::time_point end)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - TcpPort::Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool ValidState(int baud, int dataBits, int parity, int stopBits)
{
    return baud > 0 && dataBits >= 5 && dataBits <= 8 && parity >= 0 && parity <= 2
           && (stopBits == 0 || stopBits == 2);
}

} // namespace

TcpPort::TcpPort(Prompts &prompts)
    : m_prompts(prompts)
{}

TcpPort::~TcpPort()
{
    CloseSocket();
}

int TcpPort::Finish(int result)
{
    m_lastError = result;
    return result;
}

void TcpPort::Message(const char *text)
{
    m_prompts.ShowMessageBox(PromptOwner::MainWindow, text, ProgramCaption(), PromptIcon::None,
                             PromptButtons::Ok);
}

void TcpPort::CloseSocket()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

int TcpPort::Open(const std::string &address, int, int)
{
    if (IsOpen())
        return Finish(CommResult::AlreadyOpen);
    m_address = address;
    const std::optional<NetAddress> parsed = NetAddress::Parse(address);
    if (!parsed)
        return Finish(CommResult::BadAddress);
    const Clock::time_point end = Clock::now() + kConnectLimit;
    int fd = -1;
    if (const int error = ConnectWithin(parsed->host, parsed->port, kConnectLimit, &fd); error)
        return Finish(error);
    m_fd = fd;
    m_replyEnded = false;
    if (const int error = AfterConnect(end); error != 0) {
        CloseSocket();
        return Finish(error);
    }
    return Finish(0);
}

int TcpPort::Close()
{
    if (!IsOpen()) {
        Message("method called when device is not open!");
        return Finish(0);
    }
    CloseSocket();
    return Finish(0);
}

int TcpPort::AfterConnect(Clock::time_point)
{
    return 0;
}

int TcpPort::SetState(int baud, int dataBits, int parity, int stopBits)
{
    if (!IsOpen())
        return Finish(CommResult::NotOpen);
    if (!ValidState(baud, dataBits, parity, stopBits))
        return Finish(EINVAL);
    return Finish(ApplyState(baud, dataBits, parity, stopBits));
}

int TcpPort::ApplyState(int, int, int, int)
{
    return 0;
}

// A serial server switches its RS-485 driver itself and keeps its flow control in its own
// configuration; there are no modem lines of ours to raise.
int TcpPort::SetHandshaking(int)
{
    return Finish(IsOpen() ? 0 : CommResult::NotOpen);
}

int TcpPort::Incoming(char *, int count)
{
    return count;
}

std::string TcpPort::Outgoing(const char *bytes, int count)
{
    return std::string(bytes, static_cast<std::size_t>(count));
}

int TcpPort::BeforeDiscard()
{
    return 0;
}

int TcpPort::SendAll(const std::string &bytes, bool limited, Clock::time_point end)
{
    if (PortInterrupt::Raised())
        return ECANCELED;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL: a connection the server dropped must give EPIPE, not end the program.
        const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || errno != EAGAIN)
            return n < 0 ? errno : EIO;
        pollfd watch{m_fd, POLLOUT, 0};
        const int ready = PortInterrupt::PollToFinish(watch, limited ? MsUntil(end) : -1);
        if (ready == 0)
            return CommResult::TimedOut;
        if (ready < 0 && errno != EINTR)
            return errno;
    }
    AckAtOnce();
    return 0;
}

// Linux leaves quick-ack mode again on its own, so this is said after every send and
// receive: a delayed ACK of ours (40 ms) would hold a server whose Nagle waits for it before
// it sends the rest of a reply.
void TcpPort::AckAtOnce()
{
    const int on = 1;
    setsockopt(m_fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
}

int TcpPort::Write(const char *buffer, int length, int *written, int timeoutMs)
{
    *written = 0;
    if (!IsOpen())
        return Finish(CommResult::NotOpen);
    StartTransaction();
    m_replyEnded = false;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const int result = SendAll(Outgoing(buffer, length), timeoutMs >= 0, end);
    if (result == 0)
        *written = length;
    return Finish(result);
}

int TcpPort::Receive(char *buffer, int room, int waitMs)
{
    pollfd watch{m_fd, POLLIN, 0};
    const int ready = PortInterrupt::Poll(watch, waitMs);
    if (ready < 0)
        return errno == EINTR ? 0 : -errno;
    if (ready == 0)
        return 0;
    return Take(buffer, room);
}

int TcpPort::Take(char *buffer, int room)
{
    const ssize_t n = ::recv(m_fd, buffer, static_cast<std::size_t>(room), MSG_DONTWAIT);
    if (n > 0) {
        AckAtOnce();
        // Counted as they came, protocol bytes too: a flood inside a Telnet command is one.
        return TakeIn(static_cast<int>(n)) ? Incoming(buffer, static_cast<int>(n)) : -kFlooded;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return 0;
    // An orderly end from the server is as final as a reset: the line is gone.
    return n == 0 ? -ECONNRESET : -errno;
}

int TcpPort::ReadUntil(char *buffer, int capacity, int *count, int timeoutMs,
                       const CompleteTest &complete, bool reportGoneDevice)
{
    *count = 0;
    if (!IsOpen()) {
        Message("Device is not opened!");
        return Finish(CommResult::NotOpen);
    }
    const ByteSource fromSocket = [this](char *into, int room, std::chrono::microseconds wait) {
        // A network's own delays dwarf a part of a millisecond.
        return Receive(
            into, room,
            wait.count() < 0
                ? -1
                : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
    };
    const int result
        = ReadFrame(fromSocket, buffer, capacity, count, true, timeoutMs, complete, SilenceLimit());
    // A read that ends in CR LF, early or by the gap, ended on a frame: nothing stale is to be
    // expected after it, where a read that ran out may have left a late reply behind.
    m_replyEnded
        = result == 0 && *count >= 2 && buffer[*count - 2] == '\r' && buffer[*count - 1] == '\n';
    // A stop and a flood are the caller's to report, as a cancel and a failed request.
    const bool quiet
        = result == ECANCELED || result == kFlooded || (!reportGoneDevice && IsDeviceGone(result));
    if (result != 0 && result != CommResult::TimedOut && !quiet)
        Message("Unable to read the data!");
    return Finish(result);
}

int TcpPort::AwaitControl(const std::function<bool()> &done, Clock::time_point end)
{
    char scratch[kScratch];
    while (!done()) {
        const int waitMs = MsUntil(end);
        if (waitMs == 0)
            return ETIMEDOUT;
        const int n = Receive(scratch, sizeof scratch, waitMs);
        if (n < 0)
            return -n;
    }
    return 0;
}

int TcpPort::DiscardInput()
{
    if (!IsOpen())
        return CommResult::NotOpen;
    // The next request's transaction starts here: what is discarded counts against it, so a
    // server that never stops sending cannot keep the discard going.
    StartTransaction();
    if (const int error = BeforeDiscard(); error != 0)
        return error;
    char scratch[kScratch];
    for (;;) {
        const int n = Take(scratch, sizeof scratch);
        if (n == -kFlooded)
            return kFlooded;
        // Nothing more waiting; a dropped connection shows in the request that follows.
        if (n < 0 || (n == 0 && !Readable()))
            return 0;
    }
}

bool TcpPort::Readable() const
{
    pollfd watch{m_fd, POLLIN, 0};
    return poll(&watch, 1, 0) > 0 && (watch.revents & POLLIN) != 0;
}

int TcpPort::CheckConnection()
{
    if (!IsOpen())
        return CommResult::NotOpen;
    // POLLRDHUP: the server's end of the connection came, even behind input not yet read,
    // which stays for the next request to judge. POLLERR: a reset, or keep-alive probes that
    // went unanswered (ETIMEDOUT).
    pollfd watch{m_fd, POLLRDHUP, 0};
    if (poll(&watch, 1, 0) <= 0)
        return 0;
    if ((watch.revents & POLLERR) != 0) {
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error == 0)
            error = EIO;
        return error;
    }
    return (watch.revents & (POLLHUP | POLLRDHUP)) != 0 ? ECONNRESET : 0;
}

void TcpPort::DropDevice(int error)
{
    CloseSocket();
    m_lastError = error;
}
