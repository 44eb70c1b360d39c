/*
 * Tests a typed text against the catalogue's flags, width and limits and stops at the first
 * failure, so the range is tested only once the text has given a raw value.
 */
#include "params/SettingCheck.h"

#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"

namespace {

constexpr int kFactoryResetId = 52;

} // namespace

SettingCheck CheckSettingText(int id, const std::string &text, bool resetAllowed)
{
    SettingCheck check;
    if (IsReadOnly(id)) {
        check.fault = SettingFault::ReadOnly;
        return check;
    }
    // Refused before parsing, so without permission F52 does not even take 0.
    if (id == kFactoryResetId && !resetAllowed) {
        check.fault = SettingFault::FactoryReset;
        return check;
    }
    const std::optional<int> raw = ParseValueText(Flags(id), Width(id), text);
    if (!raw) {
        check.fault = SettingFault::NotAValue;
        check.message = "不是该参数的值（接受" + ValueFormText(id) + "）";
        return check;
    }
    check.raw = *raw;
    // A refused value stays in raw, so fault must be read first.
    if (auto message = RangeCheck(id, check.raw, MinRaw(id), MaxRaw(id))) {
        check.fault = SettingFault::OutOfRange;
        check.message = std::move(*message);
    }
    return check;
}
