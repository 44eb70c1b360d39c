#pragma once

#include <QObject>

class QString;
class QWidget;

// Sees to every box and dialog as it is shown: at least as wide as its caption needs with the
// window manager's icon and buttons beside it, so a short text ("超时!!") does not hide the
// caption, and, if it came without an owner, transient for the program's active window, so
// that the window manager treats it as that window's dialog. Installed on the application.
class CDialogFit : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The width a caption needs in a title bar: its text in the title font, the window icon
    // and the buttons a window manager puts beside it.
    static int CaptionWidth(const QString &caption, const QWidget &window);
    static void Fit(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
