/*
 * Turns the prompt calls of the communication code into Qt windows and the user's clicks back into
 * PromptButton codes. The message boxes are modal, built on the stack and answered before the call
 * returns. The progress window is different: OpenProgress creates it on the heap, the text, range
 * and step calls work on it through m_progress, and CloseProgress deletes it. As that window can
 * also delete itself when cancelled, m_progress is a QPointer that then reads as null.
 */
#include "app/ui/QtPrompts.h"

#include "app/ui/ProgressWindow.h"
#include "app/ui/WindowExposure.h"
#include "comm/prompt/PromptTexts.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

QString FromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

// Some captions of the text table end in a line feed, which a title bar cannot show.
QString Caption(const std::string &text)
{
    QString caption = FromUtf8(text);
    while (caption.endsWith(QLatin1Char('\n')))
        caption.chop(1);
    return caption;
}

QMessageBox::Icon BoxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Error:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::None:
        break;
    }
    // Reached for PromptIcon::None and for a value outside the enumeration.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Maps the result of QMessageBox::exec to the caller's codes; whatever is not Cancel, Yes or No
// counts as Ok.
int PromptAnswer(int standardButton)
{
    switch (standardButton) {
    case QMessageBox::Cancel:
        return PromptButton::Cancel;
    case QMessageBox::Yes:
        return PromptButton::Yes;
    case QMessageBox::No:
        return PromptButton::No;
    default:
        return PromptButton::Ok;
    }
}

} // namespace

QtPrompts::QtPrompts(OwnerLookup owners)
    : m_owners(std::move(owners))
{}

QtPrompts::~QtPrompts()
{
    // Deleting null does nothing, so this also holds when no window was opened or it has already
    // gone.
    delete m_progress.data();
}

CProgressWindow *QtPrompts::Progress() const
{
    return m_progress.data();
}

QWidget *QtPrompts::Owner(PromptOwner owner) const
{
    // The lookup is tested first because calling an empty std::function throws.
    return m_owners ? m_owners(owner) : nullptr;
}

int QtPrompts::ShowFixedDialog(PromptOwner owner, int dialogId, const std::string &message)
{
    const FixedDialogText dialog = FixedDialogTexts(dialogId);
    QMessageBox box(Owner(owner));
    // Set before the text, since Qt's automatic format would render a message that looks like HTML
    // as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(Caption(dialog.caption));
    box.setText(FromUtf8(FixedDialogMessage(dialog, message)));
    // A dialog without a first caption still gets a button to end it, and this one answers Enter.
    QPushButton *first
        = box.addButton(FromUtf8(dialog.firstButton.empty() ? "确定" : dialog.firstButton),
                        QMessageBox::AcceptRole);
    box.setDefaultButton(first);
    QPushButton *second = nullptr;
    if (!dialog.secondButton.empty())
        second = box.addButton(FromUtf8(dialog.secondButton), QMessageBox::RejectRole);
    // Esc and the title bar's close button end a dialog as its Cancel would: the second
    // button where there is one.
    box.setEscapeButton(second ? second : first);
    box.exec();
    // The extra test of second matters for one-button dialogs: if clickedButton were null too, the
    // two null pointers would compare equal and the answer would be Abort instead of Ok.
    return box.clickedButton() == second && second ? PromptButton::Abort : PromptButton::Ok;
}

int QtPrompts::ShowMessageBox(PromptOwner owner, const std::string &text,
                              const std::string &caption, PromptIcon icon, PromptButtons buttons)
{
    QMessageBox box(BoxIcon(icon), Caption(caption), FromUtf8(text), BoxButtons(buttons),
                    Owner(owner));
    box.setTextFormat(Qt::PlainText);
    // The first button is the default, as Enter answers a box on every platform we came from.
    box.setDefaultButton(buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel
                             ? QMessageBox::Yes
                             : QMessageBox::Ok);
    return PromptAnswer(box.exec());
}

void QtPrompts::OpenProgress(PromptOwner owner, int progressId, std::function<void()> onCancel)
{
    // At most one progress window exists at a time; a second open replaces the first, whose
    // callback goes with it.
    CloseProgress();
    const bool cancellable = progressId == ProgressId::Cancellable;
    m_progress = new CProgressWindow(Owner(owner), cancellable);
    // The window is also the context object of the connection, so the callback cannot run once the
    // window is destroyed. Without a callback, Cancel merely closes the window.
    if (cancellable && onCancel)
        QObject::connect(m_progress, &CProgressWindow::Cancelled, m_progress, std::move(onCancel));
    m_progress->show();
    WaitUntilExposed(m_progress);
}

void QtPrompts::SetProgressText(const std::string &text)
{
    // Once the window has deleted itself the pointer is null and the update is dropped, so a
    // transfer may go on reporting after a cancel. The range and step calls follow the same rule.
    if (m_progress)
        m_progress->SetText(FromUtf8(text));
}

void QtPrompts::SetProgressRange(int low, int high)
{
    if (m_progress)
        m_progress->SetRange(low, high);
}

void QtPrompts::StepProgress()
{
    if (m_progress)
        m_progress->Step();
}

void QtPrompts::CloseProgress()
{
    // Deleted at once rather than later: a transfer that follows does not serve events.
    delete m_progress.data();
}

void QtPrompts::PumpMessage()
{
    // Runs pending handlers inside this call, a click on Cancel among them, so the caller's state
    // may have changed when it returns.
    QCoreApplication::processEvents();
}
