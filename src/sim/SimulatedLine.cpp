/*
 * Plays the drives' side of a serial line on one thread, over a pseudo-terminal, a given tty or a
 * TCP client. Serve polls for input and feeds it to a FrameAssembler; each frame that parses is
 * held until its wire time has passed, given to the bus, and answered at the pace the bus plans.
 * The same thread plays the other master when one is configured. The mutex is released before the
 * waits for wire time, so the owner's calls do not stall for the length of a reply.
 */
#include "sim/SimulatedLine.h"

#include "sim/DriveBus.h"
#include "sim/FrameAssembler.h"
#include "sim/SecondMaster.h"
#include "sim/SimSocket.h"
#include "sim/SimTap.h"
#include "sim/SimTty.h"
#include "sim/WirePacer.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

struct SimulatedLine::Impl
{
    // Members are initialised in the order they are declared, so config must stay ahead of bus and
    // secondMaster, which read it; lineConfig has been moved from by then.
    explicit Impl(SimLineConfig lineConfig)
        : config(std::move(lineConfig))
        , bus(config, Clock::now())
        , secondMaster(config.secondMasterStations,
                       std::chrono::milliseconds(config.secondMasterPeriodMs), Clock::now())
    {}

    void Serve();
    // False when the line is stopping.
    bool ServeFrame(const WirePacer &pacer, const std::string &frame, Clock::time_point heardAt);
    std::chrono::nanoseconds CharacterTime(const LineSettings &framing) const;
    void CloseWake();
    bool Serving() const { return config.tcpPort >= 0; }
    int LineFd() const { return Serving() ? socket.ClientFd() : tty.LineFd(); }
    // Behind a socket there is no tty whose settings could be wrong: the line is the drives'.
    TtyLineView View() const;
    // False when the line is stopping.
    bool HearLine(const WirePacer &pacer, const pollfd &line, FrameAssembler &frames);
    // The poll's wait: until the other master's next request, if there is one.
    int WaitMs() const;
    // One request of the other master and the reply; false when the line is stopping.
    bool PlaySecondMaster(const WirePacer &pacer);

    SimLineConfig config;
    mutable std::mutex mutex; // guards bus: the serving thread and the owner's calls share it
    DriveBus bus;
    SimTty tty;
    SimSocket socket;
    SimTap tap;
    SecondMaster secondMaster;
    std::atomic<std::size_t> bytesHeard{0};
    // The byte is never read back, so the pipe stays readable and ends the poll in Serve as well
    // as a SleepUntil under way.
    int wake[2] = {-1, -1}; // written once to stop the serving thread
    std::thread thread;
};

void SimulatedLine::Impl::Serve()
{
    FrameAssembler frames;
    for (;;) {
        // poll skips an entry with a negative descriptor, which covers a socket without a client
        // and a tty line without a listener.
        pollfd fds[3]
            = {{LineFd(), POLLIN, 0}, {wake[0], POLLIN, 0}, {socket.ListenFd(), POLLIN, 0}};
        if (::poll(fds, 3, WaitMs()) < 0 && errno != EINTR)
            return;
        if (fds[1].revents != 0)
            return;
        if (fds[2].revents & POLLIN) {
            socket.Accept();
            // Half a frame from the previous client must not run into the first bytes of the new
            // one. The round then starts over, because fds[0] still holds the descriptor from
            // before Accept.
            frames = FrameAssembler();
            continue;
        }
        // Built anew each round, since the client's descriptor can change from one round to the
        // next.
        const WirePacer pacer(LineFd(), wake[0], tap.Fd());
        if (!HearLine(pacer, fds[0], frames))
            return;
        std::string frame;
        Clock::time_point heardAt;
        while (frames.Next(frame, heardAt)) {
            if (!ServeFrame(pacer, frame, heardAt))
                return;
        }
        if (secondMaster.Active() && Clock::now() >= secondMaster.Due() && !PlaySecondMaster(pacer))
            return;
    }
}

int SimulatedLine::Impl::WaitMs() const
{
    if (!secondMaster.Active())
        return -1;
    // Rounded up: with 0.4 ms left, rounding down would give 0 and spin until the request is due,
    // while this waits 1 ms. An overdue request is clamped to 0, because poll takes a negative
    // time-out as no limit.
    const auto left
        = std::chrono::ceil<std::chrono::milliseconds>(secondMaster.Due() - Clock::now());
    return static_cast<int>(std::max<long>(left.count(), 0));
}

bool SimulatedLine::Impl::PlaySecondMaster(const WirePacer &pacer)
{
    SimFrame request;
    LineSettings framing;
    {
        const std::lock_guard lock(mutex);
        // The mutex is held across this call, so the callback goes to the bus directly; locking
        // again would hang. An unknown station or register reads as 0.
        request = secondMaster.Next(
            [this](int station, std::uint16_t reg) {
                SimDrive *drive = bus.Find(station);
                return drive ? drive->Register(reg, Clock::now()).value_or(0) : std::uint16_t{0};
            },
            Clock::now());
        const SimDrive *drive = bus.Find(request.station);
        framing = drive ? drive->OwnLineSettings() : bus.LinkSettings();
    }
    // The other master speaks at the drives' own settings, whatever the tty was set to.
    const TtyLineView view{framing, true};
    const std::string frame = request.Encode();
    if (!pacer.Send(frame, Clock::now(), CharacterTime(framing), {}))
        return false;
    LinePlan plan;
    {
        const std::lock_guard lock(mutex);
        plan = bus.Hear(request, frame, view, Clock::now(), false);
    }
    if (plan.reply.empty())
        return true;
    // Send returns once the request's last character is out, so the latency counts from the end of
    // the request.
    return pacer.Send(plan.reply, Clock::now() + plan.latency, CharacterTime(plan.framing),
                      plan.byteGap);
}

bool SimulatedLine::Impl::HearLine(const WirePacer &pacer, const pollfd &line,
                                   FrameAssembler &frames)
{
    char buffer[512];
    // Input is tested before the hang-up, as both can be reported at once and the bytes still
    // waiting should be heard first.
    if (line.revents & POLLIN) {
        const ssize_t n = ::read(line.fd, buffer, sizeof buffer);
        if (n > 0) {
            bytesHeard += static_cast<std::size_t>(n);
            // Only received bytes are copied here; Send copies what it writes to the tap itself.
            pacer.Tap(buffer, static_cast<std::size_t>(n));
            frames.Feed(buffer, static_cast<std::size_t>(n), Clock::now());
        } else if (Serving() && (n == 0 || (errno != EAGAIN && errno != EINTR)))
            socket.DropClient(); // the client went; the next one may come
    } else if (line.revents & (POLLHUP | POLLERR)) {
        if (Serving()) {
            socket.DropClient();
            return true;
        }
        // A link device that went away: wait for it rather than spin.
        return pacer.SleepUntil(Clock::now() + std::chrono::milliseconds(10));
    }
    return true;
}

TtyLineView SimulatedLine::Impl::View() const
{
    if (!Serving())
        return tty.View();
    const std::lock_guard lock(mutex);
    return TtyLineView{bus.LinkSettings(), true};
}

bool SimulatedLine::Impl::ServeFrame(const WirePacer &pacer, const std::string &frame,
                                     Clock::time_point heardAt)
{
    const std::optional<SimFrame> request = SimFrame::Parse(frame);
    if (!request)
        return true; // a drive ignores what fails the check
    // Taken before the lock below: behind a socket View locks the same mutex, which is not
    // recursive.
    const TtyLineView view = View();
    LineSettings requestFraming;
    {
        const std::lock_guard lock(mutex);
        requestFraming = bus.RequestFraming(request->station, view);
    }
    // The pseudo-terminal hands over the request at once; on a real line its last character
    // arrives only after the request's wire time, and only then does a drive act on it.
    const Clock::time_point heardEnd
        = heardAt + CharacterTime(requestFraming) * static_cast<long>(frame.size());
    // At 260 us a character, a request of 17 characters ends 4.42 ms after heardAt. The mutex is
    // free during the wait, so a register set meanwhile counts when the bus hears the request.
    if (!pacer.SleepUntil(heardEnd))
        return false;
    LinePlan plan;
    {
        const std::lock_guard lock(mutex);
        plan = bus.Hear(*request, frame, view, Clock::now());
    }
    // With no character time and no gap the whole echo is due at heardEnd and leaves ahead of the
    // reply.
    if (!plan.echo.empty() && !pacer.Send(plan.echo, heardEnd, {}, {}))
        return false;
    if (plan.reply.empty())
        return true;
    // Timed from heardEnd rather than from now, so time spent in the bus or on the echo does not
    // add to the latency. With 5 ms latency, 260 us a character and no gap, the first byte is due
    // 5.26 ms after heardEnd.
    return pacer.Send(plan.reply, heardEnd + plan.latency, CharacterTime(plan.framing),
                      plan.byteGap);
}

std::chrono::nanoseconds SimulatedLine::Impl::CharacterTime(const LineSettings &framing) const
{
    // Zero makes the wire times vanish; the latency and byte gaps of a plan still apply.
    return config.paceAtLineSpeed ? framing.CharacterTime() : std::chrono::nanoseconds{};
}

void SimulatedLine::Impl::CloseWake()
{
    for (int &fd : wake) {
        if (fd >= 0)
            ::close(fd);
        // Reset so that a later call cannot close a descriptor number that has since been reused.
        fd = -1;
    }
}

SimulatedLine::SimulatedLine(SimLineConfig config)
    : m_impl(std::make_unique<Impl>(std::move(config)))
{}

SimulatedLine::~SimulatedLine()
{
    Stop();
}

bool SimulatedLine::Start(std::string *error)
{
    // The thread stays joinable until Stop joins it, even when Serve has returned after a failed
    // poll, so Stop must come before another Start.
    if (m_impl->thread.joinable()) {
        if (error)
            *error = "the line is already serving";
        return false;
    }
    LineSettings linkSettings;
    {
        const std::lock_guard lock(m_impl->mutex);
        linkSettings = m_impl->bus.LinkSettings();
    }
    const bool opened = m_impl->Serving() ? m_impl->socket.Listen(m_impl->config.tcpPort, error)
                        : m_impl->config.linkPath.empty()
                            ? m_impl->tty.OpenPseudoTerminal(error)
                            : m_impl->tty.OpenLink(m_impl->config.linkPath, linkSettings, error);
    if (!opened)
        return false;
    // A failure from here on closes what was opened before it, so Start can be tried again.
    if (!m_impl->config.tapPath.empty() && !m_impl->tap.Open(m_impl->config.tapPath, error)) {
        m_impl->tty.Close();
        m_impl->socket.Close();
        return false;
    }
    if (::pipe2(m_impl->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (error)
            *error = std::string("cannot create a pipe: ") + std::strerror(errno);
        m_impl->tty.Close();
        m_impl->socket.Close();
        m_impl->tap.Close();
        return false;
    }
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->Serve(); });
    return true;
}

void SimulatedLine::Stop()
{
    if (!m_impl->thread.joinable())
        return;
    const char stop = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_impl->wake[1], &stop, 1);
    // The descriptors are closed only after the join, since the thread uses them until it returns.
    // The bus is left alone, so registers and the request log outlast a stop.
    m_impl->thread.join();
    m_impl->CloseWake();
    m_impl->tty.Close();
    m_impl->socket.Close();
    m_impl->tap.Close();
}

// Empty before Start and after Stop, as the address and the path are cleared on closing.
std::string SimulatedLine::SlavePath() const
{
    return m_impl->Serving() ? m_impl->socket.Address() : m_impl->tty.Path();
}

std::vector<SimRequest> SimulatedLine::Requests() const
{
    const std::lock_guard lock(m_impl->mutex);
    return m_impl->bus.Log();
}

void SimulatedLine::ClearRequests()
{
    const std::lock_guard lock(m_impl->mutex);
    m_impl->bus.ClearLog();
}

std::size_t SimulatedLine::BytesHeard() const
{
    // Atomic, so no lock is needed. The other master's requests are not counted, as they do not
    // pass through HearLine.
    return m_impl->bytesHeard;
}

std::uint16_t SimulatedLine::Register(int station, std::uint16_t reg) const
{
    const std::lock_guard lock(m_impl->mutex);
    SimDrive *drive = m_impl->bus.Find(station);
    // An unknown station or register also gives 0, so the result alone does not tell it from a
    // register holding 0.
    return drive ? drive->Register(reg, Clock::now()).value_or(0) : 0;
}

void SimulatedLine::SetRegister(int station, std::uint16_t reg, std::uint16_t value)
{
    const std::lock_guard lock(m_impl->mutex);
    // A station without a drive is passed over silently.
    if (SimDrive *drive = m_impl->bus.Find(station))
        drive->SetRegister(reg, value, Clock::now());
}

void SimulatedLine::SetFaults(int station, std::vector<Fault> faults)
{
    const std::lock_guard lock(m_impl->mutex);
    if (SimDrive *drive = m_impl->bus.Find(station))
        drive->SetFaults(std::move(faults));
}
