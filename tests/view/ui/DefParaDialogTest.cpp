// The custom parameter dialog on its own: the station list, the grid it builds from the list,
// the keys it keeps, the edits it passes on and the list it composes with the add/remove dialog.
#include "view/ui/DefParaFixture.h"

#include "params/TextIds.h"
#include "params/TextTable.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QListWidget>
#include <QToolTip>

#include <string>

namespace {

using DefParaDialogTest = DefParaFixture;

struct StationCase
{
    bool connected;
    bool enabled;
};

class DefParaStationList : public DefParaFixture, public ::testing::WithParamInterface<StationCase>
{};

TEST_P(DefParaStationList, OffersEveryStationAndStartsAtOne)
{
    app.Connected = GetParam().connected;
    OpenDialog({kF07});
    QComboBox *stations = dialog->StationList();
    EXPECT_EQ(stations->isEnabled(), GetParam().enabled);
    EXPECT_EQ(stations->currentText(), "1");
    EXPECT_EQ(dialog->Station, 1);
    ASSERT_EQ(stations->count(), 254);
    EXPECT_EQ(stations->itemText(253), "254");
    stations->setCurrentIndex(4);
    EXPECT_EQ(dialog->Station, 5);
}

INSTANTIATE_TEST_SUITE_P(Link, DefParaStationList,
                         ::testing::Values(StationCase{false, false}, StationCase{true, true}));

TEST_F(DefParaDialogTest, AnEmptyListShowsTheHeaderRowOnly)
{
    OpenDialog({});
    EXPECT_EQ(DialogGrid().RowCount(), 1);
    std::vector<std::string> headers;
    headers.reserve(DialogGrid().ColumnCount());
    for (int column = 0; column < DialogGrid().ColumnCount(); ++column)
        headers.push_back(DialogGrid().CellText(0, column));
    EXPECT_EQ(headers, (std::vector<std::string>{"描述", "代码", "范围", "默认值", "设置"}));
}

// Each listed parameter shows what the view shows in its row, in the order of the list; what
// the list dialogs could not have made is not shown and leaves the list.
TEST_F(DefParaDialogTest, RowsShowTheListedParametersAsTheViewDoes)
{
    MakeParameterDocument();
    doc->Values[IndexOfCode("C12")] = 150;
    ShowView();
    OpenDialog({kC12, kF00, kF07, {3, 7}, kC50});
    EXPECT_EQ(DialogCodes(), (std::vector<std::string>{"C12", "F07"}));
    EXPECT_EQ(dialog->List, (std::vector<DefiniteParam>{kC12, kF07}));
    EXPECT_EQ(DialogGrid().CellText(1, 4), "15.0");
    EXPECT_EQ(DialogGrid().CompareMode, 0);
    EXPECT_TRUE(DialogGrid().InCustomDialog);
    for (const std::string code : {"C12", "F07"}) {
        const int row = DialogRowOf(code);
        for (int column = 0; column < 5; ++column) {
            EXPECT_EQ(DialogGrid().CellText(row, column), Grid().CellText(RowOf(code), column))
                << code << " column " << column;
            EXPECT_EQ(DialogGrid().IsCellReadOnly(row, column), column != 4);
        }
        EXPECT_EQ(DialogGrid().item(row - 1, 3)->foreground().color(), QColor(255, 0, 0));
        EXPECT_EQ(DialogGrid().item(row - 1, 4)->foreground().color(), QColor(0, 0, 255));
    }
}

// The columns start at 260, 40, 90, 70 and 70 pixels and share what the grid has more or less
// alike; the cells lie on a light yellow ground.
TEST_F(DefParaDialogTest, ColumnsSpreadFromTheirWidthsOverALightYellowGround)
{
    OpenDialog({kF07, kC12});
    dialog->resize(dialog->width() + 37, dialog->height());
    QCoreApplication::processEvents();
    const int widths[] = {260, 40, 90, 70, 70};
    int sum = 0;
    for (int column = 0; column < 5; ++column) {
        sum += DialogGrid().columnWidth(column);
        EXPECT_NEAR(DialogGrid().columnWidth(column) - widths[column],
                    DialogGrid().columnWidth(4) - widths[4], 1)
            << "column " << column;
    }
    EXPECT_EQ(sum, DialogGrid().viewport()->width());
    EXPECT_GT(DialogGrid().columnWidth(0), 260);

    const QImage image = DialogGrid().viewport()->grab().toImage();
    const QRect cell = DialogGrid().visualRect(DialogGrid().model()->index(1, 2));
    EXPECT_EQ(image.pixelColor(cell.right() - 2, cell.center().y()), QColor(255, 255, 224));
}

TEST_F(DefParaDialogTest, CutTextsShowNoTip)
{
    OpenDialog({kF07});
    DialogGrid().setColumnWidth(0, 24);
    DialogGrid().setColumnWidth(1, 12);
    const auto tipShown = [](QWidget *over, QPoint at) {
        QToolTip::hideText();
        // A tip of an earlier test may take a moment to go.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
        QHelpEvent help(QEvent::ToolTip, at, over->mapToGlobal(at));
        QApplication::sendEvent(over, &help);
        return QToolTip::isVisible();
    };
    QWidget *cells = DialogGrid().viewport();
    const QPoint name = DialogGrid().visualRect(DialogGrid().model()->index(0, 0)).center();
    QHeaderView *header = DialogGrid().horizontalHeader();
    const QPoint code(header->sectionPosition(1) + 4, header->height() / 2);
    EXPECT_FALSE(tipShown(cells, name));
    EXPECT_FALSE(tipShown(header->viewport(), code));

    // The same texts in a grid with tips do show one.
    DialogGrid().SetTitleTips(true);
    EXPECT_TRUE(tipShown(cells, name));
    EXPECT_TRUE(tipShown(header->viewport(), code));
    QToolTip::hideText();
}

// Enter and Esc in the grid, its editor or the station list neither close the dialog nor
// press a button; from a button Esc closes it as in any dialog.
TEST_F(DefParaDialogTest, EnterAndEscStayInTheGridAndTheStationList)
{
    app.Connected = true;
    OpenDialog({kF07, kC12});
    int addRemoveOpened = 0;
    shell.driveDialog = [&addRemoveOpened](QDialog &) {
        ++addRemoveOpened;
        return static_cast<int>(QDialog::Rejected);
    };
    const int before = SettingValue("F07");
    DialogGrid().setFocus();
    Key(Qt::Key_Return);
    Key(Qt::Key_Escape);
    ASSERT_TRUE(dialog->isVisible());

    dialog->StationList()->setFocus();
    Key(Qt::Key_Return);
    Key(Qt::Key_Escape);
    ASSERT_TRUE(dialog->isVisible());

    ClickDialogRow("F07");
    Keys("5");
    ASSERT_TRUE(DialogGrid().Editor());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(DialogGrid().Editor());
    Key(Qt::Key_Return); // on the focus cell: opens the editor again
    EXPECT_TRUE(DialogGrid().Editor());
    Key(Qt::Key_Escape);
    RunPosted();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(SettingValue("F07"), before);
    EXPECT_TRUE(passedOn.empty()) << "a cancelled edit goes nowhere";
    EXPECT_EQ(addRemoveOpened, 0) << "Enter pressed no button";

    dialog->CloseButton()->setFocus();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(DefParaDialogTest, ACommittedSettingIsPassedOnWithTheChosenStation)
{
    app.Connected = true;
    OpenDialog({kC12, kF07});
    dialog->StationList()->setCurrentIndex(4);
    const std::string oldText = DialogGrid().CellText(2, 4);
    TypeIntoDialog("F07", "55");
    EXPECT_EQ(SettingValue("F07"), 5500);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(DialogGrid().CellText(2, 4), "55.00");
    EXPECT_TRUE(passedOn.empty()) << "passed on only after the editor has closed";
    RunPosted();
    ASSERT_EQ(passedOn.size(), 1u);
    EXPECT_EQ(passedOn[0].id, 7);
    EXPECT_EQ(passedOn[0].station, 5);
    EXPECT_EQ(passedOn[0].grid.UndoText, oldText);
    EXPECT_EQ(passedOn[0].grid.UndoRow, 2);
    EXPECT_FALSE(passedOn[0].grid.WasModified);

    // The same value again goes on again; a value out of range is refused where it is typed.
    TypeIntoDialog("F07", "55");
    TypeIntoDialog("F07", "0");
    RunPosted();
    EXPECT_EQ(passedOn.size(), 2u);
    EXPECT_EQ(SettingValue("F07"), 5500);
    EXPECT_EQ(prompts.MessageTexts().size(), 1u);
}

struct ResetCase
{
    bool connected;
    bool edited;
};

class DefParaFactoryReset : public DefParaFixture, public ::testing::WithParamInterface<ResetCase>
{};

// F52 is edited here whenever a drive is connected, online editing on or off.
TEST_P(DefParaFactoryReset, IsEditedOnlyWithALink)
{
    app.Connected = GetParam().connected;
    app.Settings.OnLineEdit = false;
    OpenDialog({kF52});
    TypeIntoDialog("F52", "10");
    RunPosted();
    EXPECT_EQ(SettingValue("F52") == 10, GetParam().edited);
    EXPECT_EQ(passedOn.size(), GetParam().edited ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Link, DefParaFactoryReset,
                         ::testing::Values(ResetCase{false, false}, ResetCase{true, true}));

// Closing the window while a value is half typed keeps the value, and passes it on before the
// dialog is gone.
TEST_F(DefParaDialogTest, ClosingWithAValueHalfTypedCommitsIt)
{
    OpenDialog({kF07});
    ClickDialogRow("F07");
    Keys("45");
    dialog->close();
    EXPECT_EQ(SettingValue("F07"), 4500);
    ASSERT_EQ(passedOn.size(), 1u);
    EXPECT_EQ(passedOn[0].id, 7);
}

TEST_F(DefParaDialogTest, AddRemoveOkRebuildsTheGridAndTheSetting)
{
    OpenDialog({kF00, kF07, kC50});
    EXPECT_EQ(DialogCodes(), std::vector<std::string>{"F07"});
    OnAddRemove([](CAddRemoveDialog &addRemove) {
        addRemove.AvailableBox()->setCurrentRow(addRemove.AvailableBox()->count() - 1); // C47
        QTest::mouseClick(addRemove.AddButton(), Qt::LeftButton);
        addRemove.CustomBox()->setCurrentRow(1);
        QTest::mouseClick(addRemove.UpButton(), Qt::LeftButton);
        QTest::mouseClick(addRemove.OkButton(), Qt::LeftButton);
    });
    const std::vector<DefiniteParam> expected{{2, 47}, kF07};
    EXPECT_EQ(dialog->List, expected);
    EXPECT_EQ(app.Settings.DefiniteParamList, expected);
    EXPECT_EQ(DialogCodes(), (std::vector<std::string>{"C47", "F07"}));
    EXPECT_EQ(DialogGrid().CellText(1, 0), Text(TextId::FirstParamName + 147));
}

TEST_F(DefParaDialogTest, CancelAfterManyChangesLeavesEverything)
{
    OpenDialog({kC12, kF07, kF52});
    const std::vector<std::string> codes = DialogCodes();
    OnAddRemove([](CAddRemoveDialog &addRemove) {
        QTest::mouseClick(addRemove.RemoveAllButton(), Qt::LeftButton);
        QTest::mouseClick(addRemove.AddAllButton(), Qt::LeftButton);
        addRemove.CustomBox()->setCurrentRow(3);
        QTest::mouseClick(addRemove.DownButton(), Qt::LeftButton);
        QTest::mouseClick(addRemove.RemoveButton(), Qt::LeftButton);
        QTest::mouseClick(addRemove.RemoveButton(), Qt::LeftButton);
        QTest::mouseClick(addRemove.CancelButton(), Qt::LeftButton);
    });
    const std::vector<DefiniteParam> unchanged{kC12, kF07, kF52};
    EXPECT_EQ(dialog->List, unchanged);
    EXPECT_EQ(app.Settings.DefiniteParamList, unchanged);
    EXPECT_EQ(DialogCodes(), codes);
}

// The online edit may put an edit back after the list was rebuilt or the dialog has gone; it
// must then write into no cell of another parameter, nor into a grid that is no more.
TEST_F(DefParaDialogTest, AnEditPutBackLaterTouchesOnlyItsOwnRow)
{
    OpenDialog({kF07, kC12});
    TypeIntoDialog("F07", "40");
    RunPosted();
    ASSERT_EQ(passedOn.size(), 1u);
    const EditedGrid edited = passedOn[0].grid;
    OnAddRemove([](CAddRemoveDialog &addRemove) {
        addRemove.CustomBox()->setCurrentRow(1);
        QTest::mouseClick(addRemove.UpButton(), Qt::LeftButton);
        QTest::mouseClick(addRemove.OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(DialogCodes(), (std::vector<std::string>{"C12", "F07"}));
    const std::string c12 = DialogGrid().CellText(1, 4);
    edited.SetCellText(edited.UndoRow, 4, edited.UndoText);
    EXPECT_EQ(DialogGrid().CellText(1, 4), c12);

    dialog.reset();
    edited.SetCellText(edited.UndoRow, 4, edited.UndoText);
    edited.SetFocus();
    edited.Redraw();
}

} // namespace
