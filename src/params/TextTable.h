#pragma once

#include <string>

// The program's string table: the texts that have a fixed number, looked up by it (the numbers
// are named in params/TextIds.h): 128.. the window title and document type, 2000.. messages,
// captions, progress, status, column and print texts, 2200 + ParamId parameter names, 2400..
// model names, ratings and voltages, 32771.. command texts, 57344.. framework texts. Unknown
// numbers give an empty text.
//
// Texts without a number of their own are not here; they live beside the code that shows them:
// - a dialog's or window's caption, labels, buttons and list entries: in that window's own file
//   under src/<feature>/ui (the link dialog's in comm/ui/LinkDialog.cpp, the monitor panels' in
//   monitor/ui/MonPanelViewLayout.cpp); the menu titles in app/ui/MenuLayout.cpp and the
//   communication log command, which has no number, in app/CommandCatalogue.cpp; the file
//   dialogs' captions and filters in app/ui/QtShellServices.cpp, app/ui/KestrinAppFiles.cpp and
//   compare/ui/CompareFilesDialog.cpp; a message box's "确定" in app/ui/QtPrompts.cpp;
// - the fixed drive dialogs 155, 261, 263, 265..268 (caption, text, buttons): comm/PromptTexts.cpp;
// - messages the table has no number for: the port already open (comm/LinkSequence.cpp), the
//   adapter removed or the device server gone (comm/DriveProtocol.cpp), the values out of range
//   before a write (comm/WriteSequence.cpp), the settings file not read or not written
//   (app/ui/KestrinApp.cpp), no drive found (app/ui/DriveCommands.cpp), the status bar's reports of
//   a write and of the online edit's station (app/StatusPanes.cpp), the form a value takes
//   (params/ValueCodec.cpp), why a file read by name was refused (document/RegularFile.cpp);
// - the traffic decoder's meanings of requests and replies: comm/TrafficMeaning.cpp; the
//   communication log's column headers and directions: comm/CommLogEntry.cpp;
// - the trend's series names and the CSV headers of a trend: monitor/TrendSeries.h,
//   monitor/TrendHistory.cpp;
// - the command line's own words: the monitor's columns, states and failures
//   (monitor/StationPoll.cpp); the rest of its Chinese output comes from this table and the files
//   above, and its usage and argument errors are English.
std::string Text(int id);

// True when the table holds a text under this number (an empty text counts).
bool HasText(int id);
