#pragma once

#include <QObject>

#include <functional>

class QWidget;

// F1 in any window of the program, modal dialogs included, whose keys the main window's
// shortcut never sees: tells the owner which widget had the key, so the help opens at that
// window's own page.
class CHelpKey : public QObject
{
    Q_OBJECT

public:
    using Opener = std::function<void(QWidget *where)>;

    CHelpKey(Opener open, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Opener m_open;
};
