#pragma once

#include "monitor/StationPoll.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The JSON texts the publisher sends; every text in them is UTF-8 as the monitor windows show
// it, every time ISO 8601 UTC.

// What a drive is: PREFIX/LINE/SSS/info.
struct StationInfo
{
    int station = 0;
    int model = 0;
    int version = 0; // 12 for 1.2
    std::string title;
    std::string port;
};
std::string InfoPayload(const StationInfo &info);

// One poll: PREFIX/LINE/SSS/monitor. Without values when the drive did not answer, and then
// `failure` says what came instead.
std::string MonitorPayload(std::chrono::system_clock::time_point time, int station,
                           const std::vector<CStationPoll::Value> &values,
                           const std::string &failure);

// Every parameter by code as the grid shows it: PREFIX/LINE/SSS/parameters.
std::string ParametersPayload(std::chrono::system_clock::time_point time, int station,
                              const std::map<int, std::uint16_t> &values);

// A set request: {"F07": "45.50", ...}, codes to texts; nothing, with `error`, for anything
// else (not JSON, not an object, a value that is not a string).
std::optional<std::map<std::string, std::string>> ParseSetRequest(const std::string &payload,
                                                                  std::string &error);

// The answer to a set request: whether every value was written, the values the drive took,
// and for each code that was not, why.
struct SetAnswer
{
    bool ok = false;
    std::map<std::string, std::string> written;
    std::map<std::string, std::string> errors;
    std::string error; // for the request as a whole
};
std::string SetResultPayload(std::chrono::system_clock::time_point time, const SetAnswer &answer);
