#include "document/KestrinDoc.h"

#include "document/AtomicFile.h"
#include "params/DriveModels.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

// The name the framework gives a document that has no file yet, on a Chinese system.
constexpr const char *kUntitledTitle = "无标题";

std::string FullPath(const std::string &path)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

std::string FileNameOf(const std::string &path)
{
    return std::filesystem::path(path).filename().string();
}

template<typename Array>
void Zero(Array &array)
{
    array.fill(0);
}

template<std::size_t N>
void Empty(std::array<std::string, N> &texts)
{
    for (std::string &text : texts)
        text.clear();
}

} // namespace

CKestrinDoc::CKestrinDoc(AppState &app)
    : Model(app.CurrentModel)
    , Freq50Hz(app.Settings.Freq50HzFlag)
    , MadeOnline(app.Connected)
    , m_app(app)
{
    Clear();
    FillLimits();
}

void CKestrinDoc::Clear()
{
    Zero(Values);
    Zero(Values2);
    Zero(Values3);
    Zero(Defaults);
    Zero(RowFlags);
    Empty(StationTitles);
    Empty(PrintTitleTexts);
    CompareMode = 0;
    Zero(ColumnShown);
    Empty(ColumnTitle);
    if (RefreshMonitorCaption)
        RefreshMonitorCaption();
}

void CKestrinDoc::FillLimits()
{
    for (int row = 0; row < kParamRows; ++row) {
        const ParamId id = IdOfIndex(row);
        MinById[id] = MinRaw(id);
        MaxById[id] = MaxRaw(id);
        WidthById[id] = Width(id);
    }
}

void CKestrinDoc::ComputeDefaults()
{
    Zero(Defaults);
    for (int row = 0; row < kParamRows; ++row)
        Defaults[row] = DefaultValue(IdOfIndex(row), Model, Freq50Hz);
}

// Column 1 of the seed holds what was just read from a drive; only the groups that were read
// replace the defaults.
void CKestrinDoc::TakeDriveValues(const DocumentSeed &seed)
{
    for (int row = 0; row < kParamRows; ++row) {
        const bool basic = row < kBasicRows;
        if ((basic && seed.ReadGroupF) || (!basic && seed.ReadGroupC))
            Values[row] = seed.Columns[0][row];
    }
}

// A compare document lists only the rows that differ; the comparison is on raw values.
void CKestrinDoc::MarkDifferingRows(const DocumentSeed &seed)
{
    for (int row = 0; row < kParamSlots; ++row) {
        bool differs = false;
        if (CompareMode == 1) {
            differs = seed.Columns[0][row] != Defaults[row];
        } else if (CompareMode == 2) {
            differs = seed.Differs[row] != 0;
        } else if (CompareMode == 3) {
            for (int column = 0; column < kColumnCount; ++column)
                differs = differs
                          || (ColumnShown[column] && seed.Columns[column][row] != Defaults[row]);
        }
        RowFlags[row] = differs ? 1 : 0;
    }
}

void CKestrinDoc::OnNewDocument()
{
    // As the framework's own new-document step: no file and nothing changed yet.
    m_pathName.clear();
    m_modified = false;
    m_title = kUntitledTitle;
    Untitled = true;

    DocumentSeed &seed = m_app.Seed;
    CompareMode = seed.CompareMode;
    ColumnShown = seed.ColumnShown;
    if (CompareMode != 0) {
        ColumnTitle = seed.ColumnTitle;
        m_modified = true; // a compare result has never been saved
    }
    ComputeDefaults();
    if (CompareMode == 0) {
        Values = Defaults;
        Zero(RowFlags);
        std::fill_n(RowFlags.begin(), kParamRows, 1);
        if (seed.LoadFromDrive) {
            TakeDriveValues(seed);
            m_modified = true;
        }
    } else {
        MarkDifferingRows(seed);
        Values = seed.Columns[0];
        Values2 = seed.Columns[1];
        Values3 = seed.Columns[2];
    }
    seed.LoadFromDrive = false;
}

void CKestrinDoc::RefillFromDrive()
{
    Model = m_app.CurrentModel;
    Freq50Hz = m_app.Settings.Freq50HzFlag;
    MadeOnline = m_app.Connected;
    // The station descriptions and the title block are the user's own texts, which a read of
    // drive values has nothing to do with; clearing them would lose them without a word.
    // The monitor caption shows a station title, so it is rebuilt once they are back.
    auto stationTitles = std::move(StationTitles);
    auto printTitleTexts = std::move(PrintTitleTexts);
    auto refreshCaption = std::exchange(RefreshMonitorCaption, nullptr);
    Clear();
    StationTitles = std::move(stationTitles);
    PrintTitleTexts = std::move(printTitleTexts);
    RefreshMonitorCaption = std::move(refreshCaption);
    if (RefreshMonitorCaption)
        RefreshMonitorCaption();
    FillLimits();
    CompareMode = m_app.Seed.CompareMode;
    ColumnShown = m_app.Seed.ColumnShown;
    ComputeDefaults();
    Values = Defaults;
    std::fill_n(RowFlags.begin(), kParamRows, 1);
    TakeDriveValues(m_app.Seed);
    // Title, path and `Untitled` stay, so the next Save goes to the same file.
    m_modified = true;
    if (RefreshParameterView)
        RefreshParameterView();
}

DocumentFileData CKestrinDoc::FileData() const
{
    DocumentFileData data;
    data.CompareMode = CompareMode;
    data.Model = Model;
    data.Freq50Hz = Freq50Hz;
    data.ColumnShown = ColumnShown;
    data.ColumnTitle = ColumnTitle;
    data.RowFlags = RowFlags;
    data.Values = Values;
    data.Values2 = Values2;
    data.Values3 = Values3;
    data.StationTitles = StationTitles;
    data.PrintTitleTexts = PrintTitleTexts;
    return data;
}

void CKestrinDoc::StoreFileData(const DocumentFileData &data)
{
    CompareMode = data.CompareMode;
    Model = data.Model;
    Freq50Hz = data.Freq50Hz;
    ColumnShown = data.ColumnShown;
    ColumnTitle = data.ColumnTitle;
    RowFlags = data.RowFlags;
    Values = data.Values;
    Values2 = data.Values2;
    Values3 = data.Values3;
    StationTitles = data.StationTitles;
    PrintTitleTexts = data.PrintTitleTexts;
}

void CKestrinDoc::BecomeFile(const std::string &path)
{
    m_pathName = FullPath(path);
    m_title = FileNameOf(m_pathName);
    m_modified = false;
    Untitled = false;
}

std::optional<std::string> CKestrinDoc::FileBytes(std::string *error) const
{
    return FormatDocumentFile(FileData(), error, &m_textBytes);
}

SaveResult CKestrinDoc::SaveTo(const std::string &path)
{
    std::string error;
    const std::optional<std::string> bytes = FileBytes(&error);
    if (!bytes)
        return {false, "cannot save " + path + ": " + error};
    if (!WriteFileAtomically(path, *bytes, &error))
        return {false, error};
    BecomeFile(path);
    if (AddToRecentFileList)
        AddToRecentFileList(m_pathName);
    return {true, {}};
}

FileMessage CKestrinDoc::OnOpenDocument(const std::string &path)
{
    const DocumentFileRead read = ReadDocumentFile(path);
    if (!read.Message.Ok())
        return read.Message;
    StoreFileData(read.Data);
    m_textBytes = read.TextBytes;
    // Kept in step with the file's model and frequency, so that everything reading the defaults
    // of an opened document sees the right ones rather than zeros.
    ComputeDefaults();
    m_app.Seed.CompareMode = CompareMode;
    m_app.CurrentModel = Model;
    m_app.Settings.Freq50HzFlag = Freq50Hz;
    BecomeFile(path);
    if (RefreshMonitorCaption)
        RefreshMonitorCaption();
    return read.Message;
}
