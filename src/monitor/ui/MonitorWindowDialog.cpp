#include "monitor/ui/MonitorWindowDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include <utility>

CMonitorWindowDialog::CMonitorWindowDialog(std::function<void()> closed, QWidget *parent)
    : QDialog(parent)
    , m_closed(std::move(closed))
{}

void CMonitorWindowDialog::OnCancel()
{
    if (m_closing)
        return;
    m_closing = true;
    if (m_closed)
        m_closed();
    hide();
    // Later, not now: this may run inside one of the window's own handlers.
    deleteLater();
}

void CMonitorWindowDialog::reject()
{
    OnCancel();
}

void CMonitorWindowDialog::closeEvent(QCloseEvent *event)
{
    event->accept();
    OnCancel();
}

void CMonitorWindowDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
