#pragma once

#include "view/ui/TitleCommands.h"

class CKestrinApp;
class ShellServices;

// The three compare commands. Each asks for its inputs in its dialog, closes the open document
// (after the save prompt), fills the seed and makes the compare document, which starts
// modified. OperationActive is held for the whole command.
class CCompareCommands
{
public:
    // `run` shows a dialog and gives how it ended; modal when empty. Tests drive the dialog.
    CCompareCommands(CKestrinApp &app, ShellServices &shell, DialogRunner run = {});

    void OnCompareDriveWithDef(); // 32775
    void OnCompareFileWithFile(); // 32776
    void OnCompareFilesWithDef(); // 32777

private:
    int Run(QDialog &dialog) const;

    CKestrinApp &m_app;
    ShellServices &m_shell;
    DialogRunner m_run;
};

// Gives the main window's compare commands their handlers.
void InstallCompareCommands(CKestrinApp &app, ShellServices &shell, DialogRunner run = {});
