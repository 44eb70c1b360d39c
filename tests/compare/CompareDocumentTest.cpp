// Compare documents as the compare commands make them: the seed filled from the files (or a
// drive's values), then a new document, which lists only the rows that differ.
#include "compare/CompareSeed.h"
#include "compare/CompareTitles.h"
#include "compare/FileDifferences.h"

#include "compare/CompareFiles.h"

#include "params/DriveModels.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

using Changes = std::map<int, int>;

// Holds the application state through which the seed reaches a document: a test fills state.Seed,
// and the next new document is built from it. Seeding must therefore come before NewDocument().
class CompareDocumentTest : public ::testing::Test
{
protected:
    // Goes through a real file, so the slot gets its name and values the way a loaded file would.
    // A failed load is only reported, because ASSERT cannot be used in a function that returns a
    // value.
    CompareSlot Slot(const std::string &name, int model, bool freq50, const Changes &changes = {})
    {
        CompareSlot slot;
        EXPECT_TRUE(slot.Load(files.WriteParameters(name, model, freq50, changes)).Ok());
        return slot;
    }

    std::unique_ptr<CKestrinDoc> NewDocument()
    {
        // The document is tied to this state, which is why the fixture's state has to outlive it.
        auto doc = std::make_unique<CKestrinDoc>(state);
        doc->OnNewDocument();
        return doc;
    }

    std::unique_ptr<CKestrinDoc> FileWithFile(const CompareSlot &first, const CompareSlot &second)
    {
        // FilesDiffer() decides which rows are flagged; the seed carries those flags together with
        // both files' values into the document.
        SeedFileWithFile(state.Seed, first, second, FilesDiffer(first, second));
        return NewDocument();
    }

    CompareFiles files;
    AppState state;
};

TEST_F(CompareDocumentTest, FileWithFileListsTheRowsInWhichTheFilesDiffer)
{
    // Rows are expected in table order, not in the order of the files: F07 changed in the first
    // file and C05 in the second give F07, C05.
    const struct
    {
        const char *what;
        Changes first, second;
        std::vector<std::string> listed;
    } cases[] = {
        {"two copies of one file", {{CompareFiles::kC05, 3}}, {{CompareFiles::kC05, 3}}, {}},
        {"only C05 differs", {{CompareFiles::kC05, 3}}, {{CompareFiles::kC05, 8}}, {"C05"}},
        {"several rows", {{CompareFiles::kF07, 4000}}, {{CompareFiles::kC05, 8}}, {"F07", "C05"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto doc
            = FileWithFile(Slot("a.qx7", 1, true, c.first), Slot("b.qx7", 1, true, c.second));
        EXPECT_EQ(CompareFiles::Listed(*doc), c.listed);
        EXPECT_EQ(doc->CompareMode, 2);
        EXPECT_EQ(doc->ColumnShown, (std::array<int, 3>{1, 1, 0}));
        EXPECT_EQ(doc->ColumnTitle, (std::array<std::string, 3>{"a.qx7", "b.qx7", ""}));
        EXPECT_TRUE(doc->IsModified());
        // Both value columns are complete, including the rows that are equal and therefore not
        // listed.
        EXPECT_EQ(doc->Values, CompareFiles::Parameters(1, true, c.first).Values);
        EXPECT_EQ(doc->Values2, CompareFiles::Parameters(1, true, c.second).Values);
        // A compare of two files leaves the third column at zero.
        EXPECT_EQ(doc->Values3, ValueArray{});
    }
}

// A row one of the files does not hold (row flag 0) is not compared, whatever its values.
TEST_F(CompareDocumentTest, FileWithFileComparesOnlyRowsBothFilesHold)
{
    // The second file differs in F07 and C05, but its F07 row is flagged as not held, so only C05
    // may be listed.
    DocumentFileData second = CompareFiles::Parameters(0, true, {{CompareFiles::kF07, 4000}});
    second.RowFlags[IndexOfId(CompareFiles::kF07)] = 0;
    second.Values[IndexOfId(CompareFiles::kC05)] = 8;
    CompareSlot other;
    ASSERT_TRUE(other.Load(files.Write("b.qx7", second)).Ok());
    EXPECT_EQ(CompareFiles::Listed(*FileWithFile(Slot("a.qx7", 0, true), other)),
              std::vector<std::string>{"C05"});
}

TEST_F(CompareDocumentTest, FilesWithDefaultsListRowsWhereAShownFileLeavesTheDefaults)
{
    const std::vector<std::string> frequencyRows = CompareFiles::FrequencyRows(3);
    // With an empty list the last case below would pass without showing any difference.
    ASSERT_FALSE(frequencyRows.empty());
    // The row ids are written as numbers here: 7 is F07 and 105 is C05, as the listed codes show.
    // An empty Changes{} is a loaded file at the factory values, unlike nullopt, which is no file
    // at all.
    const struct
    {
        const char *what;
        std::array<std::optional<Changes>, 3> slots; // nothing: no file in the slot
        bool filesAt50;
        DefaultsChoice choice;
        std::vector<std::string> listed;
    } cases[] = {
        {"only file 2", {std::nullopt, Changes{{7, 4000}}, std::nullopt}, true, {3, true}, {"F07"}},
        {"files 1 and 3", {Changes{}, std::nullopt, Changes{{105, 9}}}, true, {3, true}, {"C05"}},
        {"60 Hz files at 60 Hz", {Changes{}, Changes{}, Changes{}}, false, {3, false}, {}},
        {"60 Hz file at 50 Hz",
         {Changes{}, std::nullopt, std::nullopt},
         false,
         {3, true},
         frequencyRows},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::array<CompareSlot, kColumnCount> slots;
        // A slot without changes to load keeps its default state and stands for a column with no
        // file.
        for (int k = 0; k < kColumnCount; ++k) {
            if (c.slots[k])
                slots[k]
                    = Slot("file" + std::to_string(k + 1) + ".qx7", 3, c.filesAt50, *c.slots[k]);
        }
        // Model and frequency start out different from the choice, so the checks after seeding
        // fail unless the seeding itself sets them. The model is 0 where the cases use 3, and the
        // flag is inverted.
        state.CurrentModel = 0;
        state.Settings.Freq50HzFlag = !c.choice.Freq50Hz;
        SeedFilesWithDefaults(state, c.choice, slots);
        const auto doc = NewDocument();
        EXPECT_EQ(CompareFiles::Listed(*doc), c.listed);
        EXPECT_EQ(state.CurrentModel, c.choice.Model);
        EXPECT_EQ(state.Settings.Freq50HzFlag, c.choice.Freq50Hz);
        EXPECT_EQ(doc->CompareMode, 3);
        // Pointers to the three columns let the loop check column k by index, since the document
        // has them as separate members.
        const ValueArray *columns[] = {&doc->Values, &doc->Values2, &doc->Values3};
        for (int k = 0; k < kColumnCount; ++k) {
            const bool loaded = c.slots[k].has_value();
            EXPECT_EQ(doc->ColumnShown[k], loaded ? 1 : 0) << k;
            EXPECT_EQ(doc->ColumnTitle[k],
                      loaded ? "file" + std::to_string(k + 1) + ".qx7" : "------")
                << k;
            // An empty slot has to leave zeros and not values of the case before, because the
            // state is shared by the whole loop.
            if (!loaded) {
                EXPECT_EQ(*columns[k], ValueArray{}) << k;
            }
        }
    }
}

TEST_F(CompareDocumentTest, DriveCompareTakesTheDriveAndClearsTheHiddenColumns)
{
    // Only F07 gets a value; the drive's other rows stay 0.
    ValueArray drive{};
    drive[IndexOfId(CompareFiles::kF07)] = 5500;
    state.Seed.Columns[1].fill(9); // left by an earlier compare
    state.Seed.Columns[2].fill(9);
    SeedDriveWithDefaults(state, {12, false}, 4, 12, drive);
    EXPECT_EQ(state.CurrentStation, 12);
    EXPECT_EQ(state.CurrentModel, 4);
    EXPECT_EQ(state.DriveVersion, 12);
    // The frequency comes from the second field of the choice, false for 60 Hz.
    EXPECT_FALSE(state.Settings.Freq50HzFlag);
    const auto doc = NewDocument();
    EXPECT_EQ(doc->CompareMode, 1);
    EXPECT_EQ(doc->ColumnShown, (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ(doc->ColumnTitle, (std::array<std::string, 3>{"站号_012", "", ""}));
    EXPECT_EQ(doc->Values[IndexOfId(CompareFiles::kF07)], 5500);
    // The nines put into the seed above must be gone, or a later save would write stale values for
    // columns that are not shown.
    EXPECT_EQ(doc->Values2, ValueArray{});
    EXPECT_EQ(doc->Values3, ValueArray{});
}

TEST(CompareTitles, DriveTitleNamesTheStationInThreeDigits)
{
    EXPECT_EQ(Text(TextId::Station), "站号");
    // The number is padded with zeros to three digits: 7 becomes 007, while 254 is unchanged.
    for (auto [station, title] : {std::pair{7, "站号_007"}, {12, "站号_012"}, {254, "站号_254"}})
        EXPECT_EQ(DriveColumnTitle(station), title);
}

// The titles are lines of a GBK file; a name that line cannot hold still gives a compare
// document that can be saved.
TEST_F(CompareDocumentTest, FileTitlesAreTextsTheCompareFileCanHold)
{
    // One question mark replaces one character or one bad byte: the four-byte emoji gives one, the
    // two bytes that are not UTF-8 give two, and the two bytes left of a cut character give one
    // together. Control characters are replaced as well, since a line break would split the title
    // line.
    const struct
    {
        std::string name, title;
    } cases[] = {
        {"pump.qx7", "pump.qx7"},   {"一号泵站.qx7", "一号泵站.qx7"},  {"a\nb.qx7", "a?b.qx7"},
        {"tab\t.qx7", "tab?.qx7"},  {"\xF0\x9F\x98\x80.qx7", "?.qx7"}, // an emoji: no GBK character
        {"\xFF\xFE.qx7", "??.qx7"},                                    // not UTF-8 at all
        {"cut\xE4\xB8", "cut?"},                                       // a character cut short
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StorableTitle(c.name), c.title);
        // The slot is filled by hand, so the odd names need not exist on disk. Comparing it with
        // itself lists no rows, and the document must still save.
        CompareSlot first;
        first.FileName = c.name;
        first.Loaded = true;
        SeedFileWithFile(state.Seed, first, first, FilesDiffer(first, first));
        EXPECT_TRUE(NewDocument()->SaveTo(files.Path("titles.mqx")).Ok);
    }
}

TEST_F(CompareDocumentTest, SavedAndReopenedKeepsColumnsTitlesAndRowFlags)
{
    std::array<CompareSlot, kColumnCount> slots;
    // Slot 0 stays empty, so the round trip also covers a hidden column with its dashes as title,
    // next to a title outside ASCII.
    slots[1] = Slot("二号.qx7", 5, false, {{CompareFiles::kF07, 4400}, {CompareFiles::kC05, 2}});
    slots[2] = Slot("three.qx7", 5, false, {{CompareFiles::kC15, 2}});
    SeedFilesWithDefaults(state, {5, false}, slots);
    const auto doc = NewDocument();
    // Each row is listed if either loaded file leaves the defaults there: F07 and C05 come from
    // the second slot, C15 from the third.
    ASSERT_EQ(CompareFiles::Listed(*doc), (std::vector<std::string>{"F07", "C05", "C15"}));
    const std::string path = files.Path("result.mqx");
    ASSERT_TRUE(doc->SaveTo(path).Ok);

    // A fresh state makes sure that what the reopened document holds came from the file and not
    // from the seed used above.
    AppState other;
    CKestrinDoc reopened(other);
    ASSERT_TRUE(reopened.OnOpenDocument(path).Ok());
    EXPECT_EQ(reopened.CompareMode, 3);
    EXPECT_EQ(reopened.ColumnShown, doc->ColumnShown);
    EXPECT_EQ(reopened.ColumnTitle,
              (std::array<std::string, 3>{"------", "二号.qx7", "three.qx7"}));
    EXPECT_EQ(reopened.RowFlags, doc->RowFlags);
    EXPECT_EQ(reopened.Values, doc->Values);
    EXPECT_EQ(reopened.Values2, doc->Values2);
    EXPECT_EQ(reopened.Values3, doc->Values3);
    EXPECT_EQ(reopened.Model, 5);
    EXPECT_FALSE(reopened.Freq50Hz);
    // A new compare document counts as modified, whereas one just read from its file does not.
    EXPECT_FALSE(reopened.IsModified());
}

} // namespace
