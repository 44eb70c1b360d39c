#pragma once

// What a monitor window asks the main frame to write to a station (message 3054's wParam).
enum class MonitorRequestKind { CommandRequest = 1, FrequencyRequest = 2, ParameterRequest = 3 };
