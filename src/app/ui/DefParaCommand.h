#pragma once

class CDriveCommands;
class CMainFrame;
struct CommandParts;

// The custom parameter command of the document's view: the custom parameter dialog over the
// open parameter document, with OperationActive set while it is open. A setting committed
// there goes on to the view, which writes it online to the dialog's station or, offline, shows
// it in its own grid. The list the dialog ends with becomes the application's setting.
// The dialog and the add/remove dialog it opens run through the shell services of `parts`.
void InstallDefParaCommand(const CommandParts &parts, CMainFrame &frame, CDriveCommands &drive);
