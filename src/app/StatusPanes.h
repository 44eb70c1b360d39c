#pragma once

#include "document/AppState.h"

#include <string>

// The four information panes after the message pane of the status bar.
namespace StatusPane {
inline constexpr int Message = 0;
inline constexpr int Version = 1;
inline constexpr int Station = 2;
inline constexpr int Model = 3;
inline constexpr int EditMode = 4;
inline constexpr int Count = 5;
} // namespace StatusPane

// The text of an information pane. The model pane names the current model while connected or
// while a document is open (whose model it then is); pass documentOpen false for the panes a
// command refreshes in its middle, which name the model only while connected.
std::string StatusPaneText(int pane, const AppState &app, bool documentOpen);

// The message pane after an online write of one setting ("站号 007: F07 = 55.00") and after a
// whole write ("已写入 3 个站").
std::string StationWrittenMessage(int station, const std::string &code, const std::string &value);
std::string StationsWrittenMessage(int stations);
