#pragma once

#include "comm/protocol/Framing.h"

#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

// The drive tool's side of the pseudo-terminal in plain POSIX calls, so the simulator's tests
// do not rest on the serial port class they are meant to check.
class PtyClient
{
public:
    using Clock = std::chrono::steady_clock;

    struct Received
    {
        std::string bytes;
        std::vector<Clock::time_point> arrivals; // one per read that brought bytes
        Clock::time_point sent;

        std::chrono::duration<double, std::milli> Elapsed() const
        {
            return arrivals.empty() ? std::chrono::duration<double, std::milli>{}
                                    : arrivals.back() - sent;
        }
        std::chrono::duration<double, std::milli> LongestGap() const
        {
            std::chrono::duration<double, std::milli> longest{};
            for (std::size_t i = 1; i < arrivals.size(); ++i)
                longest = std::max<std::chrono::duration<double, std::milli>>(
                    longest, arrivals[i] - arrivals[i - 1]);
            return longest;
        }
    };

    explicit PtyClient(const std::string &path)
        : m_fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK))
    {
        SetLine(B38400);
    }
    ~PtyClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PtyClient(const PtyClient &) = delete;
    PtyClient &operator=(const PtyClient &) = delete;

    bool IsOpen() const { return m_fd >= 0; }

    void SetLine(speed_t speed, bool twoStopBits = false, bool sevenBitsEven = false)
    {
        termios tio{};
        ::tcgetattr(m_fd, &tio);
        ::cfmakeraw(&tio);
        tio.c_cflag &= static_cast<tcflag_t>(~(CSIZE | PARENB | PARODD | CSTOPB));
        tio.c_cflag |= CLOCAL | CREAD | (sevenBitsEven ? CS7 | PARENB : CS8);
        if (twoStopBits)
            tio.c_cflag |= CSTOPB;
        ::cfsetspeed(&tio, speed);
        ::tcsetattr(m_fd, TCSANOW, &tio);
        ::tcflush(m_fd, TCIFLUSH);
    }

    // Sends the request and reads until an LF came (when stopAtLf) or the line was quiet for
    // `idle`.
    Received Exchange(const std::string &request,
                      std::chrono::milliseconds idle = std::chrono::milliseconds(150),
                      bool stopAtLf = true)
    {
        ::tcflush(m_fd, TCIFLUSH);
        Received received;
        received.sent = Clock::now();
        if (::write(m_fd, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
            return received;
        for (;;) {
            pollfd ready{m_fd, POLLIN, 0};
            if (::poll(&ready, 1, static_cast<int>(idle.count())) <= 0)
                return received;
            char buffer[256];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return received;
            received.bytes.append(buffer, static_cast<std::size_t>(n));
            received.arrivals.push_back(Clock::now());
            if (stopAtLf && received.bytes.back() == '\n')
                return received;
        }
    }

    std::string Transact(const std::string &request) { return Exchange(request).bytes; }

private:
    int m_fd;
};

// A frame of station, function and data bytes with its LRC and CR LF.
inline std::string Frame(const std::vector<int> &bytes)
{
    std::string frame = ":";
    for (int byte : bytes)
        AppendHexByte(frame, static_cast<unsigned>(byte));
    FinishFrame(frame);
    return frame;
}

// The one register value of a read reply, or -1 for anything else.
inline int ReadValue(const std::string &reply)
{
    if (reply.size() != 15 || CheckReply(reply.data(), static_cast<int>(reply.size())) != ReplyOk)
        return -1;
    return ReplyRegister(reply.data(), 0);
}
