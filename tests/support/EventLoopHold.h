#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>

// How long the window's event loop was held while `work` ran: the longest gap between two ticks
// of a 5 ms timer (a tick that the loop could not run comes late by the time it was held), and
// how long the work took. The work may run its own local loops: their ticks count as the
// window's, as they are.
struct EventLoopHold
{
    qint64 longestMs = 0;
    qint64 tookMs = 0;

    static EventLoopHold While(const std::function<void()> &work)
    {
        QElapsedTimer sinceTick;
        QElapsedTimer took;
        qint64 longest = 0;
        QTimer probe;
        probe.setInterval(5);
        QObject::connect(&probe, &QTimer::timeout,
                         [&] { longest = std::max(longest, sinceTick.restart()); });
        probe.start();
        sinceTick.start();
        took.start();
        work();
        longest = std::max(longest, sinceTick.elapsed());
        return {longest, took.elapsed()};
    }
};
