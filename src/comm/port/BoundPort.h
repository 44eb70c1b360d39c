#pragma once

#include "comm/port/LinePort.h"

#include <atomic>
#include <memory>
#include <thread>

// The protocol's hold on its port, with the rule of the line's owner made checkable: once bound
// to a thread (BindToThisThread, on the owner's thread), every use of the port from another
// thread stops a debug build at once with a message, so that a port call left on the wrong
// thread shows in the first test that reaches it instead of as a rare race on the line. An
// unbound port is used from wherever it is (the desktop program's work that still runs on the
// window's thread with the owner parked). Release builds check nothing.
class BoundPort
{
public:
    explicit BoundPort(std::unique_ptr<LinePort> port);
    // Another kind of port; the binding stays.
    BoundPort &operator=(std::unique_ptr<LinePort> port);

    LinePort *operator->() const
    {
        Check();
        return m_port.get();
    }
    LinePort &operator*() const
    {
        Check();
        return *m_port;
    }

    void BindToThisThread() { m_thread = std::this_thread::get_id(); }

private:
    void Check() const
    {
#ifndef NDEBUG
        const std::thread::id bound = m_thread.load(std::memory_order_relaxed);
        if (bound != std::thread::id() && bound != std::this_thread::get_id())
            OffThread();
#endif
    }
    [[noreturn]] static void OffThread();

    std::unique_ptr<LinePort> m_port;
    // Atomic: the check on a wrong thread reads it while the right one may bind it again.
    std::atomic<std::thread::id> m_thread{};
};
