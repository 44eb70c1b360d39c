#include "comm/port/PortThreads.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

thread_local bool t_keptOff = false;
std::atomic<bool> g_told{false};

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
    if (g_told.exchange(true))
        return;
    std::fprintf(stderr, "qx725: port call on the window's thread: %s\n", what);
#else
    std::fprintf(stderr, "qx725: port call on the window's thread: %s\n", what);
    std::abort();
#endif
}
