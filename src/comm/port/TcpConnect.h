#pragma once

#include <chrono>
#include <string>

// How soon a server that vanished without a word (switched off, its cable pulled) is noticed:
// on an idle link after kKeepAliveIdle and kKeepAliveProbes unanswered probes kKeepAliveGap
// apart, under a request after its bytes went unacknowledged for kUnacknowledgedLimit. The
// defaults of the system (two hours, a quarter of an hour) would leave a dead link looking
// connected all that time.
inline constexpr std::chrono::seconds kKeepAliveIdle{2};
inline constexpr std::chrono::seconds kKeepAliveGap{1};
inline constexpr int kKeepAliveProbes = 3;
inline constexpr std::chrono::milliseconds kUnacknowledgedLimit{5000};

// Opens a TCP connection to host:port within `limit`, name lookup included, and sets it up for
// a drive line: non-blocking, no Nagle delay (a request is one small write that must go out at
// once), keep-alive as above. A stop (PortInterrupt) ends the wait with ECANCELED.
// Returns 0 and the socket in *fd, or why not: CommResult::NameNotFound, ECONNREFUSED,
// EHOSTUNREACH, ENETUNREACH, ETIMEDOUT or another errno.
int ConnectWithin(const std::string &host, int port, std::chrono::milliseconds limit, int *fd);
