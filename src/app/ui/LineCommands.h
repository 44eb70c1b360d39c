#pragma once

class CDriveCommands;
class CLineWindow;
class CMainFrame;
struct CommandParts;

// 操作 > 整线: opens the line window on the program's port, once, and lets a differing station
// of a verify open as a compare document of the drive with its file.
CLineWindow *InstallLineCommands(const CommandParts &parts, CMainFrame &frame,
                                 CDriveCommands &drive);
