#pragma once

#include "TransactionBench.h"

#include "document/FileLayout.h"

class CDriveProtocol;
class Prompts;
class SimulatedLine;
struct AppState;

// Times whole drive sequences against the simulated line, drive at station 1 (model 0, 50 Hz):
// the read of both groups and the write of one station, as the read and write commands run
// them. The line speed is whatever TransactionBench::SetSpeed set last.
class DriveBench
{
public:
    DriveBench(CDriveProtocol &protocol, Prompts &prompts, AppState &state, int baud);

    // ReadDriveParameters of both groups one register a request: version, model and 111
    // parameters.
    BenchFigure ReadAll(bool ourRule, int runs);
    // The same read in blocks of registers, with our end-of-frame rule: version, model and
    // the blocks of a drive that takes 17 registers a request.
    BenchFigure ReadInBlocks(int runs);
    // One station alone: version, model and the 99 parameter writes.
    BenchFigure WriteAll(bool ourRule, int runs);
    // The same 99 parameters through the block writer with our end-of-frame rule: without a
    // record in blocks ("blocks") or one by one ("one-by-one"); or as a write on record goes
    // ("verified"): the values before read in blocks, each block put in the journal before it
    // is sent, the values read back in blocks and their outcomes put in the journal.
    BenchFigure WriteInBlocks(bool blocks, bool verified, int runs);
    // The write command with only the differences, in blocks, to a drive that already holds
    // every value: version, model and the blocks read to compare, nothing written
    // ("unchanged").
    BenchFigure WriteUnchanged(int runs);

private:
    template<typename Run>
    BenchFigure Time(const char *name, bool ourRule, int runs, Run run);

    CDriveProtocol &m_protocol;
    Prompts &m_prompts;
    AppState &m_state;
    int m_baud;
    ValueArray m_values{}; // what the reads bring back
    // The factory settings of the drive's own model, so the model check passes.
    ValueArray FactoryValues() const;
};
