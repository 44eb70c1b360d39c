#pragma once

#include "journal/ui/HistoryWindow.h"

class CDriveCommands;
class CMainFrame;
struct CommandParts;

// 操作 > 修改记录: opens the history window, once, on the journal through `hooks` (the query and
// the undo). The open line it filters by and undoes on is the program's: the link's port while
// the state says connected, unless `hooks` brings its own. Without hooks of its own the window
// reads the user's journal (JournalPath) on the window's thread, a file and never the port, and
// its undo is a job on `drive`'s line that takes each row back (UndoWrite) and says how each
// went in one box.
CHistoryWindow *InstallHistoryCommands(const CommandParts &parts, CMainFrame &frame,
                                       CDriveCommands &drive, HistoryWindowHooks hooks);
