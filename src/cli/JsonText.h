#pragma once

#include <string>
#include <string_view>
#include <vector>

// JSON for scripts that read qx725ctl's output. Texts are UTF-8 and pass through unchanged;
// only the quote, the backslash and control characters are escaped.
std::string JsonString(std::string_view text);
std::string JsonStringArray(const std::vector<std::string> &texts);
std::string JsonIntArray(const std::vector<int> &values);
