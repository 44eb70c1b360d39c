#pragma once

// The fixed numbers of the desktop program's commands. Menu texts are the texts of the same
// number; the numbers also name the actions, so the command rules and the tests can find them.
namespace CommandId {
// File
inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int FileClose = 57602;
inline constexpr int FileSave = 57603;
inline constexpr int FileSaveAs = 57604;
inline constexpr int FilePrint = 57607;
inline constexpr int FilePrintPreview = 57609;
inline constexpr int RecentFirst = 57616; // also the grayed placeholder "最近文档"
inline constexpr int RecentLast = 57619;
inline constexpr int AppExit = 57665;
// Compare
inline constexpr int CompareDrive = 32775;
inline constexpr int CompareFiles = 32776;
inline constexpr int CompareMulti = 32777;
// Print title, edit menu
inline constexpr int PrintTitle = 32778;
inline constexpr int StationTitles = 32784;
inline constexpr int Find = 57636;
inline constexpr int GoTo = 32786;
inline constexpr int CustomParams = 32787;
// Operation
inline constexpr int Connect = 32779;
inline constexpr int Read = 32780;
inline constexpr int Monitor = 32782;
inline constexpr int OnlineEdit = 32783;
inline constexpr int Write = 32796;
inline constexpr int LineWork = 32811;  // the line window: backup, verify, restore of a line
inline constexpr int History = 32812;   // the journal of parameter writes, with undo
inline constexpr int ShareLine = 32813; // the connected line served to Modbus TCP clients
// View
inline constexpr int ViewToolBar = 59392;
inline constexpr int ViewStatusBar = 59393;
inline constexpr int ViewCommLog = 32810; // the communication log window
// Help
inline constexpr int HelpTopics = 32771;
inline constexpr int About = 57664;
// Keys of the accelerator table that no menu shows: pane switching and the editing keys that
// the cell editor answers.
inline constexpr int NextPane = 57680;
inline constexpr int PrevPane = 57681;
inline constexpr int EditCopy = 57634;
inline constexpr int EditCut = 57635;
inline constexpr int EditPaste = 57637;
inline constexpr int EditUndo = 57643;
} // namespace CommandId
