#include "DriveBench.h"

#include "WireFloor.h"

#include "comm/job/DriveReader.h"
#include "comm/job/WriteSequence.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "document/KestrinDoc.h"

#include <chrono>

namespace {

constexpr int kStation = 1;

} // namespace

DriveBench::DriveBench(CDriveProtocol &protocol, Prompts &prompts, AppState &state, int baud)
    : m_protocol(protocol)
    , m_prompts(prompts)
    , m_state(state)
    , m_baud(baud)
{
    m_state.Connected = true;
}

BenchFigure DriveBench::ReadAll(bool ourRule, int runs)
{
    CDriveReader reader(m_protocol, m_prompts, m_state);
    m_state.Settings.BlockReads = false;
    return Time("drive-read", ourRule, runs,
                [&] { return reader.ReadDriveParameters(kStation, true, true, m_values); });
}

BenchFigure DriveBench::ReadInBlocks(int runs)
{
    CDriveReader reader(m_protocol, m_prompts, m_state);
    m_state.Settings.BlockReads = true;
    BenchFigure figure = Time("drive-read", true, runs, [&] {
        return reader.ReadDriveParameters(kStation, true, true, m_values);
    });
    figure.rule = "blocks";
    m_state.Settings.BlockReads = false;
    return figure;
}

BenchFigure DriveBench::WriteAll(bool ourRule, int runs)
{
    // The factory settings of the drive's own model, so the model check passes.
    AppState documentState;
    documentState.CurrentModel = 0;
    documentState.Settings.Freq50HzFlag = true;
    CKestrinDoc doc(documentState);
    doc.OnNewDocument();
    CWriteSequence write(m_protocol, m_prompts, m_state);
    return Time("drive-write", ourRule, runs, [&] {
        const WriteOutcome outcome = write.WriteStations(doc.Values, {kStation}, ParamGroups{});
        return outcome.StationsWritten == 1 && !outcome.Failed;
    });
}

template<typename Run>
BenchFigure DriveBench::Time(const char *name, bool ourRule, int runs, Run run)
{
    using Clock = std::chrono::steady_clock;
    m_protocol.SetFastFrameEnd(ourRule);
    WireFloor floor(m_protocol, m_baud);
    // Not timed: after a change of rule the first exchange may meet input left from before.
    std::uint16_t version = 0;
    m_protocol.ReadRegister(kStation, DriveRegister::Version, &version);
    BenchFigure figure;
    figure.figure = name;
    figure.rule = BenchFigure::RuleName(ourRule);
    figure.baud = m_baud;
    floor.Restart();
    const Clock::time_point start = Clock::now();
    for (int n = 0; n < runs; ++n) {
        if (!run())
            ++figure.failures;
    }
    figure.measuredSeconds = std::chrono::duration<double>(Clock::now() - start).count() / runs;
    figure.TakeFloor(floor, runs);
    return figure;
}
