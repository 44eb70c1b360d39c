#pragma once

// The names of the text table's fixed numbers (TextTable.cpp). Code asks for a text by its name;
// the number is written here once because files, resources and the table share it. The command
// texts (32771.., 57600..) are asked for by their command's number (app/CommandIds.h), the print
// preview bar's by its buttons' numbers (view/ui/PrintPreviewWindow.h).
namespace TextId {

// Main window title and document type text.
inline constexpr int MainWindowTitle = 128;
inline constexpr int DocumentType = 129;

// Messages, message box captions and progress texts.
inline constexpr int SystemDataMissing = 2000;
inline constexpr int FileChanged = 2001;
inline constexpr int SaveQuestion = 2002;
inline constexpr int WrongFileFormat = 2003;
inline constexpr int OpenCaption = 2004;
inline constexpr int CannotOpenFile = 2005;
inline constexpr int HelpMissing = 2006;
inline constexpr int OutOfRange = 2008;
inline constexpr int CodeLabel = 2009;
inline constexpr int RangeLabel = 2010;
inline constexpr int ErrorCaption = 2011;
inline constexpr int CommCaption = 2012;
inline constexpr int CommError = 2014;
inline constexpr int CannotOpenPort = 2015;
// The drive's exception replies 51..55, in that order.
inline constexpr int FirstDriveException = 2016;
inline constexpr int ReadingParams = 2021;
inline constexpr int WritingParams = 2022;
inline constexpr int WrongHorsepower = 2023;
inline constexpr int WriteCaption = 2024;
inline constexpr int Reset50Hz = 2025;
inline constexpr int Reset60Hz = 2026;
inline constexpr int NotVersion12File = 2027;

// Monitor run state and direction.
inline constexpr int Running = 2030;
inline constexpr int Stopped = 2031;
inline constexpr int Forward = 2032;
inline constexpr int Reverse = 2033;

// Printout labels and headlines, the print preview caption. The five title labels 2060..2064
// follow the order of the print title's fields.
inline constexpr int TitleLabel = 2060;
inline constexpr int CompanyLabel = 2061;
inline constexpr int ProgrammerLabel = 2062;
inline constexpr int VersionLabel = 2063;
inline constexpr int DateLabel = 2064;
inline constexpr int PageLabel = 2065;
inline constexpr int RemarksLabel = 2066;
inline constexpr int ParameterList = 2067;
inline constexpr int DriveWithDefaults = 2068;
inline constexpr int FileWithFile = 2069;
inline constexpr int PrinterError = 2070;
inline constexpr int PrintPreview = 2071;
inline constexpr int FilesWithDefaults = 2072;

// Find and go-to dialog, and the print group message.
inline constexpr int FindTab = 2080;
inline constexpr int GoToTab = 2081;
inline constexpr int DirectionLabel = 2082;
inline constexpr int Up = 2083;
inline constexpr int Down = 2084;
inline constexpr int CodeTypeLabel = 2085;
inline constexpr int FindNotFound = 2086;
inline constexpr int GoToNotFound = 2087;
inline constexpr int NoPrintGroup = 2088;
inline constexpr int NoParamChosen = 2089;

// Status bar panes and the toolbar title.
inline constexpr int VersionPane = 2091;
inline constexpr int NotConnected = 2092;
inline constexpr int ConnectedPane = 2093;
inline constexpr int ModelPane = 2094;
inline constexpr int OfflineEdit = 2095;
inline constexpr int OnlineEdit = 2096;
inline constexpr int ToolBarTitle = 2097;

// Column headers of the parameter grids and printouts, and the station label.
inline constexpr int DescriptionColumn = 2100;
inline constexpr int CodeColumn = 2101;
inline constexpr int RangeColumn = 2102;
inline constexpr int DefaultColumn = 2103;
inline constexpr int SettingColumn = 2104;
inline constexpr int Station = 2105;

// Parameter names: FirstParamName + ParamId.
inline constexpr int FirstParamName = 2200;
// Model names: FirstModelName + model code 0..10.
inline constexpr int FirstModelName = 2400;
// The six labels of the model information text, "1.马力:" to "6.输出电压:".
inline constexpr int FirstRatingLabel = 2420;
// Input and output voltage texts of the models' ratings.
inline constexpr int Input100V = 2427;
inline constexpr int Input200V = 2428;
inline constexpr int Input380V = 2429;
inline constexpr int Output200V = 2430;
inline constexpr int Output380V = 2431;

// Framework texts: the application name (the caption of the program's own message boxes) and
// the idle status prompt.
inline constexpr int AppName = 57344;
inline constexpr int Ready = 57345;

} // namespace TextId
