#pragma once

#include "document/AppState.h"

#include <functional>

struct CommandState
{
    bool enabled = false;
    bool checked = false;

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
    // The commands the program carries out. A command without a handler stays disabled
    // whatever its rule says, so a feature that is not there cannot be started.
    std::function<bool(int id)> carriesOut;
};

// The one place that decides which commands are enabled and which carry a check mark. The
// drive commands are disabled while another transfer can be under way; that is what keeps the
// single-threaded drive traffic from overlapping.
CommandState CommandRule(int id, const AppState &app, const CommandContext &context);
