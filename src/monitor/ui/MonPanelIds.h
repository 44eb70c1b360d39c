#pragma once

#include "monitor/MonitorTable.h"

#include <array>

// The resource numbers of one panel's controls; 0 for a control the panel does not have.
struct MonPanelIds
{
    int header = 0;
    int status = 0;
    int direction = 0;
    int setFrequency = 0;
    int frequencyEntry = 0;
    int frequencySet = 0;
    int outputFrequency = 0;
    int outputVoltage = 0;
    int outputCurrent = 0;
    int outputPower = 0;
    int busVoltage = 0;
    std::array<int, kTerminalCount> terminals{}; // S1, S2, S3, S4, AIN, RY1
    int fault = 0;
    int faultReset = 0;
    int run = 0;
    int stop = 0;
    int forward = 0;
    int reverse = 0;
    int functionNumber = 0;
    int functionData = 0;
    int settingData = 0;
    int settingSet = 0;
    int connect = 0;
    int disconnect = 0;
};
