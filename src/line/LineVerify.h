#pragma once

#include "comm/job/LineSearch.h"
#include "line/LineOutcome.h"

#include <string>
#include <vector>

class CLineSession;
struct LineFolder;

struct VerifyRequest
{
    std::string folder;
    std::vector<int> searchStations; // where to look for drives the folder has no file for
    SearchSettings search;
};

// Compares a line with its folder: each station of the folder is read and compared on the
// model (F00) and on the parameters a restore would write (F01..F51, C00..C47); the rest of
// the line is searched for drives the folder does not know. Each differing parameter is told
// with the journal's last write of it.
class CLineVerify
{
public:
    explicit CLineVerify(CLineSession &session);

    // `error` is set when the folder cannot be read; nothing is sent then.
    LineOutcome Run(const VerifyRequest &request);
    // The same on a folder already read.
    LineOutcome Run(const LineFolder &folder, const VerifyRequest &request);

private:
    StationOutcome VerifyStation(int station, const LineFolder &folder);
    // Names the last write on record of every differing parameter.
    void NoteChanges(std::vector<StationOutcome> &stations);

    CLineSession &m_session;
};
