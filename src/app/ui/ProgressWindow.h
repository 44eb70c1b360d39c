#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;

// The modeless progress window of a transfer: a text line and a bar, and for the scans a
// Cancel button. Transfers do not serve events, so every change is painted at once.
class CProgressWindow : public QDialog
{
    Q_OBJECT

public:
    // With `onCancel` the window has a Cancel button; pressing it runs `onCancel` and closes
    // the window, which then deletes itself.
    CProgressWindow(QWidget *parent, std::function<void()> onCancel);

    void SetText(const QString &text);
    void SetRange(int low, int high);
    void Step();

    QString Text() const;
    int Value() const;

private:
    void OnCancel();

    QLabel *m_text = nullptr;
    QProgressBar *m_bar = nullptr;
    std::function<void()> m_onCancel;
};
