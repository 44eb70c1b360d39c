#pragma once

class CKestrinApp;
class ShellServices;

// The three compare commands. Each asks for its inputs in its dialog, closes the open document
// (after the save prompt), fills the seed and makes the compare document, which starts
// modified. OperationActive is held for the whole command.
class CCompareCommands
{
public:
    // The dialogs run through the application's shell services.
    explicit CCompareCommands(CKestrinApp &app);

    void OnCompareDriveWithDef(); // 32775
    void OnCompareFileWithFile(); // 32776
    void OnCompareFilesWithDef(); // 32777

private:
    CKestrinApp &m_app;
    ShellServices &m_shell;
};

// Gives the main window's compare commands their handlers.
void InstallCompareCommands(CKestrinApp &app);
