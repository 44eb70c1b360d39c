/*
 * Marks threads in a thread-local flag, which starts unset and is never taken back, and reports
 * port calls made on a marked one.
 */
#include "comm/port/PortThreads.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

thread_local bool t_keptOff = false;

} // namespace

void PortThreads::KeepOffThisThread() noexcept
{
    t_keptOff = true;
}

bool PortThreads::OnKeptOffThread() noexcept
{
    return t_keptOff;
}

void PortThreads::Check(const char *what) noexcept
{
    if (!t_keptOff)
        return;
#ifdef NDEBUG
    // Once: a release build says it and goes on.
    static std::atomic<bool> told{false};
    // The exchange returns the old value, so of several threads arriving together just one prints.
    if (told.exchange(true))
        return;
    std::fprintf(stderr, "qx725: port call on the window's thread: %s\n", what);
#else
    std::fprintf(stderr, "qx725: port call on the window's thread: %s\n", what);
    std::abort();
#endif
}
