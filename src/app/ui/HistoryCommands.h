#pragma once

#include "journal/ui/HistoryWindow.h"

class CMainFrame;
struct CommandParts;

// 操作 > 修改记录: opens the history window, once, on the journal through `hooks` (the query and
// the undo). The open line it filters by and undoes on is the program's: the link's port while
// the state says connected, unless `hooks` brings its own.
CHistoryWindow *InstallHistoryCommands(const CommandParts &parts, CMainFrame &frame,
                                       HistoryWindowHooks hooks);
