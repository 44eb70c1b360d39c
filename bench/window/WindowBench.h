#pragma once

#include <string>
#include <vector>

// How long the desktop program's window stops answering while its commands work on a line: for
// each case, the longest time the window's event loop was held ("window-hold CASE held_ms=...
// took_ms=..."), measured by a 5 ms timer on the window's thread while the command runs from the
// program's own menu commands, to the end of its line work. The window should answer within
// kGoalMs at every moment, whatever the line does.
//   read-silent      a read of a drive that went silent after the link (three attempts)
//   connect-silent   a connect that finds nobody among three silent stations
//   connect-mute     a connect to a TCP server that takes the connection and never answers
//   slow-server      a connect and a read through a TCP server that answers each request late
//   line-backup-30   the line window's backup of a line of thirty drives
//   monitor-5        the monitor started on five drives and two seconds of its polls
struct HoldFigure
{
    std::string name;
    long long heldMs = 0;
    long long tookMs = 0;
    std::string failure; // what went wrong in the case; empty when it ran as it should

    std::string Line() const;
};

class WindowBench
{
public:
    static constexpr long long kGoalMs = 50;
    static constexpr int kSlowReplyMs = 300;

    std::vector<HoldFigure> Run();

    static HoldFigure ReadSilentDrive();
    static HoldFigure ConnectSilentStations();
    static HoldFigure ConnectMuteServer();
    static HoldFigure SlowServer();
    static HoldFigure LineBackup();
    static HoldFigure Monitor();
};
