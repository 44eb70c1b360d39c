#include "app/ui/ChildFrame.h"

#include "document/KestrinDoc.h"
#include "ui/HelpTopic.h"
#include "view/ui/KestrinView.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>

#include <algorithm>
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

void CChildFrame::ShowMaximizedFirst()
{
    // Maximised before it was ever shown normal, the window would come back from maximised at
    // the size Qt gives a new child: a title bar and nothing under it.
    m_normalGeometry = QRect(QPoint(0, 0), sizeHint());
    showMaximized();
}

void CChildFrame::changeEvent(QEvent *event)
{
    const bool restoring
        = event->type() == QEvent::WindowStateChange
          && static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMaximized;
    // The base class puts back the geometry it kept, which is Qt's tiny first one when the
    // window was maximised while the main window was still hidden.
    const QRect normal = m_normalGeometry;
    QMdiSubWindow::changeEvent(event);
    if (!restoring || !IsNormal())
        return;
    if (normal.isValid())
        setGeometry(normal);
    KeepInsideArea();
}

void CChildFrame::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    RememberNormalGeometry();
}

void CChildFrame::moveEvent(QMoveEvent *event)
{
    QMdiSubWindow::moveEvent(event);
    RememberNormalGeometry();
}

bool CChildFrame::IsNormal() const
{
    return !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

void CChildFrame::RememberNormalGeometry()
{
    if (isVisible() && IsNormal())
        m_normalGeometry = geometry();
}

// The size kept for the normal window was chosen before the main window had its size, or the
// main window has shrunk since: the restored window must not reach beyond what shows.
void CChildFrame::KeepInsideArea()
{
    const QMdiArea *area = mdiArea();
    if (!area)
        return;
    const QRect room = area->viewport()->rect();
    QRect placed(geometry().topLeft(), geometry().size().boundedTo(room.size()));
    placed.moveLeft(std::clamp(placed.left(), 0, room.width() - placed.width()));
    placed.moveTop(std::clamp(placed.top(), 0, room.height() - placed.height()));
    if (placed != geometry())
        setGeometry(placed);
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
