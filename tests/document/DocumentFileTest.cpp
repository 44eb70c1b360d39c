/*
 * Checks reading and writing of parameter files (.qx7) and compare files (.mqx), and the smaller
 * reader that takes just row flags and values from a parameter file. Stored fixture files are
 * compared with contents built here in code, in both directions. For the refusals, a good fixture
 * is loaded as bytes, one spot is changed by a helper, and the message id of the read is checked.
 * Writing is tested the same way, by changing one text in otherwise empty data.
 */
#include "document/DocumentFile.h"
#include "document/SlotFile.h"

#include "document/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The header " QX725 Ver:1.2.060623" has 21 characters, and its line feed makes 22. The offsets
// below hold only while the header keeps this length.
constexpr std::size_t kHeaderBytes = 22;
constexpr std::size_t kModeOffsetParameter = kHeaderBytes + 10; // after "Parameter\n"
constexpr std::size_t kModeOffsetCompare = kHeaderBytes + 8;    // after "Compare\n"

// CompareMode keeps its initial value. Rows from kParamRows up to kParamSlots have flag 0 but are
// still stored, so they take part in the comparison too.
DocumentFileData PatternParameterData()
{
    DocumentFileData data;
    data.Model = 3;
    data.Freq50Hz = true;
    for (int row = 0; row < kParamSlots; ++row) {
        data.RowFlags[row] = row < kParamRows ? 1 : 0;
        data.Values[row] = PatternValue(row, 0);
    }
    for (int station = 1; station <= kStationTitleCount; ++station)
        data.StationTitles[station - 1] = PatternStationTitle(station);
    data.PrintTitleTexts = kPatternPrintTitles;
    return data;
}

// Flags are set for rows 1, 5, 9 and so on. The value columns differ by 1000 in ordinary rows, so
// swapped columns show up: row 1 holds 37, 1037 and 2037.
DocumentFileData PatternCompareData()
{
    DocumentFileData data;
    data.CompareMode = 3;
    data.Model = 7;
    data.ColumnShown = {1, 0, 1};
    data.ColumnTitle = {"a.qx7", "------", "乙文件.qx7"};
    for (int row = 0; row < kParamSlots; ++row) {
        data.RowFlags[row] = row < kParamRows && row % 4 == 1 ? 1 : 0;
        data.Values[row] = PatternValue(row, 0);
        data.Values2[row] = PatternValue(row, 1);
        data.Values3[row] = PatternValue(row, 2);
    }
    data.PrintTitleTexts = kPatternPrintTitles;
    return data;
}

DocumentFileData EmptyData(int compareMode)
{
    DocumentFileData data;
    data.CompareMode = compareMode;
    return data;
}

struct FixtureCase
{
    const char *file;
    std::function<DocumentFileData()> contents;
};

const FixtureCase kFixtures[] = {
    {"pattern.qx7", PatternParameterData},
    {"pattern.mqx", PatternCompareData},
    {"empty.qx7",
     [] {
         return EmptyData(0);
     }},
    {"empty.mqx",
     [] {
         return EmptyData(1);
     }},
};

// The fixtures come from a script that knows only the layout table: reading one must give what
// the script put in, and writing those contents must give the script's bytes.
TEST(DocumentFile, ReadsAndWritesTheFilesMadeFromTheLayoutTable)
{
    for (const FixtureCase &fixture : kFixtures) {
        SCOPED_TRACE(fixture.file);
        const std::string bytes = ReadBytes(FixturePath(fixture.file));
        ASSERT_FALSE(bytes.empty());
        const DocumentFileRead read = ReadDocumentBytes(bytes);
        ASSERT_TRUE(read.Message.Ok()) << read.Message.MessageId;
        EXPECT_EQ(read.Data, fixture.contents());
        // The writer gives an optional, so a refused write also fails this comparison.
        EXPECT_EQ(FormatDocumentFile(fixture.contents()), bytes);
    }
}

TEST(DocumentFile, FilesWithEmptyTextsHaveTheirFixedSizes)
{
    // In a parameter file the texts start at 1541, and 254 station titles and 8 print titles each
    // take one line feed when empty: 1541 + 262 = 1803.
    EXPECT_EQ(FormatDocumentFile(EmptyData(0))->size(), 1803u);
    for (int mode : {1, 2, 3})
        EXPECT_EQ(FormatDocumentFile(EmptyData(mode))->size(), 3953u);
}

// Fixed-size fields are taken by size, so line feeds inside them (row 3 holds 10, row 4
// 0x0A0A0A0A) must not shift anything after them.
TEST(DocumentFile, LineFeedBytesAmongTheValuesDoNotDisturbReading)
{
    const DocumentFileRead read = ReadDocumentFile(FixturePath("pattern.qx7"));
    ASSERT_TRUE(read.Message.Ok());
    EXPECT_EQ(read.Data.Values[3], 10);
    EXPECT_EQ(read.Data.Values[4], 0x0A0A0A0A);
    // Row 8 is the first ordinary value after the special rows 3 to 7. It holds 296, and a reader
    // that had slipped by even one byte would give another number.
    EXPECT_EQ(read.Data.Values[8], 8 * 37);
    EXPECT_EQ(read.Data.StationTitles[0], "1号泵站");
    // This is the last text of the file and follows an empty one, so it also shows that empty
    // titles are counted.
    EXPECT_EQ(read.Data.PrintTitleTexts[7], "备注三 end");
}

// Replaces the first line and keeps its line feed, so the header is passed without one. The bytes
// must contain a line feed, otherwise substr throws.
std::string WithHeader(const std::string &bytes, const std::string &header)
{
    return header + bytes.substr(bytes.find('\n'));
}

// Replaces the second line in the same way. A kind passed as "Parameter\r" therefore ends in CR LF
// in the result.
std::string WithKind(const std::string &bytes, const std::string &kind)
{
    const std::size_t start = bytes.find('\n') + 1;
    const std::size_t end = bytes.find('\n', start);
    return bytes.substr(0, start) + kind + bytes.substr(end);
}

// Overwrites four bytes, lowest byte first, without changing the size: 7 becomes 07 00 00 00. The
// offset must leave four bytes before the end.
std::string WithInt32At(std::string bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
    return bytes;
}

struct ContentCase
{
    const char *name;
    const char *fixture;
    std::function<std::string(const std::string &)> change;
    int message; // 0: accepted
};

// Where a file has two faults, the expected message shows which check comes first. The file with
// version 1.0 cut to 1000 bytes ends inside the values, which run from 341 to 1541, so it is a
// wrong format and not an old version. Compare mode must agree with the kind: zero for Parameter,
// nonzero for Compare.
const ContentCase kContentCases[] = {
    {"current version", "pattern.qx7", [](auto b) { return b; }, 0},
    {"version 1.1", "pattern.qx7", [](auto b) { return WithHeader(b, " QX725 Ver:1.1.050101"); },
     0},
    {"version 2.0", "pattern.mqx", [](auto b) { return WithHeader(b, " QX725 Ver:2.0.070101"); },
     0},
    {"version 1.0", "pattern.qx7", [](auto b) { return WithHeader(b, " QX725 Ver:1.0.050101"); },
     TextId::NotVersion12File},
    {"version 0.9", "pattern.mqx", [](auto b) { return WithHeader(b, " QX725 Ver:0.9.040101"); },
     TextId::NotVersion12File},
    {"no blank before the series", "pattern.qx7",
     [](auto b) { return WithHeader(b, "QX725 Ver:1.2.060623"); }, TextId::WrongFileFormat},
    {"another series", "pattern.qx7", [](auto b) { return WithHeader(b, " QX726 Ver:1.2.060623"); },
     TextId::WrongFileFormat},
    {"header too short for a version", "pattern.qx7",
     [](auto b) { return WithHeader(b, " QX725 Ver:1"); }, TextId::WrongFileFormat},
    {"old version checked only after the whole file", "pattern.qx7",
     [](auto b) { return WithHeader(b, " QX725 Ver:1.0.050101").substr(0, 1000); },
     TextId::WrongFileFormat},
    {"kind Compare with compare mode 0", "pattern.mqx",
     [](auto b) { return WithInt32At(b, kModeOffsetCompare, 0); }, TextId::WrongFileFormat},
    {"kind Parameter with compare mode 2", "pattern.qx7",
     [](auto b) { return WithInt32At(b, kModeOffsetParameter, 2); }, TextId::WrongFileFormat},
    {"unknown kind", "pattern.qx7", [](auto b) { return WithKind(b, "parameter"); },
     TextId::WrongFileFormat},
    {"kind line with CR LF", "pattern.qx7", [](auto b) { return WithKind(b, "Parameter\r"); },
     TextId::WrongFileFormat},
    {"empty file", "pattern.qx7", [](auto) { return std::string(); }, TextId::WrongFileFormat},
    {"no line end anywhere", "pattern.qx7", [](auto) { return std::string(" QX725 Ver:1.2.0"); },
     TextId::WrongFileFormat},
    {"bytes after the last field", "pattern.mqx", [](auto b) { return b + "tail\n"; }, 0},
};

TEST(DocumentFile, ChecksHeaderKindModeAndVersionInOrder)
{
    for (const ContentCase &c : kContentCases) {
        SCOPED_TRACE(c.name);
        const DocumentFileRead read
            = ReadDocumentBytes(c.change(ReadBytes(FixturePath(c.fixture))));
        EXPECT_EQ(read.Message.MessageId, c.message);
        // The caption is set for accepted files too, so it does not tell whether a read succeeded.
        EXPECT_EQ(read.Message.CaptionId, TextId::OpenCaption);
    }
}

TEST(DocumentFile, EveryFileThatEndsEarlyIsAWrongFormat)
{
    for (const char *name : {"pattern.qx7", "pattern.mqx"}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadBytes(FixturePath(name));
        // The longest prefix lacks just the last byte and must be refused as well. ASSERT stops at
        // the first size that fails instead of reporting thousands.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            // A copy of exactly that size, so the sanitizer sees any read past it.
            const std::string prefix = bytes.substr(0, size);
            ASSERT_EQ(ReadDocumentBytes(prefix).Message.MessageId, TextId::WrongFileFormat) << size;
        }
    }
}

TEST(DocumentFile, ModelAndCompareModeOutOfRangeAreTakenAsRead)
{
    const std::string compare = ReadBytes(FixturePath("pattern.mqx"));
    // A Compare file needs a mode other than 0, but no upper limit is applied, and the third value
    // column is still read with mode 7.
    const DocumentFileRead mode7 = ReadDocumentBytes(WithInt32At(compare, kModeOffsetCompare, 7));
    ASSERT_TRUE(mode7.Message.Ok());
    EXPECT_EQ(mode7.Data.CompareMode, 7);
    EXPECT_EQ(mode7.Data.Values3, PatternCompareData().Values3);

    const std::string parameter = ReadBytes(FixturePath("pattern.qx7"));
    const DocumentFileRead model
        = ReadDocumentBytes(WithInt32At(parameter, kModeOffsetParameter + 4, 0xFFFFFFFF));
    ASSERT_TRUE(model.Message.Ok());
    EXPECT_EQ(model.Data.Model, -1);
}

TEST(DocumentFile, MissingOrUnreadableFileCannotBeOpened)
{
    TempFolder folder;
    EXPECT_EQ(ReadDocumentFile(folder.File("missing.qx7")).Message.MessageId,
              TextId::CannotOpenFile);
    // On Linux a folder can be opened for reading and fails only when it is read, so checking the
    // open alone would not be enough.
    const std::string theFolderItself = folder.File("");
    EXPECT_EQ(ReadDocumentFile(theFolderItself).Message.MessageId, TextId::CannotOpenFile);
}

TEST(DocumentFile, DamagedGbkInATitleStillOpensTheFile)
{
    std::string bytes = ReadBytes(FixturePath("empty.qx7"));
    // Station title 1 becomes "A", a byte GBK never uses, "B" and a lead byte without its trail.
    const std::size_t firstStation = bytes.size() - 254 - 8;
    // The literal is split because a hex escape takes every hex digit that follows: "\xFFB" would
    // be read as one escape.
    bytes.insert(firstStation, "A\xFF"
                               "B\x81");
    const DocumentFileRead read = ReadDocumentBytes(bytes);
    ASSERT_TRUE(read.Message.Ok());
    // The lead byte must not swallow the line feed after it. If it did, titles 1 and 2 would run
    // together and the file would end one line early.
    EXPECT_EQ(read.Data.StationTitles[0], "A\uFFFDB\uFFFD");
    EXPECT_EQ(read.Data.StationTitles[1], "");
}

struct TextCase
{
    const char *name;
    int compareMode;
    std::function<void(DocumentFileData &)> change;
    const char *error; // nullptr: the file is written
};

// Array indexes count from 0 and the messages from 1, so StationTitles[4] is reported as station
// title 5. The bytes EF BF BD are U+FFFD, which reading puts in place of damaged GBK, so such a
// title cannot be written back unchanged.
const TextCase kTextCases[] = {
    {"line feed in a station title", 0, [](auto &d) { d.StationTitles[4] = "a\nb"; },
     "station title 5 holds a line break"},
    {"character GBK lacks in a print title", 0, [](auto &d) { d.PrintTitleTexts[1] = "🙂"; },
     "print title 2 holds a character that GBK cannot represent"},
    {"replacement character from a damaged file", 3,
     [](auto &d) { d.ColumnTitle[2] = "x\xEF\xBF\xBD"; },
     "column title 3 holds a character that GBK cannot represent"},
    {"station titles are not part of a compare file", 1,
     [](auto &d) { d.StationTitles[0] = "🙂\n"; }, nullptr},
    {"column titles are not part of a parameter file", 0,
     [](auto &d) { d.ColumnTitle[0] = "🙂"; }, nullptr},
};

TEST(DocumentFile, RefusesToWriteTextsTheLayoutCannotHold)
{
    for (const TextCase &c : kTextCases) {
        SCOPED_TRACE(c.name);
        DocumentFileData data = EmptyData(c.compareMode);
        c.change(data);
        std::string error;
        const auto bytes = FormatDocumentFile(data, &error);
        if (c.error) {
            EXPECT_FALSE(bytes);
            EXPECT_EQ(error, c.error);
        } else {
            ASSERT_TRUE(bytes);
            // Equal bytes show that a text foreign to the file's kind is left out, not merely
            // tolerated.
            EXPECT_EQ(*bytes, FormatDocumentFile(EmptyData(c.compareMode)));
        }
    }
}

TEST(SlotFile, TakesRowFlagsAndValuesOfAParameterFile)
{
    const SlotFileRead read = ReadSlotFile(FixturePath("pattern.qx7"));
    ASSERT_TRUE(read.Message.Ok());
    EXPECT_EQ(read.Values.RowFlags, PatternParameterData().RowFlags);
    EXPECT_EQ(read.Values.Values, PatternParameterData().Values);
}

TEST(SlotFile, RefusesWhatIsNotAParameterFile)
{
    const std::string parameter = ReadBytes(FixturePath("pattern.qx7"));
    const std::string compare = ReadBytes(FixturePath("pattern.mqx"));
    // The 9 bytes are compare mode, model and the one-byte frequency flag; 300 flags and 300
    // four-byte values follow: 32 + 9 + 300 + 1200 = 1541.
    const std::size_t valuesEnd = kModeOffsetParameter + 9 + 300 + 1200;
    const struct
    {
        const char *name;
        std::string bytes;
        int message;
    } cases[] = {
        {"compare file", compare, TextId::WrongFileFormat},
        {"compare mode 2 in a parameter file", WithInt32At(parameter, kModeOffsetParameter, 2),
         TextId::WrongFileFormat},
        {"wrong header", WithHeader(parameter, "QX725 Ver:1.2.060623"), TextId::WrongFileFormat},
        {"ends inside the values", parameter.substr(0, valuesEnd - 1), TextId::WrongFileFormat},
        {"ends right after the values", parameter.substr(0, valuesEnd), 0},
        {"version is not looked at", WithHeader(parameter, " QX725 Ver:1.0.050101"), 0},
    };
    // A file that stops exactly after the values is accepted here although ReadDocumentBytes
    // refuses it, because this reader needs none of the texts. One byte less cuts the last value
    // and is refused.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadSlotFileBytes(c.bytes).Message.MessageId, c.message);
    }
    TempFolder folder;
    EXPECT_EQ(ReadSlotFile(folder.File("none.qx7")).Message.MessageId, TextId::CannotOpenFile);
}

} // namespace
