#pragma once

#include "sim/SimulatedLine.h"

#include <string>
#include <vector>

// The arguments of qx725-sim.
struct SimCommandLine
{
    SimLineConfig config;
    bool help = false;
    // --modbus-tcp: a gateway in front of the line listens here (port -1: none).
    std::string gatewayHost;
    int gatewayPort = -1;

    // False with a reason for arguments the program cannot use.
    bool Parse(const std::vector<std::string> &args, std::string &error);

    static std::string Usage();
};
