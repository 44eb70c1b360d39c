/*
 * Tests CommandRule, which derives a command's enabled state, check mark and waiting reason from
 * the application state and a command context. Small builders make the states and contexts, and a
 * table of named cases runs them through one parameterized test for the enabled state. The
 * separate tests below cover check marks, handlers and reasons. No application or drive is
 * started; the inputs are plain values.
 */
#include "app/CommandRules.h"
#include "app/CommandIds.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace CommandId;

// One row of the table: the inputs of a single CommandRule call and the enabled state expected
// from it.
struct RuleCase
{
    std::string name;
    AppState state;
    CommandContext context;
    int id;
    bool enabled;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RuleCase &c, std::ostream *out)
{
    *out << c.name;
}

AppState Connected()
{
    AppState state;
    state.Connected = true;
    return state;
}

// Takes the state by value and returns the changed copy, so a shared constant such as kIdle stays
// as it is. The member pointer lets one helper set whichever bool flag a case needs.
AppState With(AppState state, bool AppState::*flag)
{
    state.*flag = true;
    return state;
}

// Stands for a program that has a handler for each command. Without carriesOut a command is
// disabled whatever the state, as the NoHandlerNoCommand case shows, so the cases about other
// conditions start from here.
CommandContext Everything(CommandContext context = {})
{
    context.carriesOut = [](int) {
        return true;
    };
    return context;
}

// The line runs a transfer (a scan, the monitor's probe, the line window's work).
CommandContext Transferring(CommandContext context)
{
    context.transferBusy = true;
    return context;
}

// An open document with its view. Mode 0 is a parameter document, which can be written to the
// drive; the cases with modes 1 and 3 expect Write to be disabled.
CommandContext Document(int compareMode = 0)
{
    CommandContext context;
    context.documentOpen = true;
    context.viewOpen = true;
    context.compareMode = compareMode;
    return Everything(context);
}

CommandContext Previewing()
{
    CommandContext context = Document();
    context.previewing = true;
    return context;
}

// Only the count is set and no document is open, so the recent-file cases depend on the count
// alone.
CommandContext RecentFiles(int count)
{
    CommandContext context;
    context.recentFileCount = count;
    return Everything(context);
}

class CommandRules : public ::testing::TestWithParam<RuleCase>
{};

TEST_P(CommandRules, DecideWhetherACommandIsEnabled)
{
    const RuleCase &c = GetParam();
    EXPECT_EQ(CommandRule(c.id, c.state, c.context).enabled, c.enabled);
}

const AppState kIdle;

// Many disabled cases differ from an enabled one in a single condition, so a failure points at the
// rule concerned: WriteCompareDocument is WriteParameterDocument with mode 1 in place of 0. The
// recent-file ids count up from RecentFirst, so with two files RecentFirst + 1 is the last one
// enabled and RecentFirst + 2 is grayed. The name function at the end puts each case's name into
// the test's name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandRules,
    ::testing::Values(
        RuleCase{"ConnectWhenIdle", kIdle, Everything(), Connect, true},
        RuleCase{"ConnectDuringAScan", kIdle, Transferring(Everything()), Connect, false},
        RuleCase{"ReadNotConnected", kIdle, Everything(), Read, false},
        RuleCase{"ReadConnected", Connected(), Everything(), Read, true},
        RuleCase{"ReadDuringARead", With(Connected(), &AppState::OperationActive), Everything(),
                 Read, false},
        RuleCase{"DriveCompareConnected", Connected(), Everything(), CompareDrive, true},
        RuleCase{"DriveCompareNotConnected", kIdle, Everything(), CompareDrive, false},
        RuleCase{"DriveCompareWithMonitor", With(Connected(), &AppState::MonitorOpen), Everything(),
                 CompareDrive, false},
        RuleCase{"DriveCompareDuringAScan", Connected(), Transferring(Everything()), CompareDrive,
                 false},
        RuleCase{"FileComparesNeedNoDrive", kIdle, Everything(), CompareFiles, true},
        RuleCase{"WriteParameterDocument", Connected(), Document(), Write, true},
        RuleCase{"WriteCompareDocument", Connected(), Document(1), Write, false},
        RuleCase{"WriteFilesCompareDocument", Connected(), Document(3), Write, false},
        RuleCase{"WriteWithoutDocument", Connected(), Everything(), Write, false},
        RuleCase{"WriteNotConnected", kIdle, Document(), Write, false},
        RuleCase{"WriteWithMonitor", With(Connected(), &AppState::MonitorOpen), Document(), Write,
                 false},
        RuleCase{"WriteDuringAScan", Connected(), Transferring(Document()), Write, false},
        RuleCase{"PrintTitleWithView", kIdle, Document(), PrintTitle, true},
        RuleCase{"PrintTitleInPreview", kIdle, Previewing(), PrintTitle, false},
        RuleCase{"PrintTitleWithoutDocument", kIdle, Everything(), PrintTitle, false},
        RuleCase{"MonitorConnected", Connected(), Everything(), Monitor, true},
        RuleCase{"MonitorNotConnected", kIdle, Everything(), Monitor, false},
        RuleCase{"LineConnected", Connected(), Everything(), LineWork, true},
        RuleCase{"LineNotConnected", kIdle, Everything(), LineWork, false},
        RuleCase{"LineWithMonitor", With(Connected(), &AppState::MonitorOpen), Everything(),
                 LineWork, false},
        RuleCase{"LineDuringAScan", Connected(), Transferring(Everything()), LineWork, false},
        RuleCase{"LineDuringARead", With(Connected(), &AppState::OperationActive), Everything(),
                 LineWork, false},
        // The history is a file: it opens without a link and while the line works.
        RuleCase{"HistoryDuringAScan", kIdle, Transferring(Everything()), History, true},
        RuleCase{"OnlineEditAlways", With(kIdle, &AppState::OperationActive), Everything(),
                 OnlineEdit, true},
        RuleCase{"SaveWithoutDocument", kIdle, Everything(), FileSave, false},
        RuleCase{"SaveWithDocument", kIdle, Document(), FileSave, true},
        RuleCase{"FindWithoutDocument", kIdle, Everything(), Find, false},
        RuleCase{"NewAlways", kIdle, Transferring(Everything()), FileNew, true},
        RuleCase{"RecentPlaceholderGrayed", kIdle, RecentFiles(0), RecentFirst, false},
        RuleCase{"RecentSecondOfTwo", kIdle, RecentFiles(2), RecentFirst + 1, true},
        RuleCase{"RecentThirdOfTwo", kIdle, RecentFiles(2), RecentFirst + 2, false},
        RuleCase{"NoHandlerNoCommand", Connected(), CommandContext{}, Read, false}),
    [](const ::testing::TestParamInfo<RuleCase> &info) { return info.param.name; });

TEST(CommandRuleChecks, FollowTheirFlags)
{
    AppState state;
    CommandContext context = Everything();
    // Only the tool bar is hidden; the status bar keeps its default, so the two expectations below
    // show that each follows its own flag.
    context.toolBarVisible = false;
    EXPECT_FALSE(CommandRule(OnlineEdit, state, context).checked);
    EXPECT_FALSE(CommandRule(ViewToolBar, state, context).checked);
    EXPECT_TRUE(CommandRule(ViewStatusBar, state, context).checked);
    state.Settings.OnLineEdit = true;
    EXPECT_TRUE(CommandRule(OnlineEdit, state, context).checked);
    // A command without an on/off state stays unchecked, even with the online edit flag set.
    EXPECT_FALSE(CommandRule(FileNew, state, context).checked);
}

// carriesOut is asked with the id of the command in question. Both commands would be enabled in
// this connected state if each had a handler, so the handler alone makes the difference.
TEST(CommandRuleChecks, AHandlerForOneCommandEnablesNoOther)
{
    CommandContext context;
    context.carriesOut = [](int id) {
        return id == Monitor;
    };
    EXPECT_TRUE(CommandRule(Monitor, Connected(), context).enabled);
    EXPECT_FALSE(CommandRule(Read, Connected(), context).enabled);
}

// A drive command the line or the link holds back says what to wait for or do first; one held
// back by anything else, or enabled, says nothing.
TEST(CommandRuleChecks, AHeldBackDriveCommandSaysWhy)
{
    // The order of the conditions matters here as well: Read without a link gives the connect hint
    // when it has a handler, but an empty text when it has none. Write on a compare document and
    // FileSave without a document are disabled by something other than the line or the link, so
    // their text is empty too.
    const struct
    {
        AppState state;
        CommandContext context;
        int id;
        std::string why;
    } cases[] = {
        {kIdle, Everything(), Read, "尚未连接变频器: 请先连接 (操作 > 连接)"},
        {With(Connected(), &AppState::MonitorOpen), Document(), Write,
         "监视窗口打开时不可用: 请先关闭监视窗口"},
        {With(Connected(), &AppState::OperationActive), Everything(), LineWork,
         "通讯进行中: 请等待当前操作结束, 或将其取消"},
        {kIdle, Transferring(Everything()), Connect, "通讯进行中: 请等待当前操作结束, 或将其取消"},
        {Connected(), Everything(), Read, ""}, // enabled
        {Connected(), Document(1), Write, ""},
        {kIdle, Everything(), FileSave, ""},
        {kIdle, CommandContext{}, Read, ""},
    };
    for (const auto &c : cases) {
        const CommandState rule = CommandRule(c.id, c.state, c.context);
        EXPECT_EQ(rule.why, c.why) << c.id;
        // The check goes one way only: a reason implies a disabled command, but an empty reason
        // says nothing, since it occurs with both enabled and disabled commands.
        if (!c.why.empty()) {
            EXPECT_FALSE(rule.enabled) << c.id;
        }
    }
}

} // namespace
