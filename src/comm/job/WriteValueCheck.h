#pragma once

#include "comm/job/ParamGroups.h"
#include "document/FileLayout.h"

#include <optional>
#include <set>
#include <string>

// The values of a parameter set that the write would send, looked at before the first frame.
// A value outside its catalogue range is the drive's to judge, but the user hears of all of
// them at once and chooses; a value that does not fit a frame's 16 bits would reach the drive
// cut to another, valid-looking value and is never sent.
struct WriteValueCheck
{
    // The first parameter whose value no frame can carry, if any.
    std::optional<int> Unfit;
    // The parameters whose value lies outside their range, in write order.
    std::set<int> OutOfRange;

    static WriteValueCheck Of(const ValueArray &values, ParamGroups groups);

    // One line a parameter: code, value and range ("F07 = 655.35 (0.00~400.00)").
    std::string ListText(const ValueArray &values) const;
};

// Whether the write sends a parameter at all: never the model code, which identifies the drive,
// nor the factory reset, which would undo the whole write, nor a read-only parameter.
bool IsWrittenParameter(int id);
