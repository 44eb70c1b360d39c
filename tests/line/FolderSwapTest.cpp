/*
 * Runs ReplaceFolder on real directories inside a temporary folder made for each test. Fresh makes
 * a sibling of the target and fills it with one line.json, so the text of that file tells which
 * folder now bears the target's name. Content reads that text back and Entries counts what lies in
 * the parent; together they show how a replacement ended.
 */
#include "line/FolderSwap.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

// A folder put in place of another on a real file system: exchanged in one step, so that the
// target is never missing, and nothing of either left beside it.

namespace {

namespace fs = std::filesystem;

class FolderSwapTest : public testing::Test
{
protected:
    std::string Fresh(const std::string &content) const
    {
        std::string error;
        std::string folder = MakeFolderBeside(m_target, &error);
        EXPECT_FALSE(folder.empty()) << error;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the folder is handed on to be moved.
        std::ofstream(folder + "/line.json") << content;
        return folder;
    }

    std::string Content() const
    {
        std::ifstream file(m_target + "/line.json");
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::size_t Entries() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(m_temp.Path()), fs::directory_iterator()));
    }

    TempFolder m_temp{"qx725-swap"};
    // Must stay below m_temp: members are initialised in order of declaration, and this one reads
    // its path.
    std::string m_target = m_temp.Path() + "/line";
};

TEST_F(FolderSwapTest, ANewFolderTakesTheNameOfTheOldOneAndTheOldOneIsGone)
{
    std::string error;
    // No target exists at this first call, so it covers plain placement; the second call covers a
    // real exchange.
    ASSERT_TRUE(ReplaceFolder(Fresh("first"), m_target, &error)) << error;
    EXPECT_EQ(Content(), "first");
    ASSERT_TRUE(ReplaceFolder(Fresh("second"), m_target, &error)) << error;
    EXPECT_EQ(Content(), "second");
    EXPECT_EQ(Entries(), 1u) << "neither the old folder nor a temporary is left";
}

TEST_F(FolderSwapTest, TheTargetIsNeverMissingWhileItIsReplaced)
{
    std::string error;
    ASSERT_TRUE(ReplaceFolder(Fresh("0"), m_target, &error)) << error;
    std::atomic<bool> done = false;
    std::atomic<int> missing = 0;
    std::atomic<long> looks = 0;
    std::thread watcher([&] {
        struct stat seen
        {};
        while (!done) {
            if (::stat(m_target.c_str(), &seen) != 0)
                ++missing;
            ++looks;
        }
    });
    // Two renames leave a gap of a few microseconds each time: a watcher finds it well
    // within this many replacements.
    for (int n = 1; n <= 1000 && error.empty(); ++n) {
        // Leaves the loop instead of asserting: a return from here would destroy a thread still
        // joinable, which ends the whole program.
        if (!ReplaceFolder(Fresh(std::to_string(n)), m_target, &error))
            break;
    }
    // Has to come before the join, since the watcher loops until it sees this flag.
    done = true;
    watcher.join();
    EXPECT_TRUE(error.empty()) << error;
    // Keeps the zero below from being empty of meaning: the watcher must have looked more than
    // once per replacement on average.
    EXPECT_GT(looks, 1000);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(Content(), "1000");
}

TEST_F(FolderSwapTest, AFolderThatCannotBeMovedLeavesTheTargetAsItWas)
{
    std::string error;
    ASSERT_TRUE(ReplaceFolder(Fresh("kept"), m_target, &error)) << error;
    EXPECT_FALSE(ReplaceFolder(m_temp.Path() + "/nothing-here", m_target, &error));
    EXPECT_NE(error.find(m_target), std::string::npos) << error;
    EXPECT_EQ(Content(), "kept");
}

} // namespace
