/*
 * Leads the exit button, Escape and the close box into OnCancel, which announces the closing,
 * hides the window and has it deleted later.
 */
#include "monitor/ui/MonitorWindowDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>

CMonitorWindowDialog::CMonitorWindowDialog(QWidget *parent)
    : QDialog(parent)
{}

void CMonitorWindowDialog::OnCancel()
{
    if (m_closing)
        return;
    // Set before the signal, so a slot that closes the window again returns above.
    m_closing = true;
    emit Closed();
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
