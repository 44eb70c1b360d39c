#pragma once

#include <string>

// Why a value typed for a parameter cannot be written, by the cell editor's checks in their
// order: an editable setting, the factory reset only when it was allowed, a whole text in the
// parameter's own form, a value in range.
enum class SettingFault { None, ReadOnly, FactoryReset, NotAValue, OutOfRange };

struct SettingCheck
{
    SettingFault fault = SettingFault::None;
    int raw = 0;         // the value to send, with SettingFault::None
    std::string message; // what is wrong, for the last two faults (Chinese, may hold line breaks)
};

// Checks `text` for parameter `id` (a parameter of the catalogue). Every path that writes a
// value a person or a program typed (qx725ctl set, a broker's set request) asks this, so that
// none takes a value another refuses.
SettingCheck CheckSettingText(int id, const std::string &text, bool resetAllowed);
