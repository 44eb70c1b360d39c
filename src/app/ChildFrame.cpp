/*
 * A document's MDI window, which asks before it closes and reports once that it has closed. Both
 * callbacks come from the owner, and closeEvent is where they are used.
 */
#include "app/ChildFrame.h"

#include "document/KestrinDoc.h"
#include "view/StandInView.h"

#include <QCloseEvent>

#include <utility>

CChildFrame::CChildFrame(std::function<bool()> mayClose, std::function<void()> closed)
    : m_view(new CStandInView)
    , m_mayClose(std::move(mayClose))
    , m_closed(std::move(closed))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(m_view);
}

void CChildFrame::ShowDocument(const CKestrinDoc &doc)
{
    setWindowTitle(QString::fromStdString(doc.GetTitle()));
    m_view->Show(doc);
}

void CChildFrame::CloseWithoutPrompt()
{
    // Set before close(), which reaches closeEvent at once, so the question is skipped.
    m_prompted = true;
    close();
}

void CChildFrame::closeEvent(QCloseEvent *event)
{
    if (!m_prompted && m_mayClose && !m_mayClose()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    // A refused close keeps m_closed for the next attempt.
    if (!event->isAccepted())
        return;
    // Once only: a second close event of a closing window must not release anything twice.
    if (auto closed = std::exchange(m_closed, nullptr))
        closed();
}
