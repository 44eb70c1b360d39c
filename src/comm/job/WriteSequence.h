#pragma once

#include "comm/job/JournalRecord.h"
#include "comm/job/ParamGroups.h"
#include "comm/job/StationList.h"
#include "comm/protocol/Framing.h"
#include "document/FileLayout.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class CDriveProtocol;
class CKestrinDoc;
class Prompts;
struct AppState;

// What the write dialog chooses.
struct WriteChoice
{
    StationChoice Stations;
    ParamGroups Groups;
    bool OnlyDifferences = false; // "只写不同的参数"
};

// How a write ended, for the command line's exit code.
struct WriteOutcome
{
    int StationsWritten = 0;    // written in full
    bool Failed = false;        // a station was left out or partly written, or nothing was sent
    bool ValuesRefused = false; // the document holds a value its parameter cannot take
    // Over every station whose model matched: the parameters to send (with only the
    // differences, those that differed), and those left out because the drive already held
    // the document's value.
    int ParametersSent = 0;
    int ParametersUnchanged = 0;
    // The parameters outside their range, one line each (WriteValueCheck::ListText); empty
    // when every value lies within its range.
    std::string OutOfRange;
};

// What the write does with values outside their catalogue range.
enum class OutOfRangeRule {
    Ask,    // lists them in one box and asks whether to write the others
    Skip,   // writes the others
    Refuse, // writes nothing
};

// The write command: a document's parameter set to one station, a list or all drives. Before
// each station the drive's model is read and compared with the document's F00; F01..F51 and
// C00..C47 are written in that order (never the model, the factory reset or a read-only
// parameter). After a time-out or an exception on one station of several the user chooses to
// go on with the next; a damaged reply always ends the command.
class CWriteSequence
{
public:
    // Shows the write dialog on `choice`; false on Cancel.
    using WriteDialog = std::function<bool(WriteChoice &choice)>;

    CWriteSequence(CDriveProtocol &protocol, Prompts &prompts, AppState &state);

    // Nothing for a compare document; dialog 263 when no drive is connected. (During a scan the
    // command is held back before it comes here.)
    WriteOutcome OnWritePara(const CKestrinDoc &doc, const WriteDialog &showDialog);
    // The loop over the stations, for the dialog's choice or the command line's.
    WriteOutcome WriteStations(const ValueArray &values, const std::vector<int> &stations,
                               ParamGroups groups);

    OutOfRangeRule OutOfRange = OutOfRangeRule::Ask;
    // Each station's values are read first (after the model check) and only those that differ
    // from the document's are written and go on record; a drive that already holds them all
    // gets no write request. The dialog shows this and may change it.
    bool OnlyDifferences = false;

    // Redraw the status bar's station and version panes as the loop moves on.
    std::function<void()> RefreshStationPane;
    std::function<void()> RefreshVersionPane;

private:
    enum class Step { Go, NextStation, End };

    struct Target
    {
        int station = 0;
        bool alone = false;
        bool lastOrAlone = false;
    };

    struct Sending
    {
        const ValueArray &values;
        ParamGroups groups;
        std::set<int> skipped;
    };

    bool ValuesFit(const ValueArray &values, ParamGroups groups, WriteOutcome &outcome,
                   std::set<int> &skipped);
    Step WriteStation(const Target &target, const Sending &sending, WriteOutcome &outcome);
    // Leaves out of `values` those the drive already holds; their values before (all of them)
    // go to `held`. ReplyOk, or the read that failed.
    TransactResult KeepDifferences(int station, std::map<int, std::uint16_t> &values,
                                   std::map<int, std::uint16_t> &held);
    Step CheckDrive(const Target &target, int documentModel);
    // The values the station gets: the groups chosen, without the parameters never written
    // and those left out for their range.
    static std::map<int, std::uint16_t> ValuesToSend(const Sending &sending);
    Step AfterFailure(const Target &target, TransactResult result, const char *reply);
    Step AskNextStation(const Target &target, int dialogId);

    CDriveProtocol &m_protocol;
    Prompts &m_prompts;
    AppState &m_state;
    // Every value written is on record before it goes out: no journal, no write.
    CJournalRecord m_record{""};
};
