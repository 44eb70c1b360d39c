#pragma once

#include <functional>

class DocumentHost;
class Prompts;
class ShellServices;
struct AppState;

// What every command object of the main window works with, handed to it when it is made: the
// window's copy of the application state, the boxes, the shell's dialogs and the open document.
// The main frame and the drive commands are handed beside it to those that need them.
struct CommandParts
{
    AppState &state;
    Prompts &prompts;
    ShellServices &shell;
    DocumentHost &documents;
    // The command states and the status panes are refreshed after a change of the state made
    // outside a command of the main window.
    std::function<void()> stateChanged;
};
