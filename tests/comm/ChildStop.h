#pragma once

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>

// Ends a server the test started (ser2net, mosquitto) by its pid, never by name, and collects
// it; the pid is -1 afterwards, so a second call does nothing.
inline void StopChild(pid_t &pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
}
