#pragma once

#include <QDialog>

// What the two monitor windows share: a modeless window that closes once, by its exit button,
// Escape, the close box, an abort of the monitor or the link's disconnect, tells its owner
// before it goes, and ignores Enter so no button fires by accident.
class CMonitorWindowDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CMonitorWindowDialog(QWidget *parent);

    void OnCancel();
    void reject() override;

signals:
    // Once, when the window closes, before it goes.
    void Closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_closing = false;
};
