/*
 * Tests the print title dialog, alone and through the command that stores its result. The
 * PrintTitleDialog cases check what the edits accept, measured in GBK bytes, and whether the short
 * boxes show their text whole. The PrintTitleCommand cases run RunPrintTitleCommand with a lambda
 * playing the user, then look at two separate places: the texts and modified flag in the document,
 * and the check box choices in the application settings.
 */
#include "view/ui/PrintChoiceBoxes.h"
#include "view/ui/PrintTitleDialog.h"
#include "view/ui/TitleCommands.h"

#include "params/Gbk.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "support/ScriptedPrompts.h"
#include "support/ScriptedShell.h"

#include "view/ui/PrintFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace {

// Appends to what the edit already holds: the cursor goes to the end without selecting, so nothing
// is replaced.
void Type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->end(false);
    TypeText(edit, text);
}

// A text with no GBK length counts as 0 here, so a comparison with a real limit fails instead of
// throwing.
std::size_t Bytes(const QLineEdit *edit)
{
    return GbkLength(edit->text().toStdString()).value_or(0);
}

TEST(PrintTitleDialog, EditsHoldTheirLengthInGbkBytes)
{
    ScriptedPrompts prompts;
    CPrintTitleDialog dialog({}, {}, prompts);
    dialog.show();
    const QString han = QString(30, QChar(0x53C2)); // 参, two bytes each
    for (int i = 0; i < kPrintTitleCount; ++i) {
        const int limit = CPrintTitleDialog::kMaxBytes[i];
        QLineEdit *edit = dialog.Edit(i);
        Type(edit, QString(100, QLatin1Char('a')));
        EXPECT_EQ(edit->text(), QString(limit, QLatin1Char('a'))) << i;
        edit->clear();
        Type(edit, QStringLiteral("a") + han + han + han);
        // The leading one-byte character shifts the two-byte ones onto odd offsets, so a character
        // could straddle the limit. With a limit of 10, four fit after the "a", making 9 bytes,
        // and the "b" typed next fills the tenth. With 11, five fit exactly and the "b" is
        // refused.
        EXPECT_EQ(edit->text(), QStringLiteral("a") + QString((limit - 1) / 2, QChar(0x53C2))) << i;
        // An odd byte left over still takes a one-byte character.
        Type(edit, QStringLiteral("b"));
        EXPECT_EQ(Bytes(edit), static_cast<std::size_t>(limit)) << i;
    }
}

// The version and date boxes show their longest text whole, not scrolled by a digit.
TEST(PrintTitleDialog, ShortBoxesShowTheirWholeText)
{
    ScriptedPrompts prompts;
    CPrintTitleDialog dialog({"", "", "", "1.2.060623", "2024-05-01"}, {}, prompts);
    dialog.show();
    QCoreApplication::processEvents();
    for (int field : {3, 4}) {
        QLineEdit *edit = dialog.Edit(field);
        // The style's frame is taken off on both sides, so the room compared below is only what
        // the text itself can use.
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        // QLineEdit keeps 2 pixels free on either side of its text.
        const int room = edit->contentsRect().width() - 2 * frame - 4;
        EXPECT_GE(room, edit->fontMetrics().horizontalAdvance(edit->text()))
            << edit->text().toStdString();
    }
}

TEST(PrintTitleDialog, RefusesWhatTheFileCannotHold)
{
    ScriptedPrompts prompts;
    CPrintTitleDialog dialog({}, {}, prompts);
    dialog.show();
    QLineEdit *edit = dialog.Edit(0);
    Type(edit, QStringLiteral("泵站"));
    // The emoji is a surrogate pair, two QChars, so it is sent as the text of a single key event
    // rather than typed character by character. GBK has no code for it.
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QStringLiteral("😀"), {});
    // Hangul is not in GBK either, and insert() brings it in without a key event, so the refusal
    // cannot rest on key handling alone.
    edit->insert(QStringLiteral("한"));
    EXPECT_EQ(edit->text(), QStringLiteral("泵站"));
    // A text that came in damaged may still be shortened.
    CPrintTitleDialog damaged({"ab\xEF\xBF\xBD"}, {}, prompts); // ends in U+FFFD
    damaged.show();
    damaged.Edit(0)->setFocus();
    damaged.Edit(0)->end(false);
    QTest::keyClick(damaged.Edit(0), Qt::Key_Backspace);
    EXPECT_EQ(damaged.Edit(0)->text(), QStringLiteral("ab"));
}

class PrintTitleCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = NewParameterDocument(app);
        doc->PrintTitleTexts = {"泵站三号", "Kestrin", "李明", "1.2", "2024-05-01", "a", "b", "c"};
    }

    // The callback has to end the dialog itself, since its result becomes the shell's answer to
    // the command. A test may call this more than once: document and settings carry over from one
    // run to the next.
    bool Run(const std::function<void(CPrintTitleDialog &)> &user)
    {
        shell.driveDialog = [&](QDialog &dialog) {
            operationActiveInDialog = app.OperationActive;
            auto &titleDialog = static_cast<CPrintTitleDialog &>(dialog);
            titleDialog.show();
            user(titleDialog);
            return dialog.result();
        };
        return RunPrintTitleCommand(*doc, app, prompts, shell, nullptr);
    }

    AppState app;
    ScriptedPrompts prompts;
    ScriptedShell shell;
    std::unique_ptr<CKestrinDoc> doc;
    bool operationActiveInDialog = false;
};

TEST_F(PrintTitleCommand, ModifiedOnlyWhenATextChanged)
{
    EXPECT_TRUE(Run([](CPrintTitleDialog &dialog) {
        // Both boxes start checked, so a click turns each off. These choices go to the settings,
        // not the document, which is why the modified flag stays clear. The Cxx group stays on, so
        // OK still has a group to print.
        dialog.Boxes()->TitleBox()->click();
        dialog.Boxes()->FxxBox()->click();
        dialog.OkButton()->click();
    }));
    EXPECT_TRUE(operationActiveInDialog);
    EXPECT_FALSE(app.OperationActive);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(app.Settings.PrintTitle);
    EXPECT_FALSE(app.Settings.PrintFxxFlag);
    EXPECT_TRUE(app.Settings.PrintCxxFlag);

    EXPECT_TRUE(Run([](CPrintTitleDialog &dialog) {
        Type(dialog.Edit(0), QStringLiteral("A"));
        dialog.OkButton()->click();
    }));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->PrintTitleTexts[0], "泵站三号A");
}

TEST_F(PrintTitleCommand, CancelChangesNothing)
{
    const auto before = doc->PrintTitleTexts;
    EXPECT_FALSE(Run([](CPrintTitleDialog &dialog) {
        dialog.ClearButton()->click();
        // Both kinds of change are pending at Cancel, a text change and a box change, and neither
        // may reach its store.
        dialog.Boxes()->TitleBox()->click();
        dialog.CancelButton()->click();
    }));
    EXPECT_EQ(doc->PrintTitleTexts, before);
    EXPECT_TRUE(app.Settings.PrintTitle);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(PrintTitleCommand, ClearEmptiesAllEightTextsAndKeepsTheBoxes)
{
    EXPECT_TRUE(Run([](CPrintTitleDialog &dialog) {
        dialog.ClearButton()->click();
        EXPECT_TRUE(dialog.Boxes()->TitleBox()->isChecked());
        dialog.OkButton()->click();
    }));
    for (const std::string &text : doc->PrintTitleTexts)
        EXPECT_EQ(text, "");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(PrintTitleCommand, OkWithNoGroupSaysSoAndStays)
{
    // Set before the dialog opens, so that it comes up with no group chosen.
    app.Settings.PrintFxxFlag = false;
    app.Settings.PrintCxxFlag = false;
    EXPECT_TRUE(Run([&](CPrintTitleDialog &dialog) {
        // The first OK only raises the message and leaves the dialog open; the second, with a
        // group chosen, closes it. The list below therefore holds exactly one message.
        dialog.OkButton()->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.Boxes()->FxxBox()->click();
        dialog.OkButton()->click();
    }));
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{Text(TextId::NoPrintGroup)});
    EXPECT_TRUE(app.Settings.PrintFxxFlag);
}

} // namespace
