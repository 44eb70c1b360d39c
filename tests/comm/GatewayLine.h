#pragma once

// The simulated line served as a raw serial server offers it on the loopback interface, with the
// simulator's Modbus TCP gateway in front of it: what a test reaches at the gateway's address
// is the line's, which it can also reach at the line's own.

#include "sim/SimGateway.h"
#include "sim/SimulatedLine.h"

#include <memory>
#include <string>
#include <vector>

// Starts both into `line` and `gateway`; false with a reason.
inline bool StartGatewayLine(std::vector<SimDriveConfig> drives,
                             std::unique_ptr<SimulatedLine> &line,
                             std::unique_ptr<SimGateway> &gateway, std::string *error)
{
    SimLineConfig config;
    config.drives = std::move(drives);
    config.tcpPort = 0;
    line = std::make_unique<SimulatedLine>(config);
    if (!line->Start(error))
        return false;
    gateway = std::make_unique<SimGateway>(line->SlavePath());
    return gateway->Start("127.0.0.1", 0, error);
}
