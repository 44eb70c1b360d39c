#pragma once

#include "comm/job/LineSearch.h"
#include "document/FileLayout.h"

#include <string>
#include <vector>

// What became of one station in a backup, a verify or a restore.
enum class StationState {
    Saved,        // backup: read and in the folder
    Same,         // verify: every parameter a restore would write, and the model, agree
    Differs,      // verify: some of those parameters differ
    ModelDiffers, // verify and restore: the drive is another model than its file
    NoAnswer,     // the drive did not answer
    NotInFolder,  // verify: a drive on the line that the folder has no file for
    Written,      // restore: the file's parameters are in the drive
    Failed,       // the work on it failed; `reason` says how
    NotDone,      // the work stopped (cancel or --on-error abort) before this station
};

// One differing parameter: the drive's raw value and the folder's, and what the journal knows
// of the last write of it (ChangeNotes).
struct ParamDifference
{
    int id = 0;
    int driveValue = 0;
    int folderValue = 0;
    std::string note;
};

struct StationOutcome
{
    int station = 0;
    StationState state = StationState::NotDone;
    std::string reason; // the message the failure drew, on one line
    int model = -1;     // the drive's, when it was read
    int version = -1;
    int folderModel = -1; // the file's F00 (verify, restore)
    std::string title;
    std::vector<ParamDifference> differences;
    ValueArray driveValues{}; // verify: what the drive holds, for the compare document
};

struct LineOutcome
{
    std::vector<StationOutcome> stations; // ascending by station
    SearchReport search;
    bool searched = false;
    bool cancelled = false;
    std::string error; // the folder could not be read or written; nothing else was done
    // The link that went away while the work went on, as the user is told of it; the work
    // stopped there, and a backup left the folder it would have replaced as it was.
    std::string lost;

    // The work reached every station it set out to reach: no error, no cancel, no lost link,
    // and a search that settled which stations are there.
    bool Finished() const;
    bool AllSame() const;
    bool AnyFailure() const;
};

// "完成", or "未完成: " and why, as the line window and the command line end the work.
std::string FinishText(const LineOutcome &outcome);

// What the user is told of a search that could not settle which stations are there.
std::string UnsettledText(const SearchReport &report);

// What the user is told of a link that went away: the serial server or the port, by its name.
std::string LostLinkText(const std::string &device);

// "相同", "3 个参数不同", "机型不同", "无应答", "不在文件夹中", ... as the line window shows them.
std::string StateText(const StationOutcome &outcome);
