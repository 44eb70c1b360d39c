// The add/remove dialog driven as the user drives it: clicks on entries and buttons.
#include "view/ui/AddRemoveDialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Group 1 is shown as F and group 2 as C. F00 and C50 are here to be refused by the dialog; the
// other three can be moved between its boxes.
const DefiniteParam F00{1, 0};
const DefiniteParam F01{1, 1};
const DefiniteParam F07{1, 7};
const DefiniteParam C12{2, 12};
const DefiniteParam C50{2, 50};

QStringList Texts(const QListWidget *box)
{
    QStringList texts;
    for (int row = 0; row < box->count(); ++row)
        texts << box->item(row)->text();
    return texts;
}

// An entry reads like "F07: name", and a code is one letter and two digits, so its first three
// characters are enough to compare contents and order without the names.
QStringList Codes(const QListWidget *box)
{
    QStringList codes;
    for (const QString &text : Texts(box))
        codes << text.left(3);
    return codes;
}

// Gives an empty string unless exactly one entry is selected, so a test that expects a code fails
// both when nothing and when too much is selected.
QString SelectedText(const QListWidget *box)
{
    const QList<QListWidgetItem *> selected = box->selectedItems();
    return selected.size() == 1 ? selected.front()->text() : QString();
}

// Matches by the beginning of the text, so the three-character code finds its entry. The entry is
// scrolled into view first, because visualItemRect is relative to the visible part of the box and
// a long list would otherwise give a point outside it.
QPoint CentreOf(QListWidget *box, const QString &code)
{
    const QList<QListWidgetItem *> found = box->findItems(code, Qt::MatchStartsWith);
    // An expectation and not an assertion, since Google Test's ASSERT macros only work in
    // functions that return void.
    EXPECT_EQ(found.size(), 1) << code.toStdString();
    box->scrollToItem(found.value(0));
    return box->visualItemRect(found.value(0)).center();
}

// The click goes to the viewport, the child widget in which an item view receives its mouse events
// and to which the rectangle from CentreOf refers.
void ClickEntry(QListWidget *box, const QString &code)
{
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, CentreOf(box, code));
}

// A widget gets a double click as a click and then the double click itself.
void DoubleClickEntry(QListWidget *box, const QString &code)
{
    // Taken once, so that both clicks land on the same point.
    const QPoint at = CentreOf(box, code);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
}

// Sends a real mouse event, so a disabled button ignores it just as it does for the user. The test
// of the first entry's Up button relies on that.
void Click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

class AddRemoveDialogTest : public ::testing::Test
{
protected:
    // Shows the dialog without a modal loop, so the test goes on and can click in it. It waits
    // until the window is exposed, as positions of entries and scroll bars mean little before the
    // layout has run.
    CAddRemoveDialog &Open(const std::vector<DefiniteParam> &list)
    {
        dialog = std::make_unique<CAddRemoveDialog>(list);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return *dialog;
    }

    // Which of add, remove, add all, remove all, up and down can be pressed.
    std::vector<bool> Enabled() const
    {
        // The order is the same as in the Buttons of the list itself: add, remove, add all, remove
        // all, up, down.
        return {dialog->AddButton()->isEnabled(),    dialog->RemoveButton()->isEnabled(),
                dialog->AddAllButton()->isEnabled(), dialog->RemoveAllButton()->isEnabled(),
                dialog->UpButton()->isEnabled(),     dialog->DownButton()->isEnabled()};
    }

    std::unique_ptr<CAddRemoveDialog> dialog;
};

TEST_F(AddRemoveDialogTest, IneligibleEntriesAreDroppedAndGoneAfterOk)
{
    // Only F07 survives of the three, which leaves 99 of the 100 eligible parameters in the other
    // box. F00 and C50 must appear in neither, and pressing OK hands back the shortened list.
    Open({F00, F07, C50});
    EXPECT_EQ(Texts(dialog->CustomBox()), QStringList{QStringLiteral("F07: 频率上限 (Hz)")});
    EXPECT_EQ(dialog->AvailableBox()->count(), 99);
    EXPECT_FALSE(Codes(dialog->AvailableBox()).contains("F00"));
    EXPECT_FALSE(Codes(dialog->AvailableBox()).contains("C50"));
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true, true, false, false}));
    Click(dialog->OkButton());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->List(), std::vector<DefiniteParam>{F07});
}

TEST_F(AddRemoveDialogTest, RemovedC12ReturnsToItsCataloguePlaceSelected)
{
    // F07 and F01 stay in use while C12 comes back, so its neighbours C11 and C13 are both in the
    // available box and show that it went to its own place and not to the end.
    Open({F07, C12, F01});
    ClickEntry(dialog->CustomBox(), "C12");
    EXPECT_TRUE(dialog->RemoveButton()->isEnabled());
    Click(dialog->RemoveButton());

    EXPECT_EQ(Codes(dialog->CustomBox()), (QStringList{"F07", "F01"}));
    QListWidget *available = dialog->AvailableBox();
    EXPECT_EQ(SelectedText(available), QStringLiteral("C12: 减速时间2 (s)"));
    const int at = available->currentRow();
    // value() gives an empty string for a position outside the list, so a wrong row fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(Codes(available).value(at - 1), "C11");
    EXPECT_EQ(Codes(available).value(at + 1), "C13");
    EXPECT_TRUE(dialog->AddButton()->isEnabled()) << "C12 can go straight back";
    EXPECT_EQ(SelectedText(dialog->CustomBox()).left(3), "F01");
}

TEST_F(AddRemoveDialogTest, AddAllAndRemoveAllMoveTheWholeCatalogue)
{
    Open({C12, F07});
    Click(dialog->AddAllButton());
    // Kept to compare with the other box after Remove All: both must hold the same codes in the
    // same order. F01 to F52 fill positions 0 to 51, so C00 follows at 52.
    const QStringList all = Codes(dialog->CustomBox());
    ASSERT_EQ(all.size(), 100);
    EXPECT_EQ(all.front(), "F01");
    EXPECT_EQ(all.value(51), "F52");
    EXPECT_EQ(all.value(52), "C00");
    EXPECT_EQ(all.back(), "C47");
    EXPECT_EQ(dialog->AvailableBox()->count(), 0);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, true, false, false}));

    Click(dialog->RemoveAllButton());
    EXPECT_EQ(Codes(dialog->AvailableBox()), all);
    EXPECT_EQ(dialog->CustomBox()->count(), 0);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true, false, false, false}));
    Click(dialog->OkButton());
    EXPECT_TRUE(dialog->List().empty());
}

TEST_F(AddRemoveDialogTest, UpOnTheFirstEntryIsDisabledAndDoesNothing)
{
    // F07 is followed: the click on the disabled Up leaves the order alone and the selection in
    // place, so Down then moves F07 and not C12. On the last of two rows the two buttons have
    // swapped states.
    Open({F07, C12});
    ClickEntry(dialog->CustomBox(), "F07");
    EXPECT_FALSE(dialog->UpButton()->isEnabled());
    EXPECT_TRUE(dialog->DownButton()->isEnabled());
    Click(dialog->UpButton());
    EXPECT_EQ(Codes(dialog->CustomBox()), (QStringList{"F07", "C12"}));

    Click(dialog->DownButton());
    EXPECT_EQ(Codes(dialog->CustomBox()), (QStringList{"C12", "F07"}));
    EXPECT_EQ(SelectedText(dialog->CustomBox()).left(3), "F07");
    EXPECT_FALSE(dialog->DownButton()->isEnabled());
    EXPECT_TRUE(dialog->UpButton()->isEnabled());
}

TEST_F(AddRemoveDialogTest, DoubleClicksAddAndRemove)
{
    // Nothing is selected in the custom box at first, so C12 is added at the end, after F07. The
    // double click the other way removes F07, which is then selected among the available ones.
    Open({F07});
    DoubleClickEntry(dialog->AvailableBox(), "C12");
    EXPECT_EQ(Codes(dialog->CustomBox()), (QStringList{"F07", "C12"}));
    EXPECT_FALSE(Codes(dialog->AvailableBox()).contains("C12"));
    DoubleClickEntry(dialog->CustomBox(), "F07");
    EXPECT_EQ(Codes(dialog->CustomBox()), QStringList{"C12"});
    EXPECT_EQ(SelectedText(dialog->AvailableBox()).left(3), "F07");
}

// The boxes are narrower than the longest names; those are read by scrolling, not cut.
TEST_F(AddRemoveDialogTest, BoxesScrollAcrossTheirWidestText)
{
    // True when the widest text does not fit, the scroll bar is visible, and scrolling reaches the
    // end of that text. With a text 200 wide in a viewport of 150 the bar's maximum has to be at
    // least 50.
    const auto scrollsAcrossWidest = [](QListWidget *box) {
        QCoreApplication::processEvents(); // the box lays its entries out late
        int widest = 0;
        for (const QString &text : Texts(box))
            widest = std::max(widest, box->fontMetrics().horizontalAdvance(text));
        return widest > box->viewport()->width() && box->horizontalScrollBar()->isVisible()
               && box->horizontalScrollBar()->maximum() + box->viewport()->width() >= widest;
    };
    // As the dialog opens: the entries were put in before the box was ever shown.
    Open({});
    EXPECT_TRUE(scrollsAcrossWidest(dialog->AvailableBox()));
    // The custom box was empty when the dialog opened, so this covers entries that arrive in a box
    // already on the screen. Remove All then does the same for the available box.
    Click(dialog->AddAllButton());
    EXPECT_TRUE(scrollsAcrossWidest(dialog->CustomBox()));
    Click(dialog->RemoveAllButton());
    EXPECT_TRUE(scrollsAcrossWidest(dialog->AvailableBox()));
}

} // namespace
