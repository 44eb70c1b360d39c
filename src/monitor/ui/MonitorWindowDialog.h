#pragma once

#include <QDialog>

#include <functional>

// What the two monitor windows share: a modeless window that closes once, by its exit button,
// Escape, the close box, an abort of the monitor or the link's disconnect, tells its owner
// before it goes, and ignores Enter so no button fires by accident.
class CMonitorWindowDialog : public QDialog
{
    Q_OBJECT

public:
    // `closed` runs once when the window closes, before it goes.
    CMonitorWindowDialog(std::function<void()> closed, QWidget *parent);

    void OnCancel();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> m_closed;
    bool m_closing = false;
};
