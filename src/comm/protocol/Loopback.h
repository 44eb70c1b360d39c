#pragma once

#include "comm/protocol/Framing.h"

class CDriveProtocol;

// One loopback (function 08) to the station, one attempt, reply read with the short capacity.
// Whether the station is there is the caller's rule: the scan takes any reply that starts
// with ":", the monitor probe only a good reply from the station asked.
TransactResult SendLoopback(CDriveProtocol &protocol, int station, int *replyStation = nullptr);
