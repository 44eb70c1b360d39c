#pragma once

#include "document/FileLayout.h"
#include "view/PrintChoice.h"

#include <array>
#include <functional>
#include <string>

struct AppSettings;
struct AppState;
class CKestrinDoc;
class Prompts;
class QWidget;
class ShellServices;

// The two commands that edit the document's free texts: the print title with the print
// settings, and the station titles. Each sets OperationActive while its dialog is open and
// changes the document only on OK, setting its modified flag only when a text really changed.

// Print title and settings. True when the dialog was accepted.
bool RunPrintTitleCommand(CKestrinDoc &doc, AppState &app, Prompts &prompts, ShellServices &shell,
                          QWidget *parent);

// Station titles. After OK, `refreshTitles` lets the open monitor window show the new titles.
bool RunStationTitleCommand(CKestrinDoc &doc, AppState &app, ShellServices &shell, QWidget *parent,
                            const std::function<void()> &refreshTitles);

// What OK of the print title dialog changes.
void ApplyPrintTitle(CKestrinDoc &doc, AppSettings &settings,
                     const std::array<std::string, kPrintTitleCount> &texts,
                     const PrintChoice &choice);
// What OK of the station title dialog changes.
void ApplyStationTitles(CKestrinDoc &doc,
                        const std::array<std::string, kStationTitleCount> &titles);
