#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The modeless progress window of a transfer: a text line and a bar, and for the scans a
// Cancel button. A change is painted by the event loop: the jobs of the line's owner thread
// leave it running, and the work still done on the window's thread pumps it after each step.
class CProgressWindow : public QDialog
{
    Q_OBJECT

public:
    // A `cancellable` window has a Cancel button; pressing it sends Cancelled and closes the
    // window, which then deletes itself.
    CProgressWindow(QWidget *parent, bool cancellable);

    void SetText(const QString &text);
    void SetRange(int low, int high);
    void Step();

    QString Text() const;
    int Value() const;

signals:
    // Once, for the first press of Cancel.
    void Cancelled();

private:
    void OnCancel();

    QLabel *m_text = nullptr;
    QProgressBar *m_bar = nullptr;
    bool m_cancelled = false;
};
