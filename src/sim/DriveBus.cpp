#include "sim/DriveBus.h"

#include "sim/SimFaults.h"

namespace {

constexpr int kWriteMany = 0x10;
constexpr int kDefaultByteGapMs = 20;

SimRequest LogEntry(const SimFrame &request, const std::string &frame)
{
    SimRequest entry;
    entry.station = request.station;
    entry.function = request.function;
    entry.reg = request.Word(0);
    // A block write carries its first value after the count and the byte count.
    entry.value = request.Word(request.function == kWriteMany ? 5 : 2);
    entry.frame = frame;
    return entry;
}

} // namespace

DriveBus::DriveBus(const SimLineConfig &config, Clock::time_point now)
    : m_logLimit(config.requestLogLimit)
    , m_latency(config.responseLatencyMs)
{
    m_drives.reserve(config.drives.size());
    for (const SimDriveConfig &drive : config.drives)
        m_drives.emplace_back(drive, now);
}

SimDrive *DriveBus::Find(int station)
{
    for (SimDrive &drive : m_drives) {
        if (drive.Station() == station)
            return &drive;
    }
    return nullptr;
}

LineSettings DriveBus::LinkSettings() const
{
    return m_drives.empty() ? LineSettings{} : m_drives.front().OwnLineSettings();
}

LineSettings DriveBus::RequestFraming(int station, const TtyLineView &view)
{
    const SimDrive *drive = Find(station);
    if (drive && Hears(*drive, view))
        return view.Completed(drive->OwnLineSettings());
    return view.seen;
}

LinePlan DriveBus::Hear(const SimFrame &request, const std::string &frame, const TtyLineView &view,
                        Clock::time_point now, bool logged)
{
    SimRequest entry = LogEntry(request, frame);
    LinePlan plan;
    // Station 0 is everybody's: all act on it, none answers, or their replies would collide.
    if (request.station == 0) {
        Broadcast(request, view, now);
    } else if (SimDrive *drive = Find(request.station)) {
        plan = Answer(*drive, request, frame, view, now);
    }
    entry.answered = !plan.reply.empty();
    if (logged && m_logLimit > 0) {
        if (m_log.size() == m_logLimit)
            m_log.pop_front();
        m_log.push_back(std::move(entry));
    }
    return plan;
}

LinePlan DriveBus::Answer(SimDrive &drive, const SimFrame &request, const std::string &frame,
                          const TtyLineView &view, Clock::time_point now)
{
    const std::vector<Fault> &faults = drive.Faults();
    LinePlan plan;
    plan.latency = m_latency;
    if (const Fault *fault = FindFault(faults, FaultKind::Latency))
        plan.latency += std::chrono::milliseconds(fault->arg);
    if (FindFault(faults, FaultKind::Echo))
        plan.echo = frame;
    if (!Hears(drive, view) || FindFault(faults, FaultKind::Silent))
        return plan;
    const Fault *silentAfter = FindFault(faults, FaultKind::SilentAfter);
    if (silentAfter && drive.AnsweredCount() >= silentAfter->arg)
        return plan;
    const Fault *silentFirst = FindFault(faults, FaultKind::SilentFirst);
    if (silentFirst && drive.IgnoredCount() < silentFirst->arg) {
        drive.CountIgnored();
        return plan;
    }
    // A drive whose receive buffer a long request overruns, or that cannot send a long reply,
    // says nothing at all.
    const Fault *silentAbove = FindFault(faults, FaultKind::SilentAbove);
    if (silentAbove && RegisterCount(request) > silentAbove->arg)
        return plan;
    const Fault *exceptionOn = FindFault(faults, FaultKind::ExceptionOn);
    if (!exceptionOn && request.function == 0x10)
        exceptionOn = FindFault(faults, FaultKind::RefusesWrite);
    const SimFrame reply
        = exceptionOn && TouchesRegister(request, static_cast<std::uint16_t>(exceptionOn->arg))
              ? ExceptionReply(request, exceptionOn->exceptionCode)
              : drive.Answer(request, now);
    drive.CountAnswer();
    plan.reply = ShapeReply(reply, faults);
    if (const Fault *fault = FindFault(faults, FaultKind::ByteByByte))
        plan.byteGap = std::chrono::milliseconds(fault->arg > 0 ? fault->arg : kDefaultByteGapMs);
    plan.framing = view.Completed(drive.OwnLineSettings());
    return plan;
}

void DriveBus::Broadcast(const SimFrame &request, const TtyLineView &view, Clock::time_point now)
{
    for (SimDrive &drive : m_drives) {
        if (Hears(drive, view) && !FindFault(drive.Faults(), FaultKind::Silent))
            drive.Answer(request, now);
    }
}

bool DriveBus::Hears(const SimDrive &drive, const TtyLineView &view)
{
    // A drive set to another speed or framing receives only garbage and stays quiet.
    return view.Matches(drive.OwnLineSettings());
}
