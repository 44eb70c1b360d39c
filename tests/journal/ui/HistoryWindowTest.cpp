// The history window on a scripted journal: the rows as the user reads them, the filters it
// asks with, its sorting, and which rows its undo hands on, and when it refuses.
#include "journal/ui/HistoryWindow.h"
#include "journal/ui/HistoryModel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <ctime>
#include <stdexcept>

namespace {

constexpr const char *kTime = "2026-12-31T23:59:58.123Z";

// Fills the fields by position. Time, user, program, model and both values are the same in each
// row, so tests differ only in what they pass.
JournalRow Row(std::int64_t id, int station, const std::string &code, const std::string &outcome,
               const std::string &port = "COM1")
{
    return {id, kTime, "wang", "qx725", port, station, 0, code, "45.50", "50.00", outcome};
}

// Stands in for the journal and the line. The hooks read the members below at each call, so a test
// changes rows, port or failure first and then makes the window ask again.
class HistoryWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HistoryWindowHooks hooks;
        hooks.query = [this](const JournalFilter &filter) {
            // Recorded before the throw, so a query that fails is counted too.
            asked.push_back(filter);
            if (!failure.empty())
                throw std::runtime_error(failure);
            return rows;
        };
        hooks.undo = [this](const std::vector<JournalRow> &undone) {
            handed.push_back(undone);
        };
        hooks.linePort = [this] {
            return port;
        };
        window = std::make_unique<CHistoryWindow>(hooks);
    }

    void Show()
    {
        window->show();
        window->activateWindow();
        // Key presses and focus checks need an active window, and activation may arrive some time
        // after the request.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QString Cell(int row, int column) const
    {
        // Reads through the table's own model, so row numbers follow the order on screen, not the
        // order of the rows member.
        return window->Table()->model()->index(row, column).data().toString();
    }

    QStringList Column(int column) const
    {
        QStringList cells;
        for (int row = 0; row < window->Table()->model()->rowCount(); ++row)
            cells << Cell(row, column);
        return cells;
    }

    // Selects the rows of these ids, as clicks with Ctrl would.
    void SelectIds(std::initializer_list<std::int64_t> ids)
    {
        QItemSelectionModel *selection = window->Table()->selectionModel();
        selection->clearSelection();
        // Looks each id up in the shown order, since sorting moves rows. An id that is not listed
        // is passed over without a failure.
        for (int row = 0; row < window->Table()->model()->rowCount(); ++row) {
            if (std::find(ids.begin(), ids.end(), Cell(row, CHistoryModel::Id).toLongLong())
                != ids.end())
                selection->select(window->Table()->model()->index(row, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // Out of order on purpose for the checks: ids 3, 1, 2 show that the window sorts by itself,
    // and stations 10, 2, 7 sort differently as text and as numbers.
    std::vector<JournalRow> rows{Row(3, 10, "F01", "confirmed"), Row(1, 2, "F07", "pending"),
                                 Row(2, 7, "C03", "failed: 无应答")};
    std::vector<JournalFilter> asked;
    std::vector<std::vector<JournalRow>> handed;
    std::string port = "COM1";
    std::string failure;
    // Declared last and so destroyed first, while the members its hooks refer to still exist.
    std::unique_ptr<CHistoryWindow> window;
};

TEST_F(HistoryWindowTest, ShowsTheRowsNewestLastInTheUsersWords)
{
    Show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("修改记录"));
    QStringList headings;
    for (int column = 0; column < CHistoryModel::kColumnCount; ++column)
        headings << window->Table()->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headings, QStringList({"编号", "时间", "用户", "程序", "端口", "站号", "型号", "参数",
                                     "修改前", "修改后", "结果"}));
    // The query returned 3, 1, 2; the window lists by id, oldest at the top.
    EXPECT_EQ(Column(CHistoryModel::Id), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Column(CHistoryModel::Outcome), QStringList({"未完成", "失败: 无应答", "已确认"}));
    EXPECT_EQ(Cell(0, CHistoryModel::Code), "F07");
    EXPECT_EQ(Cell(0, CHistoryModel::Before), "45.50");
    EXPECT_EQ(Cell(0, CHistoryModel::After), "50.00");
    EXPECT_EQ(Cell(0, CHistoryModel::Port), "COM1");
    EXPECT_EQ(window->Status()->text(), QStringLiteral("共 3 条修改"));
}

// Needs no window, since both functions are called on the class itself.
TEST(HistoryModel, OutcomesAndTimesAsTheUserReadsThem)
{
    // Only the known beginning is translated, and the detail after it stays as stored. An outcome
    // of an unknown kind is shown unchanged, so a row from a later program can still be read.
    const struct
    {
        const char *outcome;
        const char *shown;
    } outcomes[] = {
        {"pending", "未完成"},
        {"confirmed", "已确认"},
        {"failed: 变频器异常 03", "失败: 变频器异常 03"},
        {"read back 45.00", "读回 45.00"},
        {"later kind", "later kind"},
    };
    for (const auto &c : outcomes)
        EXPECT_EQ(CHistoryModel::OutcomeText(c.outcome), QString::fromUtf8(c.shown)) << c.outcome;

    // Shanghai keeps no summer time: UTC+8 the whole year.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Asia/Shanghai");
    // Makes the C library take up the changed TZ; without it the old zone could stay in use.
    tzset();
    // 23:59:58 UTC plus 8 hours is 07:59:58 on the next day, here also the next year. The
    // milliseconds are dropped.
    EXPECT_EQ(CHistoryModel::LocalTimeText("2026-12-31T23:59:58.123Z"), "2027-01-01 07:59:58");
    EXPECT_EQ(CHistoryModel::LocalTimeText("not a time"), "not a time");
    // A null array means TZ was not set, which is not the same as set but empty, so the two are
    // restored differently.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

TEST_F(HistoryWindowTest, FiltersAskForTheLineTheStationAndTheParameter)
{
    // Station 0 stands for any station and becomes an empty optional. The code " f07 " is trimmed
    // and put in capitals. With no line open the ticked box has no port to ask for, so the filter
    // covers every port.
    const struct
    {
        const char *name;
        std::string line; // the open line's port; empty: not connected
        bool thisLine;
        int station;
        const char *code;
        JournalFilter expected;
    } cases[] = {
        {"connected, as opened", "COM1", true, 0, "", {"COM1", {}, "", "", 0}},
        {"every port", "COM1", false, 0, "", {"", {}, "", "", 0}},
        {"not connected", "", true, 0, "", {"", {}, "", "", 0}},
        {"station and code",
         "tcp://10.0.0.5:4001",
         true,
         7,
         " f07 ",
         {"tcp://10.0.0.5:4001", 7, "F07", "", 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        port = c.line;
        // Tells the window to read the port again. The box is set after this, so the case's own
        // choice is what the query sees.
        window->LineChanged();
        window->ThisLine()->setChecked(c.thisLine);
        window->Station()->setValue(c.station);
        window->Code()->setText(QString::fromUtf8(c.code));
        // The changes above may already have asked, so only the query of the click is counted.
        asked.clear();
        window->RefreshButton()->click();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].port, c.expected.port);
        EXPECT_EQ(asked[0].station, c.expected.station);
        EXPECT_EQ(asked[0].code, c.expected.code);
        // Filter() must agree with what was really asked.
        EXPECT_EQ(window->Filter().port, c.expected.port);
    }
}

TEST_F(HistoryWindowTest, TheLineFilterIsOnWhenALineOpensAndAChangedFilterAsksAgain)
{
    port.clear();
    window->LineChanged();
    // Without a line there is no port to filter by, so the box cannot be used.
    EXPECT_FALSE(window->ThisLine()->isEnabled());
    Show();
    port = "COM2";
    // Cleared after Show, so that the count below covers LineChanged alone.
    asked.clear();
    window->LineChanged();
    EXPECT_TRUE(window->ThisLine()->isChecked());
    ASSERT_EQ(asked.size(), 1u) << "a new line lists its own writes at once";
    EXPECT_EQ(asked.back().port, "COM2");
    window->Station()->setValue(4);
    // A changed station asks at once, without the refresh button: the count goes from 1 to 2.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked.back().station, 4);
}

TEST_F(HistoryWindowTest, AHeaderClickSortsByThatColumnAsNumbers)
{
    Show();
    QHeaderView *header = window->Table()->horizontalHeader();
    // A point 5 pixels inside the station heading. The position is relative to the viewport, which
    // is also the widget that receives the click.
    const QPoint station(header->sectionViewportPosition(CHistoryModel::Station) + 5, 5);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, station);
    const QStringList ascending = Column(CHistoryModel::Station);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, station);
    const QStringList descending = Column(CHistoryModel::Station);
    // One of the two orders is ascending, whichever a first click gives.
    const QStringList up{"2", "7", "10"};
    // Sorted as text, 10 would come before 2 and neither list would match.
    const QStringList down{"10", "7", "2"};
    EXPECT_TRUE((ascending == up && descending == down) || (ascending == down && descending == up))
        << ascending.join(',').toStdString() << " then " << descending.join(',').toStdString();
}

TEST_F(HistoryWindowTest, UndoIsRefusedWithTheReasonUntilSettledRowsOfTheLineAreSelected)
{
    rows.push_back(Row(4, 3, "F02", "read back 12.00"));
    rows.push_back(Row(5, 3, "F02", "confirmed", "COM2"));
    Show();
    // One unsettled row is enough to refuse the whole selection: with 3 and 1 selected, the
    // confirmed 3 does not help and the tool tip names 1.
    const struct
    {
        const char *name;
        std::string line;
        std::initializer_list<std::int64_t> ids;
        const char *why; // a part of the tool tip; empty: enabled
    } cases[] = {
        {"not connected", "", {3}, "尚未连接"},
        {"nothing selected", "COM1", {}, "选择"},
        {"pending", "COM1", {3, 1}, "编号 1 的修改未完成"},
        {"failed", "COM1", {2}, "编号 2 的修改失败"},
        {"another line", "COM1", {5}, "端口 COM2"},
        {"settled", "COM1", {3, 4}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        port = c.line;
        // The scripted query ignores the filter, so row 5 on COM2 stays in the list and can be
        // selected while COM1 is open.
        window->ThisLine()->setChecked(false);
        window->LineChanged();
        SelectIds(c.ids);
        EXPECT_EQ(window->UndoButton()->isEnabled(), std::string(c.why).empty());
        // Each text contains the empty one, so for the settled case this passes with whatever tool
        // tip is shown.
        EXPECT_TRUE(window->UndoButton()->toolTip().contains(QString::fromUtf8(c.why)))
            << window->UndoButton()->toolTip().toStdString();
        handed.clear();
        // The shortcut must obey the same condition as the button: one call when enabled, none
        // when refused.
        QTest::keyClick(window->Table(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(handed.size(), std::string(c.why).empty() ? 1u : 0u);
    }
    // The selection of the last case, rows 3 and 4 on COM1, is still in place for the click.
    handed.clear();
    window->UndoButton()->click();
    ASSERT_EQ(handed.size(), 1u);
    ASSERT_EQ(handed[0].size(), 2u);
    // Newest first matters when one parameter was changed twice: 1 to 2, then 2 to 3, is taken
    // back as 2 and then 1, so the oldest value is written last.
    EXPECT_EQ(handed[0][0].id, 4) << "the newest first";
    EXPECT_EQ(handed[0][1].id, 3);
    EXPECT_EQ(handed[0][0].before, "45.50");
}

TEST_F(HistoryWindowTest, ARefreshKeepsTheSelectionAndAFailedQuerySaysWhyInTheStatusLine)
{
    Show();
    SelectIds({2});
    rows.push_back(Row(4, 3, "F02", "confirmed"));
    // The refresh brings in a fourth row, and the selection must still be on id 2 afterwards.
    window->Refresh();
    EXPECT_EQ(Column(CHistoryModel::Id), QStringList({"1", "2", "3", "4"}));
    ASSERT_EQ(window->SelectedRows().size(), 1u);
    EXPECT_EQ(window->SelectedRows()[0].id, 2);

    // From here the query throws, and its message must reach the status line word for word.
    failure = "修改记录 /x/journal.sqlite3 不能读取: 数据库已损坏";
    window->Refresh();
    EXPECT_EQ(window->Status()->text(), QString::fromStdString(failure));
    EXPECT_EQ(window->Table()->model()->rowCount(), 4) << "the rows shown stay";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no box";
}

TEST_F(HistoryWindowTest, TabReachesEveryControlTheLabelsKeysFocusAndEscCloses)
{
    SelectIds({3});
    Show();
    // Row 3 is confirmed and on the open line, which enables the undo button; a disabled button
    // would be skipped by Tab.
    SelectIds({3});
    window->ThisLine()->setFocus();
    QList<QWidget *> reached;
    // Eight steps for six controls leave room for other stops on the way. The order is not
    // checked, only that each control is reached.
    for (int step = 0; step < 8; ++step) {
        reached << QApplication::focusWidget();
        // A table view normally keeps Tab for moving between its cells, so this also checks that
        // the focus can leave the table.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const QList<QWidget *> controls{window->ThisLine(), window->Station(),
                                    window->Code(),     window->RefreshButton(),
                                    window->Table(),    window->UndoButton()};
    for (QWidget *control : controls)
        EXPECT_TRUE(reached.contains(control)) << control->metaObject()->className();

    // The key goes to the window, and the label's shortcut must pass the focus to the field beside
    // it.
    QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->Station());
    QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->Code());
    // A button's key clicks it as the mouse would, a moment later.
    QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->ThisLine()->isChecked(); }, 5000));

    // Sent to the table, not the window, so Esc has to work while a control inside has the focus.
    QTest::keyClick(window->Table(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
