#pragma once

#include <chrono>
#include <string>

// Opens a TCP connection to host:port within `limit`, name lookup included, and sets it up for
// a drive line: non-blocking, no Nagle delay (a request is one small write that must go out at
// once), keep-alive (a server that vanished without a word is noticed on an idle link).
// Returns 0 and the socket in *fd, or why not: CommResult::NameNotFound, ECONNREFUSED,
// EHOSTUNREACH, ENETUNREACH, ETIMEDOUT or another errno.
int ConnectWithin(const std::string &host, int port, std::chrono::milliseconds limit, int *fd);
