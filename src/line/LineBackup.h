#pragma once

#include "comm/job/LineSearch.h"
#include "line/LineManifest.h"
#include "line/LineOutcome.h"

#include <map>
#include <string>
#include <vector>

class CLineSession;

struct BackupRequest
{
    std::string folder;
    std::vector<int> stations; // read these; empty: search `searchStations` first
    std::vector<int> searchStations;
    SearchSettings search;
    ManifestLine line;                 // recorded in the manifest
    std::map<int, std::string> titles; // station titles to put into the files
};

// Backs a line up into a folder: each drive found (or given) is read into its own parameter
// file, S007.qx7, with its station title, and line.json lists them with the drives that could
// not be read. The files go to a temporary folder beside the target and the whole folder is
// moved into place at the end, so a cancelled or failed backup leaves no folder that looks
// like a line (and an earlier backup under that name stays as it was); a backup that did not
// reach every station it set out to reach (cancelled, its link lost) replaces nothing. An
// existing target is replaced only when it is a line folder itself or empty, in one step; a
// symbolic link to a folder stays a link and its folder gets the backup.
class CLineBackup
{
public:
    explicit CLineBackup(CLineSession &session);

    LineOutcome Run(const BackupRequest &request);

    // Why a backup may not go to `folder` (something there that is not a line folder, a
    // symbolic link to nowhere); empty when it may.
    static std::string CheckTarget(const std::string &folder);

    // The titles a folder's manifest keeps, for a backup made over it; empty when there is none.
    static std::map<int, std::string> TitlesOf(const std::string &folder);

private:
    StationOutcome BackUpStation(int station, const BackupRequest &request, const std::string &into,
                                 LineManifest &manifest);

    CLineSession &m_session;
};

// Now, as the manifest writes it.
std::string UtcTimestamp();
