#include "DriveBench.h"

#include "comm/BlockPlan.h"
#include "comm/DriveProtocol.h"
#include "comm/DriveReader.h"
#include "comm/RegisterMap.h"
#include "comm/WriteSequence.h"
#include "document/AppState.h"
#include "document/KestrinDoc.h"

#include <chrono>

namespace {

constexpr int kStation = 1;
constexpr int kBitsPerCharacter = 10; // 8N1

constexpr int kReadRequest = 17;
constexpr int kReadReply = 15; // one register
constexpr int kWriteRequest = 23;
constexpr int kWriteReply = 17;
constexpr int kIdentityReads = 2; // version and model
constexpr int kParameterReads = 111;
constexpr int kParameterWrites = 99;

double WireSeconds(int characters, int baud)
{
    return static_cast<double>(characters) * kBitsPerCharacter / baud;
}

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
    const int transactions = kIdentityReads + kParameterReads;
    const double wire = WireSeconds(transactions * (kReadRequest + kReadReply), m_baud);
    CDriveReader reader(m_protocol, m_prompts, m_state);
    m_state.Settings.BlockReads = false;
    return Time("drive-read", ourRule, runs, transactions, wire,
                [&] { return reader.ReadDriveParameters(kStation, true, true); });
}

BenchFigure DriveBench::ReadInBlocks(int runs)
{
    std::vector<std::uint16_t> registers;
    registers.reserve(kParamRows);
    for (int row = 0; row < kParamRows; ++row)
        registers.push_back(RegisterOf(IdOfIndex(row)));
    const std::vector<RegisterBlock> blocks = PlanBlocks(registers, CDriveProtocol::kMaxBlock);
    int characters = kIdentityReads * (kReadRequest + kReadReply);
    for (const RegisterBlock &block : blocks)
        characters += kReadRequest + 11 + 4 * block.count;
    CDriveReader reader(m_protocol, m_prompts, m_state);
    m_state.Settings.BlockReads = true;
    BenchFigure figure
        = Time("drive-read", true, runs, kIdentityReads + static_cast<int>(blocks.size()),
               WireSeconds(characters, m_baud),
               [&] { return reader.ReadDriveParameters(kStation, true, true); });
    figure.rule = "blocks";
    m_state.Settings.BlockReads = false;
    return figure;
}

BenchFigure DriveBench::WriteAll(bool ourRule, int runs)
{
    const int transactions = kIdentityReads + kParameterWrites;
    const double wire = WireSeconds(kIdentityReads * (kReadRequest + kReadReply)
                                        + kParameterWrites * (kWriteRequest + kWriteReply),
                                    m_baud);
    // The factory settings of the drive's own model, so the model check passes.
    AppState documentState;
    documentState.CurrentModel = 0;
    documentState.Settings.Freq50HzFlag = true;
    CKestrinDoc doc(documentState);
    doc.OnNewDocument();
    CWriteSequence write(m_protocol, m_prompts, m_state);
    return Time("drive-write", ourRule, runs, transactions, wire, [&] {
        const WriteOutcome outcome = write.WriteStations(doc.Values, {kStation}, ParamGroups{});
        return outcome.StationsWritten == 1 && !outcome.Failed;
    });
}

template<typename Run>
BenchFigure DriveBench::Time(const char *name, bool ourRule, int runs, int transactions,
                             double wireSeconds, Run run)
{
    using Clock = std::chrono::steady_clock;
    m_protocol.SetFastFrameEnd(ourRule);
    // Not timed: after a change of rule the first exchange may meet input left from before.
    std::uint16_t version = 0;
    m_protocol.ReadRegister(kStation, DriveRegister::Version, &version);
    BenchFigure figure;
    figure.figure = name;
    figure.rule = BenchFigure::RuleName(ourRule);
    figure.baud = m_baud;
    figure.transactions = transactions;
    figure.wireSeconds = wireSeconds;
    const Clock::time_point start = Clock::now();
    for (int n = 0; n < runs; ++n) {
        if (!run())
            ++figure.failures;
    }
    figure.measuredSeconds = std::chrono::duration<double>(Clock::now() - start).count() / runs;
    return figure;
}
