#pragma once

#include <QPixmap>
#include <QWidget>

// The start-up splash: a centred pop-up holding only the product picture.
class CSplashWindow : public QWidget
{
    Q_OBJECT

public:
    CSplashWindow();

    // Shows the splash, keeps it up for `milliseconds` (a negative value: until the wall clock's
    // whole seconds have moved on by two, so between one and two seconds) and closes it. No
    // event is served while it is up, so nothing the user does reaches the main window; the
    // window system alone is let in until the splash is on the screen.
    void Run(int milliseconds);

    // The time the negative argument of Run stands for, from the current time of day.
    static int WholeSecondsWait(long long nowMilliseconds);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
