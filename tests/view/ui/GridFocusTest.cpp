// Where the focus goes when the user clicks and presses keys in the grid, and which cursor shows
// over a setting.

#include "view/ui/ViewFixture.h"

#include "view/ui/GridCursors.h"

#include <QHeaderView>

namespace {

using GridFocusTest = ViewFixture;

// In a parameter document the focus cell is the setting in column 4, whichever of the five columns
// is clicked. The test clicks all of them in the same row and expects the focus row and column to
// come out the same each time.
TEST_F(GridFocusTest, AClickAnywhereInARowFocusesItsSettingAndSideKeysKeepIt)
{
    MakeParameterDocument();
    ShowView();
    const int row = RowOf("F05");
    // The setting first: a click on the focus cell itself would open the editor.
    for (const int column : {4, 0, 1, 2, 3}) {
        Click(row, column);
        EXPECT_EQ(Grid().FocusRow(), row);
        EXPECT_EQ(Grid().FocusColumn(), 4) << "clicked column " << column;
    }
    // By default a Qt table moves its current cell sideways on Left and Right, and Tab can hand
    // the focus to another widget. The grid must do neither. The last Left shows that keys still
    // reach the grid after Tab.
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Tab, Qt::Key_Left}) {
        Key(key);
        EXPECT_EQ(Grid().FocusRow(), row);
        EXPECT_EQ(Grid().FocusColumn(), 4);
        EXPECT_EQ(QApplication::focusWidget(), &Grid()) << "key " << key << " left the grid";
    }
    const QModelIndexList selected = Grid().selectionModel()->selectedIndexes();
    // The whole row is selected, not just the focus cell: one row of five columns gives five
    // indexes. Model rows count from 0, while the grid counts its header as row 0, hence the 1
    // added below.
    EXPECT_EQ(selected.size(), 5);
    for (const QModelIndex &cell : selected)
        EXPECT_EQ(cell.row() + 1, row);
}

TEST_F(GridFocusTest, InACompareDocumentTheFocusGoesToTheCode)
{
    MakeDriveCompareDocument({"F07", "C12"});
    ShowView();
    // The click lands on a value column, 3, and the focus must still go to the code in column 1,
    // not to the column clicked.
    Click(2, 3);
    EXPECT_EQ(Grid().FocusRow(), 2);
    EXPECT_EQ(Grid().FocusColumn(), 1);
}

TEST_F(GridFocusTest, AClickOnTheHeaderMovesNothing)
{
    MakeParameterDocument();
    ShowView();
    FocusSetting("F05");
    QHeaderView *header = Grid().horizontalHeader();
    // The middle of the code column's header section keeps the click away from the section
    // borders, where a header takes a press as the start of a resize.
    const int middle = header->sectionViewportPosition(1) + header->sectionSize(1) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, {middle, header->height() / 2});
    EXPECT_EQ(Grid().FocusRow(), RowOf("F05"));
    // Row 1 is the first row under the header. Sorting by code would put C00 there in ascending
    // order and the highest F code in descending order, so F00 shows that the order is untouched.
    EXPECT_EQ(Grid().CellText(1, 1), "F00") << "the header click sorted the rows";
}

TEST_F(GridFocusTest, NoFocusCellUntilTheUserMovesToARow)
{
    MakeParameterDocument();
    ShowView();
    // A focus row of -1 means there is no focus cell yet. The first Down must then enter the list
    // at row 1 and not skip it.
    EXPECT_EQ(Grid().FocusRow(), -1);
    Key(Qt::Key_Down);
    EXPECT_EQ(Grid().FocusRow(), 1);
}

TEST_F(GridFocusTest, VerticalKeysMoveTheFocusAndScroll)
{
    MakeParameterDocument();
    ShowView();
    // The row count includes the header row 0, so the last setting is at the count minus one.
    const int last = Grid().RowCount() - 1;
    FocusSetting("F00");
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    // F00 is in row 1, so two steps down give row 3 and one step up gives row 2.
    EXPECT_EQ(Grid().FocusRow(), 3);
    Key(Qt::Key_Up);
    EXPECT_EQ(Grid().FocusRow(), 2);

    Key(Qt::Key_End);
    EXPECT_EQ(Grid().FocusRow(), last);
    EXPECT_EQ(Grid().verticalScrollBar()->value(), Grid().verticalScrollBar()->maximum());
    Key(Qt::Key_Home);
    EXPECT_EQ(Grid().FocusRow(), 1);
    EXPECT_EQ(Grid().TopRow(), 1);
    // Row 0 is the header, so Up in the first row has to leave the focus at 1.
    Key(Qt::Key_Up);
    EXPECT_EQ(Grid().FocusRow(), 1);
}

// The focus keeps its place on the screen while the page turns; where the list cannot turn
// any further it goes to the end.
TEST_F(GridFocusTest, PageKeysMoveTheFocusByWhatTheListScrolled)
{
    MakeParameterDocument();
    ShowView({900, 400});
    const int last = Grid().RowCount() - 1;
    FocusSetting("F02");
    // The page step counts rows here and depends on the window height, so it is read from the
    // shown grid. With F02 in row 3 and a step of 10, Page Down would give top row 11 and focus
    // row 13.
    const int page = Grid().verticalScrollBar()->pageStep();
    // With a page of more than three rows, row 3 is in view from the start, and focusing F02 does
    // not scroll the list away from top row 1.
    ASSERT_GT(page, 3);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Grid().TopRow(), 1 + page);
    EXPECT_EQ(Grid().FocusRow(), 3 + page);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Grid().FocusRow(), 3);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Grid().FocusRow(), 1) << "at the top the focus goes to the first row";

    Key(Qt::Key_End);
    // End has already scrolled the list as far as it goes, so Page Down has nothing to turn and
    // the focus stays in the last row.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Grid().FocusRow(), last);
}

TEST_F(GridFocusTest, DraggingMovesTheFocusAlongTheSettingColumn)
{
    MakeParameterDocument();
    ShowView();
    QWidget *area = Grid().viewport();
    QTest::mousePress(area, Qt::LeftButton, {}, CellCentre(3, 0));
    QTest::mouseMove(area, CellCentre(5, 1));
    // A move event has no button of its own. The held left button goes into the buttons argument,
    // which is what makes this move part of a drag.
    QMouseEvent move(QEvent::MouseMove, CellCentre(6, 2), area->mapToGlobal(CellCentre(6, 2)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(area, &move);
    // The pointer went from row 3 to row 6 through columns 0, 1 and 2. The focus takes over only
    // the row and stays in column 4.
    EXPECT_EQ(Grid().FocusRow(), 6);
    EXPECT_EQ(Grid().FocusColumn(), 4);
    QTest::mouseRelease(area, Qt::LeftButton, {}, CellCentre(6, 2));
    // Letting go after a drag must not count as the click on a setting that opens its editor.
    EXPECT_EQ(Grid().Editor(), nullptr);
}

struct CursorCase
{
    const char *name;
    bool online;
    bool connected;
    std::string code;
    QPoint hotSpot; // (2, 3) the no-entry arrow, (11, 9) the hand
};

class CursorTest : public ViewFixture, public ::testing::WithParamInterface<CursorCase>
{};

TEST_P(CursorTest, ShowsWhetherTheSettingCanBeEdited)
{
    const CursorCase &c = GetParam();
    app.Settings.OnLineEdit = c.online;
    app.Connected = c.connected;
    MakeParameterDocument();
    ShowView();
    const int row = RowOf(c.code);
    // A row far down the list, such as C50, may be out of view at first. It is scrolled in before
    // the pointer position is worked out, or the move would miss the cell.
    Grid().scrollTo(Grid().model()->index(row - 1, 4));
    QMouseEvent move(QEvent::MouseMove, CellCentre(row, 4),
                     Grid().viewport()->mapToGlobal(CellCentre(row, 4)), Qt::NoButton, {}, {});
    QApplication::sendEvent(Grid().viewport(), &move);
    const QCursor cursor = Grid().viewport()->cursor();
    // Both cursors are bitmaps and report the same shape, so only the hot spot tells the hand from
    // the no-entry arrow.
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), c.hotSpot);

    // The special cursor belongs to the setting cell alone; moving to the description in the same
    // row has to bring the plain arrow back.
    QMouseEvent away(QEvent::MouseMove, CellCentre(row, 0),
                     Grid().viewport()->mapToGlobal(CellCentre(row, 0)), Qt::NoButton, {}, {});
    QApplication::sendEvent(Grid().viewport(), &away);
    EXPECT_EQ(Grid().viewport()->cursor().shape(), Qt::ArrowCursor);
}

// F05 shows the hand even offline. F00, F53 and C50 refuse editing even when online and connected.
// F52 needs both flags, so each is switched off in turn.
INSTANTIATE_TEST_SUITE_P(Settings, CursorTest,
                         ::testing::Values(CursorCase{"Plain", false, false, "F05", {11, 9}},
                                           CursorCase{"Model", true, true, "F00", {2, 3}},
                                           CursorCase{"Version", true, true, "F53", {2, 3}},
                                           CursorCase{"LineSetting", true, true, "C50", {2, 3}},
                                           CursorCase{"ResetOffline", false, true, "F52", {2, 3}},
                                           CursorCase{
                                               "ResetNotConnected", true, false, "F52", {2, 3}},
                                           CursorCase{"ResetOnline", true, true, "F52", {11, 9}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(GridFocusTest, TheCursorNeverChangesInACompareDocument)
{
    MakeDriveCompareDocument({"F07", "C12"});
    ShowView();
    for (int column = 0; column < Grid().ColumnCount(); ++column) {
        QMouseEvent move(QEvent::MouseMove, CellCentre(1, column),
                         Grid().viewport()->mapToGlobal(CellCentre(1, column)), Qt::NoButton, {},
                         {});
        QApplication::sendEvent(Grid().viewport(), &move);
        EXPECT_EQ(Grid().viewport()->cursor().shape(), Qt::ArrowCursor);
    }
}

} // namespace
