#pragma once

#include <chrono>

// SIGINT and SIGTERM on the command line: the command under way is stopped, not killed, so
// that it can end as a cancelled one (a backup leaves no folder, a CSV file ends with a whole
// line), and the program exits with kExitInterrupted. The stop wakes every wait of the ports
// at once (PortInterrupt); a second signal ends the program the system's way.
inline constexpr int kExitInterrupted = 130; // 128 + SIGINT, as the shells report Ctrl+C

// Once, at the start of main.
void InstallInterruptHandlers();
// A stop was asked for.
bool Interrupted();
// Waits `wait`, or less when a stop comes meanwhile; false then.
bool WaitUnlessInterrupted(std::chrono::milliseconds wait);
