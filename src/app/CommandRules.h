#pragma once

#include "document/AppState.h"

#include <functional>
#include <string>

struct CommandState
{
    bool enabled = false;
    bool checked = false;
    // For a drive command held back by the line or the link: what the user waits for or does
    // first, for its tooltip and the status bar; empty otherwise.
    std::string why;

    bool operator==(const CommandState &) const = default;
};

// What the rules need to know besides the application state.
struct CommandContext
{
    bool documentOpen = false; // a document exists
    bool viewOpen = false;     // and is shown in its window
    int compareMode = 0;       // of that document
    bool previewing = false;   // its view shows the print preview
    bool toolBarVisible = true;
    bool statusBarVisible = true;
    int recentFileCount = 0;
    // The line runs or has queued a transfer (CLineJobs::TransferBusy): a scan, a search, the
    // monitor's probe or the line window's work.
    bool transferBusy = false;
    // The commands the program carries out. A command without a handler stays disabled
    // whatever its rule says, so a feature that is not there cannot be started.
    std::function<bool(int id)> carriesOut;
};

// The one place that decides which commands are enabled and which carry a check mark. The
// drive commands are disabled while the line is held by a transfer or an operation whose
// dialogs and results they would get in the way of, and say why.
CommandState CommandRule(int id, const AppState &app, const CommandContext &context);
