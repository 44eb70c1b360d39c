// Finding a text in the descriptions and going to a code, through the find dialog as the user
// drives it.

#include "view/ui/ViewFixture.h"

#include "view/ui/FindGotoDialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

// Drives the find and go-to dialog with simulated clicks and keys, then checks where the grid's
// focus and scroll position end up and which message boxes appeared. The helpers open the dialog
// through the view, look up its controls by object name and press a button. Pressing also runs the
// posted events, because a request reaches the view through the event queue and not directly. Each
// test first makes a document and shows the view, since the helpers work on both.
class FindGotoTest : public ViewFixture
{
protected:
    CFindGotoDialog &Dialog() { return *view->FindDialog(); }

    template<typename Control>
    Control *Find(const char *name)
    {
        // Null if no child has both this name and this type. The expectation then names the
        // control in the output; a fatal assertion is not possible in a function that returns a
        // value.
        Control *control = Dialog().findChild<Control *>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // A radio button answers a click on its indicator or its text, not on the blank beyond.
    void ClickRadio(const char *name)
    {
        QRadioButton *radio = Find<QRadioButton>(name);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }

    void Press(const char *button)
    {
        QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton);
        RunPosted();
    }

    // Only prepares the search; nothing is looked for until button1011 is pressed.
    void FindText(const QString &text, bool down)
    {
        view->OnFind();
        QLineEdit *edit = Find<QLineEdit>("edit1010");
        edit->clear();
        QTest::keyClicks(edit, text);
        // Both tabs use the same two radio buttons: radio1038 is upward here and F in GoTo,
        // radio1039 is downward here and C there.
        ClickRadio(down ? "radio1039" : "radio1038");
    }

    void TypeNumber(const QString &text)
    {
        QLineEdit *edit = Find<QComboBox>("combo1016")->lineEdit();
        edit->clear();
        // Sent key by key, so for "12" the dialog also sees "1" on the way and must cope with it.
        QTest::keyClicks(edit, text);
    }

    void GoTo(const QString &group, const QString &number)
    {
        view->OnGoto();
        ClickRadio(group == "F" ? "radio1038" : "radio1039");
        TypeNumber(number);
        Press("button1012");
    }

    std::string FocusCode() { return Grid().CellText(Grid().FocusRow(), 1); }

    std::vector<std::string> Messages() { return prompts.MessageTexts(); }
};

TEST_F(FindGotoTest, FindingDownwardWalksTheHitsWithoutWrapping)
{
    MakeParameterDocument();
    ShowView();
    // Typed in lower case while the descriptions have AIN, so the hits depend on a search that
    // ignores case.
    FindText("ain", true);
    Press("button1011");
    EXPECT_EQ(FocusCode(), "F15");
    EXPECT_EQ(Grid().FocusColumn(), 4);
    EXPECT_EQ(Grid().TopRow(), RowOf("F15")) << "the first hit comes to the top";
    // The grid has the focus of its window; the dialog stays the active window, so find next
    // can be pressed again at once.
    EXPECT_EQ(view->focusWidget(), &Grid());
    EXPECT_TRUE(Dialog().isActiveWindow());

    std::vector<std::string> hits{FocusCode()};
    // A press either moves the focus to the next hit or raises the not-found box, which ends the
    // loop without adding a hit. The guard stops a search that wraps round; 120 is more than the
    // 111 codes the number box offers, 55 for F and 56 for C.
    for (int guard = 0; guard < 120 && Messages().empty(); ++guard) {
        Press("button1011");
        if (Messages().empty())
            hits.push_back(FocusCode());
    }
    ASSERT_GE(hits.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(hits.begin(), hits.begin() + 3),
              (std::vector<std::string>{"F15", "F16", "F17"}));
    EXPECT_EQ(hits.back(), "C45") << "the last description with AIN in it";
    ASSERT_EQ(Messages().size(), 1u);
    const auto box = prompts.EntriesOf(ScriptedPrompts::Kind::MessageBox).front();
    EXPECT_EQ(box.text, "查找内容\n 'ain' 未找到!");
    EXPECT_EQ(box.caption, "查找");
    EXPECT_EQ(box.icon, PromptIcon::Information);
    // One entry for each box shown: the flag was set while the box was open, and the next line
    // checks that it was cleared afterwards.
    EXPECT_EQ(prompts.operationActiveDuringBox, std::vector<bool>{true});
    EXPECT_FALSE(app.OperationActive);
    EXPECT_EQ(FocusCode(), "C45") << "a failed search leaves the focus where it was";
}

// The list moves under the focus by the rows the search went over, so a hit shows where the
// focus was.
TEST_F(FindGotoTest, AHitAppearsWhereTheFocusWas)
{
    MakeParameterDocument();
    ShowView();
    FocusSetting("F10");
    // Counted in rows below the top line, so it stays equal only if the top row advances by as
    // many rows as the focus.
    const int focusOnScreen = RowOf("F10") - Grid().TopRow();
    FindText("AIN", true);
    Press("button1011");
    EXPECT_EQ(FocusCode(), "F15");
    EXPECT_EQ(RowOf("F15") - Grid().TopRow(), focusOnScreen);
}

TEST_F(FindGotoTest, FindingUpward)
{
    MakeParameterDocument();
    ShowView();
    FindText("ain", false);
    Press("button1011");
    EXPECT_EQ(FocusCode(), "C45") << "without a focus the search starts at the bottom";
    // The search began at the bottom of the list, so the hit shows on the bottom line.
    EXPECT_EQ(Grid().TopRow() + Grid().verticalScrollBar()->pageStep() - 1, RowOf("C45"));

    FocusSetting("F00");
    // The dialog still holds "ain" and upward, so pressing the button again is enough to repeat
    // the search from the new focus.
    Press("button1011");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"查找内容\n 'ain' 未找到!"}))
        << "from the first row upward there is nothing to find";
}

TEST_F(FindGotoTest, FindWithoutTextDoesNothing)
{
    MakeParameterDocument();
    ShowView();
    FindText("", true);
    Press("button1011");
    EXPECT_EQ(Grid().FocusRow(), -1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FindGotoTest, RequestsArePostedToTheView)
{
    MakeParameterDocument();
    ShowView();
    FindText("ain", true);
    // Clicked directly because Press would run the posted events at once and hide the state in
    // between.
    QTest::mouseClick(Find<QPushButton>("button1011"), Qt::LeftButton);
    EXPECT_EQ(Grid().FocusRow(), -1) << "the dialog searched itself instead of asking the view";
    RunPosted();
    EXPECT_EQ(FocusCode(), "F15");
}

// The number is given without padding, so "5" has to lead to the code F05. The name becomes the
// suffix of the test's name.
struct GotoCase
{
    const char *name;
    QString group;
    QString number;
    std::string code;
};

class GotoTest : public FindGotoTest, public ::testing::WithParamInterface<GotoCase>
{};

TEST_P(GotoTest, PutsTheCodeAtTheTopAsFarAsTheListScrolls)
{
    const GotoCase &c = GetParam();
    MakeParameterDocument();
    ShowView();
    GoTo(c.group, c.number);
    EXPECT_EQ(FocusCode(), c.code);
    EXPECT_EQ(Grid().FocusColumn(), 4);
    // Row 0 is the header, so scroll value 0 has row 1 on top. With a maximum of 80, for example,
    // row 12 reaches the top itself, while row 100 leaves row 81 there.
    const int expectedTop = std::min(RowOf(c.code), Grid().verticalScrollBar()->maximum() + 1);
    EXPECT_EQ(Grid().TopRow(), expectedTop);
    EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Codes, GotoTest,
                         ::testing::Values(GotoCase{"C12", "C", "12", "C12"},
                                           GotoCase{"F05", "F", "5", "F05"},
                                           GotoCase{"F00", "F", "0", "F00"},
                                           GotoCase{"C55", "C", "55", "C55"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FindGotoTest, GoingToARowACompareDocumentDoesNotList)
{
    MakeDriveCompareDocument({"F07", "C12"});
    ShowView();
    GoTo("F", "5");
    const auto boxes = prompts.EntriesOf(ScriptedPrompts::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "定位代码\n 'F05' 未找到!");
    EXPECT_EQ(boxes[0].caption, "定位");
    EXPECT_EQ(prompts.operationActiveDuringBox, std::vector<bool>{true});

    GoTo("C", "12");
    EXPECT_EQ(FocusCode(), "C12");
    // In a compare document the focus lands on the code in column 1, not on column 4 as in a
    // parameter document.
    EXPECT_EQ(Grid().FocusColumn(), 1);
}

TEST_F(FindGotoTest, TheNumberBoxMatchesWhatIsTyped)
{
    MakeParameterDocument();
    ShowView();
    view->OnGoto();
    QComboBox *numbers = Find<QComboBox>("combo1016");
    // F00 to F54, so an entry's index is also its number.
    EXPECT_EQ(numbers->count(), 55);
    TypeNumber("9");
    EXPECT_EQ(Dialog().GotoNumber, 9);
    EXPECT_EQ(numbers->currentIndex(), 9);
    TypeNumber("99");
    // A number outside the list gives -1, and pressing go then neither moves the focus nor shows a
    // message.
    EXPECT_EQ(Dialog().GotoNumber, -1);
    Press("button1012");
    EXPECT_EQ(Grid().FocusRow(), -1) << "go went somewhere with a number that is not listed";
    EXPECT_TRUE(Messages().empty());

    // Choosing from the list the entry the box still has as its current one.
    numbers->showPopup();
    QAbstractItemView *list = numbers->view();
    const QRect nine = list->visualRect(list->model()->index(9, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, nine.center());
    // The index was 9 before the click too, so this choice changes no index, yet the number must
    // still go from -1 back to 9.
    EXPECT_EQ(Dialog().GotoNumber, 9);
    Press("button1012");
    EXPECT_EQ(FocusCode(), "F09");

    ClickRadio("radio1039");
    EXPECT_EQ(Dialog().GotoGroup, 1);
    EXPECT_EQ(numbers->count(), 56);
    // Changing the group refills the list with C00 to C55 and starts again at 0; the 9 chosen for
    // F is not carried over.
    EXPECT_EQ(Dialog().GotoNumber, 0);
    EXPECT_EQ(numbers->currentIndex(), 0);
}

TEST_F(FindGotoTest, TheDialogKeepsItsChoicesWhileHidden)
{
    MakeParameterDocument();
    ShowView();
    FindText("AIN", false);
    Press("button1011");
    Press("button2");
    EXPECT_FALSE(Dialog().isVisible());

    view->OnGoto();
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_EQ(Find<QTabBar>("tab1037")->currentIndex(), 1);
    EXPECT_FALSE(Find<QLineEdit>("edit1010")->isVisible());
    EXPECT_EQ(Find<QRadioButton>("radio1038")->text(), "Fxx");
    // Checked in both modes for different reasons: here because the group is still F, on the find
    // tab because upward was picked.
    EXPECT_TRUE(Find<QRadioButton>("radio1038")->isChecked());

    QTest::mouseClick(Find<QTabBar>("tab1037"), Qt::LeftButton, {},
                      Find<QTabBar>("tab1037")->tabRect(0).center());
    EXPECT_EQ(Dialog().Mode, 0);
    EXPECT_EQ(Find<QLineEdit>("edit1010")->text(), "AIN");
    EXPECT_EQ(Find<QRadioButton>("radio1038")->text(), "向上");
    EXPECT_TRUE(Find<QRadioButton>("radio1038")->isChecked()) << "upward was chosen";
    EXPECT_FALSE(Dialog().SearchDown);
}

TEST_F(FindGotoTest, EnterAloneDoesNothingInTheDialog)
{
    MakeParameterDocument();
    ShowView();
    FindText("ain", true);
    QTest::keyClick(Find<QLineEdit>("edit1010"), Qt::Key_Return);
    // Runs whatever Enter might have posted; without this a waiting request would go unnoticed and
    // the test would pass wrongly.
    RunPosted();
    EXPECT_EQ(Grid().FocusRow(), -1);
    EXPECT_TRUE(Dialog().isVisible());
}

} // namespace
