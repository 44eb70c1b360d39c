#pragma once

#include "comm/job/JournalWriter.h"
#include "publish/PublishPayloads.h"

#include <functional>
#include <string>

class CDriveProtocol;
struct AppState;

// A set request from the broker for one station: every value is checked as qx725ctl set
// checks it (CheckSettingText; the factory reset is never taken from a broker), and only when
// all pass are they written, on record in the journal for the program and the client named
// by `writer`. The write runs on the line's owner through `runOnLine`.
class SetHandler
{
public:
    using RunOnLine = std::function<void(const std::function<void()> &)>;

    SetHandler(CDriveProtocol &protocol, AppState &state, RunOnLine runOnLine,
               JournalWriter writer);

    // The answer for PREFIX/LINE/SSS/set/result; `changed` when a value reached the drive.
    SetAnswer Handle(int station, const std::string &payload, bool &changed);

private:
    CDriveProtocol &m_protocol;
    AppState &m_state;
    RunOnLine m_runOnLine;
    JournalWriter m_writer;
};
