#pragma once

#include "app/ui/CommandParts.h"

#include <string>

class CDriveCommands;
class CKestrinDoc;
class CMainFrame;
class ShellServices;

// The three compare commands. Each asks for its inputs in its dialog, closes the open document
// (after the save prompt), fills the seed and makes the compare document, which starts
// modified. OperationActive is held for the whole command. A drive compare's differing rows
// name the last write of theirs on record (ChangeNotes).
class CCompareCommands
{
public:
    // The dialogs run through the shell services over `frame`; the drive's values are read on
    // `drive`'s line.
    CCompareCommands(const CommandParts &parts, CMainFrame &frame, CDriveCommands &drive);

    void OnCompareDriveWithDef(); // 32775
    void OnCompareFileWithFile(); // 32776
    void OnCompareFilesWithDef(); // 32777

private:
    // Each differing row of a drive compare tells, when the pointer rests on it, the last
    // write of that parameter on record.
    void ShowChanges(const CKestrinDoc &doc, const std::string &port, int station);

    CommandParts m_parts;
    CMainFrame &m_frame;
    CDriveCommands &m_drive;
    ShellServices &m_shell;
};

// Gives the main window's compare commands their handlers.
void InstallCompareCommands(const CommandParts &parts, CMainFrame &frame, CDriveCommands &drive);
