#pragma once

#include "comm/protocol/Framing.h"

struct MonitorContext;

// Tells the user that a poll step or a request of the monitor failed. A station that does not
// answer while a monitor window is open gets dialog 268, whose abort takes that station out of
// the multi monitor's poll, or ends the single monitor and the link with it.
void ReportMonitorError(MonitorContext &monitor, TransactResult result, const char *reply,
                        int station);
