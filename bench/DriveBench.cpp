/*
 * Times whole reads and writes of one drive and sets each result beside its wire floor. The public
 * methods build the job, then hand one run of it as a lambda to Time, which repeats it and counts
 * the runs that return false. BlockReads in the shared AppState decides how values are read. The
 * methods that turn it on turn it off again afterwards, because WriteAll runs with whatever it
 * finds there.
 */
#include "DriveBench.h"

#include "WireFloor.h"

#include "comm/job/BlockWriter.h"
#include "comm/job/DriveReader.h"
#include "comm/job/JournalRecord.h"
#include "comm/job/WriteSequence.h"
#include "comm/job/WriteValueCheck.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "document/KestrinDoc.h"

#include "params/ParamCatalogue.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace {

constexpr int kStation = 1;

} // namespace

DriveBench::DriveBench(CDriveProtocol &protocol, Prompts &prompts, AppState &state, int baud)
    : m_protocol(protocol)
    , m_prompts(prompts)
    , m_state(state)
    , m_baud(baud)
{
    // Only the flag is set here and no port is opened, so the protocol must be open before the
    // first figure is taken.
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
    // Time names the rule after the end-of-frame rule alone, so the block figures replace that
    // name once it returns.
    figure.rule = "blocks";
    m_state.Settings.BlockReads = false;
    return figure;
}

ValueArray DriveBench::FactoryValues() const
{
    AppState documentState;
    // Model and frequency are set before OnNewDocument, which fills the values from this separate
    // state; m_state keeps its own model.
    documentState.CurrentModel = 0;
    documentState.Settings.Freq50HzFlag = true;
    CKestrinDoc doc(documentState);
    doc.OnNewDocument();
    return doc.Values;
}

BenchFigure DriveBench::WriteAll(bool ourRule, int runs)
{
    const ValueArray values = FactoryValues();
    CWriteSequence write(m_protocol, m_prompts, m_state);
    return Time("drive-write", ourRule, runs, [&] {
        const WriteOutcome outcome = write.WriteStations(values, {kStation}, ParamGroups{});
        return outcome.StationsWritten == 1 && !outcome.Failed;
    });
}

BenchFigure DriveBench::WriteInBlocks(bool blocks, bool verified, int runs)
{
    const ValueArray document = FactoryValues();
    std::map<int, std::uint16_t> values;
    // The document is indexed by row, the writer's map by parameter id, so each written row is
    // translated on the way.
    for (int row = 0; row < kParamRows; ++row) {
        if (IsWrittenParameter(IdOfIndex(row)))
            values[IdOfIndex(row)] = static_cast<std::uint16_t>(document[row]);
    }
    // Declared before the writer, which is given its address, so the record is destroyed after it.
    CJournalRecord record("qx725-bench");
    CBlockWriter writer(m_protocol, blocks, verified ? &record : nullptr);
    writer.SetReadBack(verified);
    const WriteStatus expected = verified ? WriteStatus::Confirmed : WriteStatus::Written;
    BenchFigure figure = Time("drive-write", true, runs, [&] {
        const std::vector<WriteResult> results = writer.Write(kStation, values);
        // The count is compared too: all_of alone would pass an empty or shortened result list.
        return results.size() == values.size()
               && std::all_of(results.begin(), results.end(),
                              [expected](const WriteResult &r) { return r.outcome == expected; });
    });
    figure.rule = verified ? "verified" : blocks ? "blocks" : "one-by-one";
    return figure;
}

BenchFigure DriveBench::WriteUnchanged(int runs)
{
    const ValueArray values = FactoryValues();
    m_state.Settings.BlockReads = true;
    CWriteSequence write(m_protocol, m_prompts, m_state);
    // Not timed: the drive holds the document's values from here on.
    write.WriteStations(values, {kStation}, ParamGroups{});
    // Turned on only after the first write, which has to send everything whatever the drive held
    // before.
    write.OnlyDifferences = true;
    BenchFigure figure = Time("drive-write", true, runs, [&] {
        const WriteOutcome outcome = write.WriteStations(values, {kStation}, ParamGroups{});
        return outcome.StationsWritten == 1 && !outcome.Failed && outcome.ParametersSent == 0;
    });
    figure.rule = "unchanged";
    m_state.Settings.BlockReads = false;
    return figure;
}

// Runs the job `runs` times under the chosen end-of-frame rule and returns the mean time of one
// run with its floor. A failed run is counted and its time stays in the mean, so a figure with
// failures is no fair measure. `runs` must be above zero, as it divides the total: 5 runs in 10 s
// give 2 s.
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
    // Restarted right before the clock, so the warm-up read does not count towards the floor.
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
