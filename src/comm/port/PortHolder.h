#pragma once

#include <optional>
#include <string>

// The program that holds a serial device's lock: the desktop program or another qx725ctl, as
// the kernel lists it in /proc/locks (by device and inode) and names it in /proc/PID/comm.
struct PortHolder
{
    int pid = 0;
    std::string name; // empty when the process is gone or cannot be seen
};

// The holder of the lock on `devicePath` (links followed), or nothing when no lock is listed.
std::optional<PortHolder> FindPortHolder(const std::string &devicePath);

// What the user reads when the port is held: which program holds it and what to do.
std::string PortBusyText(const std::string &devicePath);
