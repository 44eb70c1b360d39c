#pragma once

#include "document/AppState.h"
#include "document/DocumentFile.h"
#include "document/FileMessage.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The outcome of a save; `Error` says what went wrong in words the user can act on.
struct SaveResult
{
    bool Ok = false;
    std::string Error;
};

// The one kind of document: the parameter set of one drive model (compare mode 0) or the
// result of a comparison with up to three value columns (modes 1..3). Its data is plain; the
// grid and the title dialogs change the members directly and set the modified flag.
//
// A document is built from the application state it is given: the constructor takes the
// current model, frequency and connection, `OnNewDocument` the seed. Opening a file writes the
// seed's compare mode, the current model and the frequency setting back.
class CKestrinDoc
{
public:
    explicit CKestrinDoc(AppState &app);

    void Clear();
    void FillLimits();
    void OnNewDocument();
    void RefillFromDrive();

    // On failure the old file, the name, `Untitled` and the modified flag are all as they were.
    SaveResult SaveTo(const std::string &path);
    // On failure the document is unchanged; the caller shows the message and discards it.
    FileMessage OnOpenDocument(const std::string &path);

    // The fields a file of this document holds.
    DocumentFileData FileData() const;
    // The bytes of its file: the texts nobody edited since they were read from a file are
    // written back as the bytes they had. Nothing, with `error` set, when a text cannot be
    // stored.
    std::optional<std::string> FileBytes(std::string *error) const;

    const std::string &GetTitle() const { return m_title; }
    void SetTitle(const std::string &title) { m_title = title; }
    const std::string &GetPathName() const { return m_pathName; }
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // Set by the desktop program; the core calls them and knows no window.
    // The single-drive monitor shows the station title of its drive in its caption and must
    // rebuild it whenever the titles may have changed (Clear, open).
    std::function<void()> RefreshMonitorCaption;
    // A saved file joins the recent-file list that the shell keeps.
    std::function<void(const std::string &path)> AddToRecentFileList;
    // The parameter view redraws its default and value columns after a refill from a drive.
    std::function<void()> RefreshParameterView;

    ValueArray Values{};
    ValueArray Values2{};
    ValueArray Values3{};
    ValueArray Defaults{};
    ValueArray MinById{};
    ValueArray MaxById{};
    ValueArray WidthById{};
    RowFlagArray RowFlags{};
    std::array<std::string, kStationTitleCount> StationTitles;
    std::array<std::string, kPrintTitleCount> PrintTitleTexts;
    int Model = 0;
    bool Freq50Hz = false;
    int CompareMode = 0;
    std::array<int, kColumnCount> ColumnShown{};
    std::array<std::string, kColumnCount> ColumnTitle;
    bool MadeOnline = false;
    bool Untitled = false;

private:
    void ComputeDefaults();
    void TakeDriveValues(const DocumentSeed &seed);
    void MarkDifferingRows(const DocumentSeed &seed);
    void StoreFileData(const DocumentFileData &data);
    void BecomeFile(const std::string &path);

    AppState &m_app;
    // What the texts were read from. Compared with the texts at each save, so a text changed
    // or cleared since is written from its text and nothing here needs clearing.
    FileTextBytes m_textBytes;
    std::string m_title;
    std::string m_pathName;
    bool m_modified = false;
};
