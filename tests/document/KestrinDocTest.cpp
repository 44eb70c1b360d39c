/*
 * Exercises CKestrinDoc end to end: creating a document from application state, refilling it,
 * clearing it, and saving to and reopening from disk. A test fills an AppState, builds the
 * document on it and calls OnNewDocument or OnOpenDocument, and the state is shared both ways: the
 * document reads the seed and also writes back the model, frequency setting and compare mode.
 * Failure tests snapshot bytes or document data first, then compare after a call that must fail.
 * The hooks on the document are replaced by lambdas that count or record calls. Disk tests work in
 * a TempFolder of their own, and injected write errors are global, so they are confined to a
 * scope.
 */
#include "document/KestrinDoc.h"
#include "document/AtomicFile.h"
#include "params/DriveModels.h"

#include "document/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <dirent.h>
#include <functional>
#include <vector>

namespace {

// Row numbers index the value arrays and are not parameter ids. For F07 the two agree (7), but C15
// sits at kBasicRows + 15 while its id is 115, the number passed to DefaultValue further down.
constexpr int kRowF07 = 7;
constexpr int kRowC15 = kBasicRows + 15;

AppState StateFor(int model, bool freq50, bool connected = false)
{
    AppState app;
    app.CurrentModel = model;
    app.Settings.Freq50HzFlag = freq50;
    app.Connected = connected;
    return app;
}

// Seed column of what a drive of this model holds when it is at its factory settings.
std::array<int, kParamSlots> FactoryColumn(int model, bool freq50)
{
    // Zero-initialised because the array has kParamSlots entries and the loop fills only the first
    // kParamRows. Comparing whole arrays needs any slots past the parameters to hold a fixed
    // value.
    std::array<int, kParamSlots> column{};
    for (int row = 0; row < kParamRows; ++row)
        column[row] = DefaultValue(IdOfIndex(row), model, freq50);
    return column;
}

// Scans every slot, not just the parameter rows, so a flag set past the last parameter would show
// up as an extra entry and fail the comparison. Rows come out in ascending order, which the
// expected lists rely on.
std::vector<int> FlaggedRows(const CKestrinDoc &doc)
{
    std::vector<int> rows;
    for (int row = 0; row < kParamSlots; ++row) {
        if (doc.RowFlags[row])
            rows.push_back(row);
    }
    return rows;
}

// The expected flags of a document that is not a compare result: each parameter row is listed, and
// no slot beyond kParamRows.
std::vector<int> AllParameterRows()
{
    std::vector<int> rows;
    rows.reserve(kParamRows);
    for (int row = 0; row < kParamRows; ++row)
        rows.push_back(row);
    return rows;
}

TEST(KestrinDoc, ConstructionTakesModelFrequencyAndConnectionAndTheLimits)
{
    AppState app = StateFor(5, true, true);
    const CKestrinDoc doc(app);
    EXPECT_EQ(doc.Model, 5);
    EXPECT_TRUE(doc.Freq50Hz);
    EXPECT_TRUE(doc.MadeOnline);
    EXPECT_FALSE(doc.Untitled);
    // Construction alone flags no row; the flags appear once OnNewDocument has run.
    EXPECT_EQ(FlaggedRows(doc), std::vector<int>{});
    // F07 is the frequency upper limit, 1.00..200.00 Hz in six characters.
    EXPECT_EQ(doc.MinById[7], 100);
    EXPECT_EQ(doc.MaxById[7], 20000);
    EXPECT_EQ(doc.WidthById[7], 6);
    // The limit arrays are indexed by parameter id, and ids have gaps. An id without a parameter
    // keeps a zero maximum, while 155 on the next line is a real one.
    EXPECT_EQ(doc.MaxById[60], 0) << "no parameter has id 60";
    EXPECT_NE(doc.MaxById[155], 0);
}

TEST(KestrinDoc, NewDocumentHoldsTheFactoryValuesOfModelAndFrequency)
{
    const struct
    {
        bool freq50;
        int f07;
        // Frequencies are stored in hundredths of a hertz, so the factory F07 is 6000 (60.00 Hz)
        // on a 60 Hz drive and 5000 (50.00 Hz) on a 50 Hz one. C15 also depends on the frequency,
        // which covers one row in each group.
        int c15;
    } cases[] = {{false, 6000, 4}, {true, 5000, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.freq50 ? "50 Hz" : "60 Hz");
        AppState app = StateFor(0, c.freq50);
        CKestrinDoc doc(app);
        doc.OnNewDocument();
        EXPECT_EQ(doc.Values[kRowF07], c.f07);
        EXPECT_EQ(doc.Values[kRowC15], c.c15);
        EXPECT_EQ(doc.Values[0], 0);
        EXPECT_EQ(doc.Values, doc.Defaults);
        EXPECT_EQ(FlaggedRows(doc), AllParameterRows());
        EXPECT_EQ(doc.GetTitle(), "无标题");
        EXPECT_TRUE(doc.Untitled);
        // Factory values can be recreated at will, so a plain new document starts unmodified,
        // unlike one filled from a drive or a compare.
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST(KestrinDoc, NewDocumentTakesTheGroupsReadFromADrive)
{
    const struct
    {
        bool groupF;
        // Each group is read alone and then both together, so a mix-up of the two flags fails in
        // at least one of the first two cases.
        bool groupC;
    } cases[] = {{false, true}, {true, false}, {true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "F " << c.groupF << " C " << c.groupC);
        AppState app = StateFor(2, false, true);
        for (int row = 0; row < kParamRows; ++row)
            app.Seed.Columns[0][row] = 70000 + row;
        // LoadFromDrive is what makes OnNewDocument look at the two group flags and column 0. The
        // call resets it, as checked below, so the next new document starts from factory values
        // again.
        app.Seed.LoadFromDrive = true;
        app.Seed.ReadGroupF = c.groupF;
        app.Seed.ReadGroupC = c.groupC;
        CKestrinDoc doc(app);
        doc.OnNewDocument();
        for (int row = 0; row < kParamRows; ++row) {
            // Rows below kBasicRows belong to group F and the rest to group C. Seeded values
            // differ per row (row 7 holds 70007), so a value landing in a neighbouring row is
            // caught as well as a wrong group.
            const bool read = row < kBasicRows ? c.groupF : c.groupC;
            ASSERT_EQ(doc.Values[row], read ? 70000 + row : doc.Defaults[row]) << row;
        }
        EXPECT_TRUE(doc.IsModified());
        EXPECT_FALSE(app.Seed.LoadFromDrive) << "the request is for one document only";
        EXPECT_TRUE(doc.MadeOnline);
    }
}

TEST(KestrinDoc, DriveCompareListsTheRowsThatAreNotFactoryValues)
{
    AppState app = StateFor(4, false, true);
    // In mode 1 the single shown column is compared with the factory values of the current model
    // and frequency, which is why the seed is built with the same model 4 and 60 Hz as the state.
    app.Seed.CompareMode = 1;
    app.Seed.ColumnShown = {1, 0, 0};
    app.Seed.ColumnTitle = {"站号_012", "", ""};
    app.Seed.Columns[0] = FactoryColumn(4, false);

    CKestrinDoc factory(app);
    factory.OnNewDocument();
    EXPECT_EQ(FlaggedRows(factory), std::vector<int>{});
    EXPECT_TRUE(factory.IsModified()) << "a compare result is unsaved";

    // The seed is changed only after the first document is finished, and a second document is made
    // from it. F07 goes from 6000 to 5000 and C15 moves by one, so exactly those two rows must be
    // flagged.
    app.Seed.Columns[0][kRowF07] = 5000;
    app.Seed.Columns[0][kRowC15] += 1;
    CKestrinDoc changed(app);
    changed.OnNewDocument();
    EXPECT_EQ(FlaggedRows(changed), (std::vector<int>{kRowF07, kRowC15}));
    EXPECT_EQ(changed.Values, app.Seed.Columns[0]);
    EXPECT_EQ(changed.ColumnTitle[0], "站号_012");
    EXPECT_EQ(changed.CompareMode, 1);
}

TEST(KestrinDoc, FileCompareTakesTheRowsFoundToDiffer)
{
    AppState app = StateFor(0, true);
    app.Seed.CompareMode = 2;
    app.Seed.ColumnShown = {1, 1, 0};
    // In mode 2 the flags are taken from Differs and not worked out from the columns: row 90 is
    // marked here without any column being touched, and it must still be listed.
    app.Seed.Differs[3] = 1;
    app.Seed.Differs[90] = 1;
    app.Seed.Columns[1][3] = 44;
    CKestrinDoc doc(app);
    doc.OnNewDocument();
    EXPECT_EQ(FlaggedRows(doc), (std::vector<int>{3, 90}));
    EXPECT_EQ(doc.Values2[3], 44);
}

TEST(KestrinDoc, FilesCompareIgnoresColumnsThatAreNotShown)
{
    AppState app = StateFor(9, true);
    app.Seed.CompareMode = 3;
    app.Seed.ColumnShown = {1, 0, 1};
    // All three columns start at factory values, so each later increment is the only reason its
    // row could be flagged. Row 10 is changed in the column with ColumnShown 0 and must stay out
    // of the result.
    for (auto &column : app.Seed.Columns)
        column = FactoryColumn(9, true);
    app.Seed.Columns[0][20] += 1;
    app.Seed.Columns[1][10] += 1; // hidden column
    app.Seed.Columns[2][30] += 1;
    CKestrinDoc doc(app);
    doc.OnNewDocument();
    EXPECT_EQ(FlaggedRows(doc), (std::vector<int>{20, 30}));
    EXPECT_EQ(doc.Values3[30], app.Seed.Columns[2][30]);
}

// A document filled with everything a file can hold, Chinese titles included.
CKestrinDoc &FillParameterDocument(CKestrinDoc &doc)
{
    // Must come first: OnNewDocument sets up the values and leaves the document untitled and
    // unmodified, and the edits below then go on top of it. SetModifiedFlag is needed because
    // writing to the public fields does not mark the document.
    doc.OnNewDocument();
    doc.Values[kRowF07] = 4321;
    doc.Values[12] = 10; // a line feed byte among the values
    for (int station = 1; station <= kStationTitleCount; ++station)
        doc.StationTitles[station - 1] = PatternStationTitle(station);
    doc.PrintTitleTexts = kPatternPrintTitles;
    doc.SetModifiedFlag();
    return doc;
}

TEST(KestrinDoc, ParameterDocumentSurvivesSaveAndOpen)
{
    TempFolder folder;
    AppState app = StateFor(6, true);
    CKestrinDoc doc(app);
    FillParameterDocument(doc);
    std::vector<std::string> recent;
    // Stands in for the application's recent list. A successful save must report its path exactly
    // once.
    doc.AddToRecentFileList = [&recent](const std::string &path) {
        recent.push_back(path);
    };
    const std::string path = folder.File("泵站.qx7");
    const SaveResult saved = doc.SaveTo(path);
    ASSERT_TRUE(saved.Ok) << saved.Error;
    EXPECT_EQ(doc.GetTitle(), "泵站.qx7");
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.Untitled);
    EXPECT_EQ(recent, std::vector<std::string>{path});

    // The second state deliberately differs in model, frequency and compare mode, so the matches
    // checked after opening can only have come from the file.
    AppState other = StateFor(1, false);
    other.Seed.CompareMode = 2; // left over from an earlier compare document
    CKestrinDoc opened(other);
    int captionRefreshes = 0;
    opened.RefreshMonitorCaption = [&captionRefreshes] {
        ++captionRefreshes;
    };
    ASSERT_TRUE(opened.OnOpenDocument(path).Ok());
    EXPECT_EQ(opened.FileData(), doc.FileData());
    EXPECT_EQ(opened.GetTitle(), "泵站.qx7");
    EXPECT_FALSE(opened.IsModified());
    EXPECT_FALSE(opened.Untitled);
    EXPECT_EQ(captionRefreshes, 1);
    EXPECT_EQ(other.CurrentModel, 6);
    EXPECT_TRUE(other.Settings.Freq50HzFlag) << "a 50 Hz file switches the setting to 50 Hz";
    // Opening a parameter file ends compare mode in the shared state; the stale 2 set above would
    // otherwise outlive the document it belonged to.
    EXPECT_EQ(other.Seed.CompareMode, 0);
    EXPECT_EQ(opened.Defaults, doc.Defaults);

    // Saving the reopened document must give identical bytes, which also catches a field that is
    // read and compared correctly but written differently.
    const std::string again = folder.File("again.qx7");
    ASSERT_TRUE(opened.SaveTo(again).Ok);
    EXPECT_EQ(ReadBytes(again), ReadBytes(path));
}

TEST(KestrinDoc, CompareDocumentSurvivesSaveAndOpen)
{
    TempFolder folder;
    AppState app = StateFor(8, false);
    app.Seed.CompareMode = 3;
    // All three columns are shown and given values that depend on both row and column, so swapped
    // columns would not compare equal after reopening.
    app.Seed.ColumnShown = {1, 1, 1};
    app.Seed.ColumnTitle = {"甲.qx7", "乙.qx7", "丙.qx7"};
    for (int column = 0; column < kColumnCount; ++column)
        for (int row = 0; row < kParamRows; ++row)
            app.Seed.Columns[column][row] = PatternValue(row, column);
    CKestrinDoc doc(app);
    doc.OnNewDocument();
    doc.PrintTitleTexts = kPatternPrintTitles;
    const std::string path = folder.File("结果.mqx");
    ASSERT_TRUE(doc.SaveTo(path).Ok);

    // Starts at 50 Hz so that the check for a cleared flag below proves that a 60 Hz file switches
    // the setting back, the reverse of the parameter file test.
    AppState other = StateFor(0, true);
    CKestrinDoc opened(other);
    ASSERT_TRUE(opened.OnOpenDocument(path).Ok());
    EXPECT_EQ(opened.FileData(), doc.FileData());
    EXPECT_EQ(opened.CompareMode, 3);
    EXPECT_EQ(opened.ColumnTitle[1], "乙.qx7");
    EXPECT_EQ(opened.StationTitles[0], "");
    EXPECT_EQ(other.Seed.CompareMode, 3) << "the read command learns that a compare is open";
    EXPECT_FALSE(other.Settings.Freq50HzFlag);

    const std::string again = folder.File("again.mqx");
    ASSERT_TRUE(opened.SaveTo(again).Ok);
    EXPECT_EQ(ReadBytes(again), ReadBytes(path));
}

// The check that the program writes the layout: what the independent script wrote opens, and
// the same document saved by us is the script's file byte for byte.
TEST(KestrinDoc, OpensAndRewritesTheFilesOfTheLayoutScript)
{
    TempFolder folder;
    for (const char *name : {"pattern.qx7", "pattern.mqx", "empty.qx7", "empty.mqx"}) {
        SCOPED_TRACE(name);
        // A fresh state and document for each file, so nothing carries over from the previous one;
        // the empty files in particular must not inherit pattern data.
        AppState app;
        CKestrinDoc doc(app);
        ASSERT_TRUE(doc.OnOpenDocument(FixturePath(name)).Ok());
        ASSERT_TRUE(doc.SaveTo(folder.File(name)).Ok);
        EXPECT_EQ(ReadBytes(folder.File(name)), ReadBytes(FixturePath(name)));
    }
}

TEST(KestrinDoc, FailedOpenLeavesDocumentAndApplicationAsTheyWere)
{
    TempFolder folder;
    const std::string bad = folder.File("bad.qx7");
    // Keeping only the first 900 bytes cuts the file short, so the open has to find the error
    // without having changed anything in the document or the shared state.
    WriteBytes(bad, ReadBytes(FixturePath("pattern.qx7")).substr(0, 900));
    AppState app = StateFor(2, false);
    CKestrinDoc doc(app);
    FillParameterDocument(doc);
    // Taken after the document is filled, so a failed open that cleared or partly overwrote the
    // fields would differ from it.
    const DocumentFileData before = doc.FileData();
    const FileMessage message = doc.OnOpenDocument(bad);
    EXPECT_EQ(message.MessageId, TextId::WrongFileFormat);
    EXPECT_EQ(message.MessageText(), "出错: 打开文件失败!\n\n文件格式不对!\n");
    EXPECT_EQ(message.CaptionText(), "打开\n");
    EXPECT_EQ(doc.FileData(), before);
    EXPECT_TRUE(doc.Untitled);
    EXPECT_EQ(app.CurrentModel, 2);
    EXPECT_FALSE(app.Settings.Freq50HzFlag);
}

TEST(KestrinDoc, RefillFromDriveKeepsTheFileAndItsTitles)
{
    AppState app = StateFor(0, true);
    CKestrinDoc doc(app);
    ASSERT_TRUE(doc.OnOpenDocument(FixturePath("pattern.qx7")).Ok());
    int captionRefreshes = 0;
    int viewRefreshes = 0;
    std::string captionTitle;
    // Copies the title at the moment of the call instead of only counting. If the refresh ran
    // while the titles were cleared for the refill, captionTitle would be empty although the final
    // titles were right.
    doc.RefreshMonitorCaption = [&] {
        ++captionRefreshes;
        captionTitle = doc.StationTitles[0];
    };
    doc.RefreshParameterView = [&viewRefreshes] {
        ++viewRefreshes;
    };

    // The state now describes another drive than the opened file. RefillFromDrive must take the
    // model, connection and values from here, yet leave the path, title and texts of the file
    // alone.
    app.CurrentModel = 10;
    app.Settings.Freq50HzFlag = false;
    app.Connected = true;
    app.Seed.ReadGroupF = true;
    app.Seed.ReadGroupC = false;
    app.Seed.Columns[0].fill(0);
    app.Seed.Columns[0][kRowF07] = 1234;
    doc.RefillFromDrive();

    EXPECT_EQ(doc.GetTitle(), "pattern.qx7");
    EXPECT_EQ(doc.GetPathName(), FixturePath("pattern.qx7"));
    EXPECT_FALSE(doc.Untitled);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.Model, 10);
    EXPECT_TRUE(doc.MadeOnline);
    EXPECT_EQ(doc.Values[kRowF07], 1234);
    // Group C was not read, so its rows get the factory values of the new model 10 at 60 Hz, not
    // the zeros in the seed column nor the values of the opened file.
    EXPECT_EQ(doc.Values[kRowC15], DefaultValue(115, 10, false));
    for (int station = 1; station <= kStationTitleCount; ++station)
        EXPECT_EQ(doc.StationTitles[station - 1], PatternStationTitle(station)) << station;
    EXPECT_EQ(doc.PrintTitleTexts, kPatternPrintTitles);
    EXPECT_EQ(FlaggedRows(doc), AllParameterRows());
    EXPECT_EQ(captionRefreshes, 1);
    EXPECT_EQ(captionTitle, PatternStationTitle(1)) << "the caption was built from the titles kept";
    EXPECT_EQ(viewRefreshes, 1);
}

// Makes one step of the atomic write fail for one test.
class InjectedFailure
{
public:
    // The injected failure is global state, so the destructor resets it even when a test leaves
    // its scope early. It resets to None and not to an earlier setting, so two of these must not
    // be nested.
    InjectedFailure(AtomicWriteStep step, int error) { InjectAtomicWriteFailure(step, error); }
    ~InjectedFailure() { InjectAtomicWriteFailure(AtomicWriteStep::None, 0); }
};

// The list includes "." and ".." and has no defined order, so callers compare only its size. It is
// empty when the folder cannot be opened.
std::vector<std::string> FolderEntries(const std::string &path)
{
    std::vector<std::string> names;
    if (DIR *dir = ::opendir(path.c_str())) {
        while (const dirent *entry = ::readdir(dir))
            names.emplace_back(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

struct FailedSaveCase
{
    const char *name;
    const char *target; // in the scratch folder
    AtomicWriteStep step;
    int error;
    const char *message; // part of the error the user sees
    // Optional edit applied before the save; the null default lets the cases that need only a disk
    // error leave it out.
    std::function<void(CKestrinDoc &)> change = nullptr;
};

// Cases with step None inject nothing and fail by themselves: one through a missing folder, the
// other through a title that cannot be encoded. The others target old.qx7, which exists, so each
// must leave its bytes untouched.
const FailedSaveCase kFailedSaves[] = {
    {"folder does not exist", "no-such-folder/x.qx7", AtomicWriteStep::None, 0, "文件夹不存在"},
    {"cannot create", "old.qx7", AtomicWriteStep::Create, ENOSPC, "磁盘已满"},
    {"write error", "old.qx7", AtomicWriteStep::Write, EIO, "磁盘读写出错"},
    {"flush error", "old.qx7", AtomicWriteStep::Sync, EIO, "磁盘读写出错"},
    {"rename error", "old.qx7", AtomicWriteStep::Rename, EXDEV, "两个磁盘之间"},
    {"text GBK cannot hold", "old.qx7", AtomicWriteStep::None, 0,
     "station title 3 holds a character that GBK cannot represent",
     [](CKestrinDoc &doc) {
         // Index 2 is station 3, since the message counts stations from 1. The first character
         // exists in GBK and the emoji does not.
         doc.StationTitles[2] = "泵🙂";
     }},
};

TEST(KestrinDoc, FailedSaveKeepsTheOldFileAndTheDocumentState)
{
    for (const FailedSaveCase &c : kFailedSaves) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string old = ReadBytes(FixturePath("pattern.qx7"));
        WriteBytes(folder.File("old.qx7"), old);
        // Counted after old.qx7 is in place and before the save, so a leftover temporary file
        // would raise the number by one.
        const std::size_t entries = FolderEntries(folder.File("")).size();

        AppState app = StateFor(1, true);
        CKestrinDoc doc(app);
        FillParameterDocument(doc);
        if (c.change)
            c.change(doc);
        bool recentCalled = false;
        doc.AddToRecentFileList = [&recentCalled](const std::string &) {
            recentCalled = true;
        };

        // Declared outside the block so the result can be checked after the injection has ended.
        SaveResult saved;
        {
            InjectedFailure failure(c.step, c.error);
            saved = doc.SaveTo(folder.File(c.target));
        }
        EXPECT_FALSE(saved.Ok);
        EXPECT_NE(saved.Error.find(c.message), std::string::npos) << saved.Error;
        EXPECT_EQ(ReadBytes(folder.File("old.qx7")), old);
        EXPECT_EQ(FolderEntries(folder.File("")).size(), entries) << "no temporary file left";
        // The failed save must not adopt the target's name: the document stays untitled, without a
        // path and modified, so the user can try again.
        EXPECT_EQ(doc.GetTitle(), "无标题");
        EXPECT_EQ(doc.GetPathName(), "");
        EXPECT_TRUE(doc.Untitled);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_FALSE(recentCalled);
    }
}

TEST(KestrinDoc, FailedSaveOfAnOpenedFileKeepsItsName)
{
    TempFolder folder;
    const std::string path = folder.File("mine.qx7");
    WriteBytes(path, ReadBytes(FixturePath("pattern.qx7")));
    AppState app;
    CKestrinDoc doc(app);
    ASSERT_TRUE(doc.OnOpenDocument(path).Ok());
    // The edit makes the document differ from the disk, so the byte comparison below would notice
    // if any of the new content had reached the file.
    doc.Values[kRowF07] = 1;
    doc.SetModifiedFlag();
    {
        InjectedFailure failure(AtomicWriteStep::Write, EIO);
        EXPECT_FALSE(doc.SaveTo(path).Ok);
    }
    EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath("pattern.qx7")));
    EXPECT_EQ(doc.GetTitle(), "mine.qx7");
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_FALSE(doc.Untitled);
    EXPECT_TRUE(doc.IsModified());
}

TEST(KestrinDoc, ClearEmptiesTheDocumentButKeepsModelAndFrequency)
{
    AppState app = StateFor(7, true, true);
    CKestrinDoc doc(app);
    ASSERT_TRUE(doc.OnOpenDocument(FixturePath("pattern.mqx")).Ok());
    // Installed after the open, which refreshes the caption too; the count of 1 therefore belongs
    // to Clear alone.
    int captionRefreshes = 0;
    doc.RefreshMonitorCaption = [&captionRefreshes] {
        ++captionRefreshes;
    };
    doc.Clear();
    // A default DocumentFileData is the empty content; only the model has to be filled in for the
    // comparison with the cleared document.
    DocumentFileData empty;
    empty.Model = 7;
    EXPECT_EQ(doc.FileData(), empty);
    EXPECT_EQ(doc.Defaults, ValueArray{});
    EXPECT_TRUE(doc.MadeOnline);
    EXPECT_EQ(captionRefreshes, 1);
}

} // namespace
