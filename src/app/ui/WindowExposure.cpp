/*
 * Pumps events in short steps until a window is exposed or half a second has passed.
 */
#include "app/ui/WindowExposure.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

void WaitUntilExposed(QWidget *window)
{
    constexpr int kLongestWaitMs = 500;
    QElapsedTimer waited;
    waited.start();
    // A window without a native handle ends the loop at once.
    while (window->windowHandle() && !window->windowHandle()->isExposed()
           && waited.elapsed() < kLongestWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(5);
    }
}
