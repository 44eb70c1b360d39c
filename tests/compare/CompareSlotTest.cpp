// Reading parameter files into the slots of the compare dialogs.
#include "compare/CompareSlot.h"

#include "compare/CompareFiles.h"

#include "document/FileMessage.h"

#include <fstream>
#include <functional>
#include <iterator>

namespace {

// Loads files into a CompareSlot and checks what the slot takes over, which files it refuses and
// what a refusal leaves behind. Each test writes its input through CompareFiles into a temporary
// folder, calls Load and compares the slot with the data that was written. The refused files are
// made from the bytes of a good one, changed in one respect, or are paths that cannot be read as a
// file.
class CompareSlotTest : public ::testing::Test
{
protected:
    CompareFiles files;
};

TEST_F(CompareSlotTest, TakesTheValuesAndRowFlagsOfAParameterFile)
{
    const std::string path
        = files.WriteParameters("泵站一.qx7", 3, true, {{CompareFiles::kC05, 9}});
    CompareSlot slot;
    ASSERT_TRUE(slot.Load(path).Ok());
    EXPECT_TRUE(slot.Loaded);
    EXPECT_EQ(slot.Path, path);
    EXPECT_EQ(slot.FileName, "泵站一.qx7");
    // The expected data is built a second time instead of being read back from the file, so it
    // does not depend on the loading code under test.
    const DocumentFileData written = CompareFiles::Parameters(3, true, {{CompareFiles::kC05, 9}});
    EXPECT_EQ(slot.Values, written.Values);
    EXPECT_EQ(slot.RowFlags, written.RowFlags);
}

// Each refused file leaves a slot that already holds a file exactly as it was.
TEST_F(CompareSlotTest, AFileThatCannotBeUsedChangesNothing)
{
    const std::string parameterFile = files.WriteParameters("good.qx7", 0, true);
    std::string parameterBytes;
    {
        std::ifstream in(parameterFile, std::ios::binary);
        parameterBytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Overwrites bytes in place. The copy keeps its length, and the fields behind the patch keep
    // their offsets.
    const auto patched = [&](std::size_t at, const std::string &bytes) {
        std::string copy = parameterBytes;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    constexpr std::size_t kModeAt = 22 + 10; // after the header and "Parameter\n"
    const struct
    {
        const char *what;
        std::function<std::string()> make;
        int message;
    } cases[] = {
        {"compare file", [&] { return files.WriteCompare("result.mqx"); }, TextId::WrongFileFormat},
        {"missing", [&] { return files.Path("nowhere.qx7"); }, TextId::CannotOpenFile},
        {"a folder", [&] { return files.Path(""); }, TextId::CannotOpenFile},
        {"no blank before the series",
         [&] { return files.WriteBytes("old.qx7", parameterBytes.substr(1)); },
         TextId::WrongFileFormat},
        {"kind Compare",
         [&] {
             // The explicit length keeps the two NULs. They pad the text to the ten bytes of
             // "Parameter\n", so the mode behind it still starts at byte 32.
             return files.WriteBytes("kind.qx7", patched(22, std::string("Compare\n\0\0", 10)));
         },
         TextId::WrongFileFormat},
        {"compare mode 2 in a parameter file",
         [&] { return files.WriteBytes("mode.qx7", patched(kModeAt, std::string("\2", 1))); },
         TextId::WrongFileFormat},
        {"cut in its values",
         [&] { return files.WriteBytes("short.qx7", parameterBytes.substr(0, 600)); },
         TextId::WrongFileFormat},
    };
    // Another model and frequency than the refused files, and F07 at 1234, so values copied in
    // before a refusal can be told from the ones held here.
    const std::string first = files.WriteParameters("first.qx7", 2, false, {{7, 1234}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CompareSlot slot;
        ASSERT_TRUE(slot.Load(first).Ok());
        const CompareSlot before = slot;
        EXPECT_EQ(slot.Load(c.make()).MessageId, c.message);
        EXPECT_EQ(slot.Path, before.Path);
        EXPECT_EQ(slot.FileName, before.FileName);
        EXPECT_EQ(slot.Values, before.Values);
        EXPECT_EQ(slot.RowFlags, before.RowFlags);
        EXPECT_TRUE(slot.Loaded);

        // The same refusal on a slot that never held a file: it must not end up marked as loaded.
        CompareSlot empty;
        EXPECT_FALSE(empty.Load(c.make()).Ok());
        EXPECT_FALSE(empty.Loaded);
        EXPECT_TRUE(empty.FileName.empty());
    }
}

// Slots beyond the catalogue name no parameter: whatever a file holds there stays out.
TEST_F(CompareSlotTest, IgnoresWhatAFileHoldsBeyondTheCatalogue)
{
    DocumentFileData data = CompareFiles::Parameters(0, true, {});
    data.Values[200] = 77;
    data.RowFlags[200] = 1;
    CompareSlot slot;
    ASSERT_TRUE(slot.Load(files.Write("junk.qx7", data)).Ok());
    EXPECT_EQ(slot.Values[200], 0);
    EXPECT_EQ(slot.RowFlags[200], 0);
    // The last catalogue row must still arrive, which places the cut exactly behind it.
    EXPECT_EQ(slot.Values[kParamRows - 1], data.Values[kParamRows - 1]);
}

} // namespace
