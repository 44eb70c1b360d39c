#include "comm/port/CommPort.h"

#include "comm/port/CommResult.h"
#include "comm/port/FrameRead.h"
#include "comm/port/PortInterrupt.h"
#include "comm/port/ReadDeadline.h"
#include "comm/prompt/PromptTexts.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<int, speed_t>, 8> kSpeeds{{
    {1200, B1200},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
}};

bool SpeedCode(int baud, speed_t *code)
{
    for (const auto &[bits, speed] : kSpeeds) {
        if (bits == baud) {
            *code = speed;
            return true;
        }
    }
    return false;
}

int SpeedBits(speed_t code)
{
    for (const auto &[bits, speed] : kSpeeds) {
        if (speed == code)
            return bits;
    }
    return -1;
}

tcflag_t SizeFlag(int dataBits)
{
    switch (dataBits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    default:
        return CS8;
    }
}

bool IsHangUp(short revents)
{
    return (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Milliseconds left until `end`, for poll(); -1 when there is no end.
int MsUntil(bool limited, ReadDeadline::Clock::time_point end)
{
    if (!limited)
        return -1;
    const auto left = end - ReadDeadline::Clock::now();
    if (left <= left.zero())
        return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

// Reads what poll() said is there: the number of bytes, 0 for none after all, or -errno.
int ReadAvailable(int fd, char *buffer, int room, short revents)
{
    const ssize_t n = ::read(fd, buffer, static_cast<size_t>(room));
    if (n > 0)
        return static_cast<int>(n);
    const bool retry = n < 0 && (errno == EAGAIN || errno == EINTR);
    if (retry && !IsHangUp(revents))
        return 0;
    // Readable yet nothing to read: the device hung up (an adapter pulled out).
    return n < 0 && !retry ? -errno : -EIO;
}

} // namespace

CCommPort::CCommPort(Prompts &prompts)
    : m_prompts(prompts)
{}

CCommPort::~CCommPort()
{
    if (IsOpen())
        CloseDevice();
}

void CCommPort::Begin()
{
    m_lastError = 0;
}

int CCommPort::Finish(int result)
{
    m_lastError = result;
    return result;
}

int CCommPort::NeedOpen()
{
    return IsOpen() ? 0 : Finish(CommResult::NotOpen);
}

int CCommPort::Fail(int error)
{
    return Finish(error != 0 ? error : EIO);
}

void CCommPort::Message(const char *text)
{
    m_prompts.ShowMessageBox(PromptOwner::MainWindow, text, ProgramCaption(), PromptIcon::None,
                             PromptButtons::Ok);
}

bool CCommPort::LoadTermios(termios *tio, const char *failureMessage)
{
    if (NeedOpen() != 0)
        return false;
    if (tcgetattr(m_fd, tio) == 0)
        return true;
    Fail(errno);
    if (failureMessage != nullptr)
        Message(failureMessage);
    return false;
}

int CCommPort::GetBaudRate()
{
    Begin();
    termios tio{};
    if (!LoadTermios(&tio, "unable to obtain DCB information"))
        return -1;
    return SpeedBits(cfgetospeed(&tio));
}

int CCommPort::GetParity()
{
    Begin();
    termios tio{};
    // A getter answers without a message: the caller asked what the parity is.
    if (!LoadTermios(&tio, nullptr))
        return -1;
    if ((tio.c_iflag & INPCK) == 0)
        return 0;
    // Taken from PARODD: a pseudo-terminal clears PARENB but keeps the sense of the parity.
    return (tio.c_cflag & PARODD) != 0 ? 1 : 2;
}

int CCommPort::GetStopBits()
{
    Begin();
    termios tio{};
    if (!LoadTermios(&tio, nullptr))
        return -1;
    return (tio.c_cflag & CSTOPB) != 0 ? 2 : 0;
}

int CCommPort::GetHandshaking()
{
    Begin();
    termios tio{};
    if (!LoadTermios(&tio, nullptr))
        return -1;
    if ((tio.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF))
        return 1;
    return m_handshaking == 2 ? 2 : 0;
}

int CCommPort::SetState(int baud, int dataBits, int parity, int stopBits)
{
    Begin();
    termios tio{};
    if (!LoadTermios(&tio, nullptr))
        return m_lastError;
    speed_t speed = B0;
    if (!SpeedCode(baud, &speed) || dataBits < 5 || dataBits > 8 || parity < 0 || parity > 2
        || (stopBits != 0 && stopBits != 2))
        return Finish(EINVAL);
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    tio.c_cflag = (tio.c_cflag & ~CSIZE) | SizeFlag(dataBits);
    tio.c_cflag &= ~(PARENB | PARODD | CSTOPB);
    tio.c_iflag &= ~INPCK;
    if (parity != 0) {
        // With INPCK a byte that fails its parity check reads as NUL, which then fails the
        // frame check instead of passing as a wrong digit.
        tio.c_cflag |= PARENB | (parity == 1 ? PARODD : 0);
        tio.c_iflag |= INPCK;
    }
    if (stopBits == 2)
        tio.c_cflag |= CSTOPB;
    return tcsetattr(m_fd, TCSANOW, &tio) == 0 ? Finish(0) : Fail(errno);
}

int CCommPort::SetEventMask(std::uint32_t mask)
{
    Begin();
    if (NeedOpen() != 0)
        return m_lastError;
    m_eventMask = mask;
    return Finish(0);
}

int CCommPort::SetModemLines(bool raised)
{
    const int lines = TIOCM_DTR | TIOCM_RTS;
    if (ioctl(m_fd, raised ? TIOCMBIS : TIOCMBIC, &lines) == 0)
        return 0;
    // A pseudo-terminal or an adapter without modem lines has nothing to raise.
    return errno == ENOTTY || errno == EINVAL ? 0 : errno;
}

int CCommPort::SetHandshaking(int mode)
{
    Begin();
    // Raising RTS may turn an RS-485 adapter's driver on, which a listener must never do.
    if (m_receiveOnly)
        return Finish(EBADF);
    termios tio{};
    if (!LoadTermios(&tio, nullptr))
        return m_lastError;
    if (mode >= 0 && mode <= 2) {
        // Output is never held back by CTS, in any mode: the drives' hardware mode raises RTS
        // and DTR as input flow control only, and with CRTSCTS an RS-485 adapter that leaves
        // CTS unwired would never send a byte.
        tio.c_cflag &= ~CRTSCTS;
        tio.c_iflag &= ~(IXON | IXOFF | IXANY);
        if (mode == 1)
            tio.c_iflag |= IXON | IXOFF;
    }
    if (tcsetattr(m_fd, TCSANOW, &tio) != 0)
        return Fail(errno);
    if (mode >= 0 && mode <= 2) {
        if (int error = SetModemLines(mode == 2); error != 0)
            return Fail(error);
        m_handshaking = mode;
    }
    return Finish(0);
}

int CCommPort::SetReadTimeouts(int mode)
{
    Begin();
    if (NeedOpen() != 0)
        return m_lastError;
    if (mode != 0 && mode != 1)
        return Finish(CommResult::InvalidArgument);
    m_readTimeouts = mode == 0;
    return Finish(0);
}

int CCommPort::WaitEvent(int timeoutMs)
{
    Begin();
    if (NeedOpen() != 0)
        return m_lastError;
    const bool watchInput = (m_eventMask & (kEventRxChar | kEventRxFlag)) != 0;
    pollfd watch{m_fd, static_cast<short>(watchInput ? POLLIN : 0), 0};
    int ready = 0;
    do {
        ready = PortInterrupt::Poll(watch, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0)
        return Fail(errno);
    if (ready == 0)
        return Finish(CommResult::TimedOut);
    if (IsHangUp(watch.revents)) {
        m_lineEvents = kEventError;
        return Fail(EIO);
    }
    m_lineEvents = kEventRxChar;
    return Finish(0);
}

int CCommPort::ConfigureRawMode()
{
    termios tio{};
    if (tcgetattr(m_fd, &tio) != 0)
        return errno;
    // Raw: no echo, no line editing, no CR/LF translation; the frames end in CR LF and must
    // arrive exactly as sent. CLOCAL: an RS-485 adapter has no carrier to wait for.
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    // VMIN 1: a non-blocking read of an empty queue then fails with EAGAIN, so a read of
    // nothing can only mean that the device hung up.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (tcsetattr(m_fd, TCSANOW, &tio) != 0)
        return errno;
    // A freshly opened port starts with nothing to read, as the drives expect.
    tcflush(m_fd, TCIFLUSH);
    return 0;
}

int CCommPort::Open(const std::string &name, int, int)
{
    Begin();
    if (IsOpen())
        return Finish(CommResult::AlreadyOpen);
    m_devicePath = name;
    // O_NOCTTY: the port must never become the program's controlling terminal, or a hang-up
    // on the line would send it SIGHUP. O_NONBLOCK: open must not wait for a carrier, and
    // every read and write is bounded by poll() rather than by the driver.
    const int access = m_receiveOnly ? O_RDONLY : O_RDWR;
    const int fd = ::open(m_devicePath.c_str(), access | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Fail(errno);
    m_fd = fd;
    // The port belongs to one program at a time. An advisory lock keeps a second instance off
    // the line but not a plain open, such as the simulator watching the line settings.
    if (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        CloseDevice();
        return Fail(error);
    }
    if (int error = ConfigureRawMode(); error != 0) {
        Message("unable to setup the COM-port!");
        CloseDevice();
        return Fail(error);
    }
    SetEventMask(kEventRxChar | kEventBreak | kEventError);
    SetReadTimeouts(0);
    if (m_receiveOnly)
        return Finish(0);
    const int result = SetHandshaking(2);
    // A port whose set-up failed half way is closed again: left open it would only make the
    // next connect fail with "already open".
    if (result != 0)
        CloseDevice();
    return Finish(result);
}

void CCommPort::CloseDevice()
{
    // Unsent output is dropped: close() would otherwise wait up to half a minute for a line
    // held by XOFF or an adapter that stopped sending.
    tcflush(m_fd, TCOFLUSH);
    ::close(m_fd);
    m_fd = -1;
}

int CCommPort::Close()
{
    Begin();
    if (!IsOpen()) {
        Message("method called when device is not open!");
        return Finish(0);
    }
    CloseDevice();
    return Finish(0);
}

int CCommPort::WriteString(const std::string &text, int *written, int timeoutMs)
{
    return Write(text.data(), static_cast<int>(text.size()), written, timeoutMs);
}

int CCommPort::Write(const char *buffer, int length, int *written, int timeoutMs)
{
    Begin();
    *written = 0;
    if (NeedOpen() != 0)
        return m_lastError;
    if (m_receiveOnly)
        return Finish(EBADF);
    if (PortInterrupt::Raised())
        return Finish(ECANCELED);
    StartTransaction();
    const auto end = ReadDeadline::Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (*written < length) {
        const ssize_t n = ::write(m_fd, buffer + *written, static_cast<size_t>(length - *written));
        if (n > 0) {
            *written += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || errno != EAGAIN)
            return Fail(n < 0 ? errno : EIO);
        pollfd watch{m_fd, POLLOUT, 0};
        const int ready = PortInterrupt::PollToFinish(watch, MsUntil(timeoutMs >= 0, end));
        if (ready == 0)
            return Finish(CommResult::TimedOut);
        if (ready < 0 && errno != EINTR)
            return Fail(errno);
        if (ready > 0 && IsHangUp(watch.revents))
            return Fail(EIO);
    }
    return Finish(0);
}

int CCommPort::Read(char *buffer, int capacity, int *count, int timeoutMs)
{
    return ReadUntil(buffer, capacity, count, timeoutMs, CompleteTest{});
}

int CCommPort::ReadUntil(char *buffer, int capacity, int *count, int timeoutMs,
                         const CompleteTest &complete, bool reportGoneDevice)
{
    Begin();
    *count = 0;
    if (!IsOpen()) {
        Message("Device is not opened!");
        return Finish(CommResult::NotOpen);
    }
    // No request ever starts a transaction here: each read is bounded on its own.
    if (m_receiveOnly)
        StartTransaction();
    const ByteSource fromDevice = [this](char *into, int room, std::chrono::microseconds wait) {
        pollfd watch{m_fd, POLLIN, 0};
        const int ready = PortInterrupt::Poll(watch, wait);
        if (ready <= 0)
            return ready < 0 && errno != EINTR ? -errno : 0;
        const int n = ReadAvailable(m_fd, into, room, watch.revents);
        return n > 0 && !TakeIn(n) ? -kFlooded : n;
    };
    const int result = ReadFrame(fromDevice, buffer, capacity, count, m_readTimeouts, timeoutMs,
                                 complete, SilenceLimit());
    if (result != 0 && result != CommResult::TimedOut) {
        // A stop and a flood are the caller's to report, as a cancel and a failed request.
        const bool quiet = result == ECANCELED || result == kFlooded
                           || (!reportGoneDevice && IsDeviceGone(result));
        if (!quiet)
            Message("Unable to read the data!");
        return Fail(result);
    }
    return Finish(result);
}

void CCommPort::DropDevice(int error)
{
    if (IsOpen())
        CloseDevice();
    m_lastError = error;
}

int CCommPort::CheckConnection()
{
    if (!IsOpen())
        return CommResult::NotOpen;
    // No events asked: poll() reports a hang-up (an adapter pulled out) all the same, and
    // leaves whatever input waits for the next request to judge.
    pollfd watch{m_fd, 0, 0};
    if (poll(&watch, 1, 0) > 0 && IsHangUp(watch.revents))
        return EIO;
    return 0;
}

int CCommPort::DiscardInput()
{
    if (!IsOpen())
        return CommResult::NotOpen;
    return tcflush(m_fd, TCIFLUSH) == 0 ? 0 : errno;
}
