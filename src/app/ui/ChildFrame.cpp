#include "app/ui/ChildFrame.h"

#include "document/KestrinDoc.h"
#include "ui/HelpTopic.h"
#include "view/ui/KestrinView.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

#include <utility>

CChildFrame::CChildFrame(CKestrinDoc &doc, AppState &app, Prompts &prompts,
                         std::function<bool()> mayClose)
    : m_view(new CKestrinView(doc, app, prompts))
    , m_mayClose(std::move(mayClose))
{
    SetHelpTopic(this, QStringLiteral("document.html"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(m_view);
    KeepCtrlWForWriting();
}

void CChildFrame::KeepCtrlWForWriting()
{
    // On X11 the window menu's Close answers Ctrl+W as well as Ctrl+F4; Ctrl+W is the write
    // command's, and two enabled owners of one key make Qt run neither.
    const QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    if (!systemMenu())
        return;
    for (QAction *action : systemMenu()->actions()) {
        if (!action->shortcuts().isEmpty() && action->shortcuts() == closeKeys)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    }
}

void CChildFrame::ShowDocument(const CKestrinDoc &doc)
{
    setWindowTitle(QString::fromStdString(doc.GetTitle()));
}

void CChildFrame::CloseWithoutPrompt()
{
    m_prompted = true;
    close();
}

void CChildFrame::closeEvent(QCloseEvent *event)
{
    // A value still being typed belongs in the document before the save prompt looks at it.
    if (m_view)
        m_view->FinishEdit();
    if (!m_prompted && m_mayClose && !m_mayClose()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Once only: a second close event of a closing window must not release anything twice.
    if (!std::exchange(m_closedReported, true)) {
        // The view edits the document; it goes before the document does.
        setWidget(nullptr);
        delete std::exchange(m_view, nullptr);
        emit Closed();
    }
}
