/*
 * Sorts the values a write would send before anything goes out. Of walks the parameter rows, drops
 * those of an unchosen group or a never-written id, and files the rest as unfit, out of range or
 * neither. ListText then words the out-of-range ids.
 */
#include "comm/job/WriteValueCheck.h"

#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"

namespace {

constexpr int kModelId = 0;
constexpr int kFactoryResetId = 52;
constexpr int kBasicCount = 55; // rows F00..F54 come first
constexpr long long kFrameMax = 0xFFFF;

bool FitsAFrame(long long raw)
{
    return raw >= 0 && raw <= kFrameMax;
}

} // namespace

bool IsWrittenParameter(int id)
{
    return id != kModelId && id != kFactoryResetId && !IsReadOnly(id);
}

WriteValueCheck WriteValueCheck::Of(const ValueArray &values, ParamGroups groups)
{
    WriteValueCheck check;
    for (int row = 0; row < kParamRows; ++row) {
        const int id = IdOfIndex(row);
        const bool chosen = row < kBasicCount ? groups.F : groups.C;
        if (!chosen || !IsWrittenParameter(id))
            continue;
        // The frame test comes first, so 70000 counts as unfit and never also lands in OutOfRange.
        if (!FitsAFrame(values[row])) {
            if (!check.Unfit)
                check.Unfit = id;
        } else if (RangeCheck(id, values[row], MinRaw(id), MaxRaw(id))) {
            check.OutOfRange.insert(id);
        }
    }
    return check;
}

// Only ids are stored, so `values` must be the array given to Of.
std::string WriteValueCheck::ListText(const ValueArray &values) const
{
    std::string text;
    for (const int id : OutOfRange) {
        const std::uint8_t flags = Flags(id);
        text += CodeText(id) + " = " + FormatValue(flags, values[IndexOfId(id)]) + " ("
                + FormatValue(flags, MinRaw(id)) + "~" + FormatValue(flags, MaxRaw(id)) + ")\n";
    }
    return text;
}
