/*
 * Checks the message boxes and fixed dialogs, which hold the caller until they are answered, and
 * the progress window, which does not. A box blocks the test as well, so AnswerNextBox is called
 * first to start a timer; it fires inside the box's own event loop, copies what the box shows into
 * a SeenBox and presses a button. The prompt call then returns, and the test compares both its
 * result and the copy.
 */
#include "app/ui/QtPrompts.h"
#include "app/ui/ProgressWindow.h"
#include "app/ui/Translation.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {

// What a box looked like when it was answered.
struct SeenBox
{
    QString caption;
    QString text;
    // This default and the icon's differ from the values the tests expect, so a box that was never
    // seen cannot pass.
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QWidget *parent = nullptr;
};

// Answers the next modal box once it is up, by the button `answer` picks; gives up after a few
// seconds so that a box that never comes fails the test instead of stalling it.
void AnswerNextBox(SeenBox &seen, const std::function<void(QMessageBox &)> &answer)
{
    // Has no parent and deletes itself once it has answered or given up. `seen` is held by
    // reference and has to outlive it; `answer` is copied.
    auto *poll = new QTimer;
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited, &seen, answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box && waited->elapsed() < 5000)
            return;
        // Stopped before the answer is given, so that it cannot fire again on a later box. It is
        // deleted later because this code runs from its own signal.
        poll->stop();
        poll->deleteLater();
        if (!box)
            return;
        // Everything is read before the answer, which closes the box.
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.format = box->textFormat();
        seen.icon = box->icon();
        seen.parent = box->parentWidget();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        answer(*box);
    });
    poll->start(10);
}

// Compares the whole label, mnemonic included. If no button has it, the box is rejected, so the
// prompt returns and the test can fail on the result instead of hanging.
std::function<void(QMessageBox &)> Press(const QString &text)
{
    return [text](QMessageBox &box) {
        for (QAbstractButton *button : box.buttons()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        box.reject();
    };
}

std::function<void(QMessageBox &)> PressStandard(QMessageBox::StandardButton which)
{
    return [which](QMessageBox &box) {
        // Gives null for a button the box lacks, so a case may only name one from its own set.
        box.button(which)->click();
    };
}

// Sends the real key instead of calling reject, so the box's own choice of an escape button is
// what gets tested.
void PressEscape(QMessageBox &box)
{
    QTest::keyClick(&box, Qt::Key_Escape);
}

TEST(QtPrompts, MessageBoxAnswersAreTheButtonsPressed)
{
    QWidget owner;
    // Whichever owner is asked for, the answer is this widget, so each box must have it as its
    // parent.
    QtPrompts prompts([&owner](PromptOwner) { return &owner; });
    struct Case
    {
        PromptButtons buttons;
        std::function<void(QMessageBox &)> answer;
        int expected;
    };
    const Case cases[] = {
        {PromptButtons::YesNoCancel, PressStandard(QMessageBox::No), PromptButton::No},
        {PromptButtons::YesNoCancel, PressStandard(QMessageBox::Yes), PromptButton::Yes},
        {PromptButtons::YesNoCancel, PressEscape, PromptButton::Cancel},
        {PromptButtons::YesNo, PressStandard(QMessageBox::No), PromptButton::No},
        {PromptButtons::OkCancel, PressStandard(QMessageBox::Cancel), PromptButton::Cancel},
        {PromptButtons::Ok, PressStandard(QMessageBox::Ok), PromptButton::Ok},
    };
    for (const Case &c : cases) {
        SeenBox seen;
        AnswerNextBox(seen, c.answer);
        // The text holds markup that must be shown literally, and the caption ends in a line break
        // that must be gone from the title.
        EXPECT_EQ(prompts.ShowMessageBox(PromptOwner::MainWindow, "<b>文件</b>", "打开\n",
                                         PromptIcon::Question, c.buttons),
                  c.expected);
        EXPECT_EQ(seen.text, "<b>文件</b>");
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.caption, "打开");
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.parent, &owner);
    }
}

TEST(QtPrompts, FixedDialogsCarryTheirTextsAndButtons)
{
    QtPrompts prompts;
    SeenBox seen;
    AnswerNextBox(seen, Press("中断(&A)"));
    EXPECT_EQ(prompts.ShowFixedDialog(PromptOwner::View, 265, {}), PromptButton::Abort);
    EXPECT_EQ(seen.caption, "写消息");
    EXPECT_EQ(seen.text, "通讯出错!!\n继续下站?");
    EXPECT_EQ(seen.buttons.size(), 2);

    // The buttons are appended, so the record is emptied before it is used again. The assignment
    // yields `seen` itself, which is the object the timer fills in.
    AnswerNextBox(seen = {}, Press("继续(&C)"));
    EXPECT_EQ(prompts.ShowFixedDialog(PromptOwner::MainWindow, 266, {}), PromptButton::Continue);

    AnswerNextBox(seen = {}, PressEscape);
    EXPECT_EQ(prompts.ShowFixedDialog(PromptOwner::MainWindow, 268, "<i>站号 3</i>"),
              PromptButton::Abort);
    EXPECT_EQ(seen.text, "<i>站号 3</i>");
    EXPECT_EQ(seen.format, Qt::PlainText);

    AnswerNextBox(seen = {}, PressEscape);
    // Escape counts as the dialog's one button here and gives Ok, while on 268 above it gives
    // Abort.
    EXPECT_EQ(prompts.ShowFixedDialog(PromptOwner::MainWindow, 155, {}), PromptButton::Ok);
    EXPECT_EQ(seen.caption, "通讯消息");
    EXPECT_EQ(seen.text, "超时!!");
    EXPECT_EQ(seen.buttons, QStringList{"退出(&Q)"});

    // A time-out names where it happened under the dialog's own text.
    AnswerNextBox(seen = {}, PressEscape);
    prompts.ShowFixedDialog(PromptOwner::MainWindow, 155, "端口 /dev/ttyUSB0 站号 7 无应答");
    EXPECT_EQ(seen.text, "超时!!\n端口 /dev/ttyUSB0 站号 7 无应答");
}

TEST(QtPrompts, CancellableProgressRunsItsHandlerAndCloses)
{
    QtPrompts prompts;
    int cancelled = 0;
    prompts.OpenProgress(PromptOwner::MainWindow, 262, [&] { ++cancelled; });
    ASSERT_NE(prompts.Progress(), nullptr);
    prompts.SetProgressText("站号_005 ... ... ...");
    prompts.SetProgressRange(0, 5);
    prompts.StepProgress();
    prompts.StepProgress();
    EXPECT_EQ(prompts.Progress()->Text(), "站号_005 ... ... ...");
    EXPECT_EQ(prompts.Progress()->Value(), 2);

    auto *cancel = prompts.Progress()->findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_EQ(cancelled, 1);
    // No event loop runs in this test, so the deletion the cancel has posted must be carried out
    // by hand before the window counts as gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(prompts.Progress(), nullptr);
    // Closing after a cancel must do nothing more: the handler has run once and the count stays at
    // 1.
    prompts.CloseProgress();
    prompts.StepProgress(); // nothing to step once the window is gone
    EXPECT_EQ(cancelled, 1);
}

TEST(QtPrompts, PlainProgressHasNoCancelAndGoesAtOnce)
{
    QtPrompts prompts;
    // A handler is passed, yet this dialog offers no button to run it.
    prompts.OpenProgress(PromptOwner::MainWindow, 156, [] {});
    ASSERT_NE(prompts.Progress(), nullptr);
    EXPECT_EQ(prompts.Progress()->findChild<QPushButton *>(), nullptr);
    prompts.SetProgressRange(10, 12);
    for (int i = 0; i < 5; ++i)
        prompts.StepProgress();
    // Five steps from 10 would make 15; the bar stops at the end of its range.
    EXPECT_EQ(prompts.Progress()->Value(), 12);
    prompts.CloseProgress();
    // Gone straight after the call, with no posted events to send as in the cancelled case.
    EXPECT_EQ(prompts.Progress(), nullptr);
}

TEST(QtPrompts, StandardButtonsSpeakChineseWithQtsTranslation)
{
    QTranslator *translator = InstallChineseTranslation(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "Qt's zh_CN translation is not installed";
    QtPrompts prompts;
    SeenBox seen;
    AnswerNextBox(seen, PressEscape);
    prompts.ShowMessageBox(PromptOwner::MainWindow, "是否保存?\n", "QX725 Varotune",
                           PromptIcon::Question, PromptButtons::YesNoCancel);
    // The translator is installed for the whole application, so it is taken out before the checks;
    // boxes in other tests keep Qt's own labels.
    QCoreApplication::removeTranslator(translator);
    delete translator;

    EXPECT_EQ(seen.buttons.size(), 3);
    for (const QString &text : seen.buttons) {
        // Looks for the word inside the label, since Qt may put a mnemonic into it, as in "&Yes".
        EXPECT_FALSE(text.contains("Yes") || text.contains("No") || text.contains("Cancel"))
            << text.toStdString();
    }
}

} // namespace
