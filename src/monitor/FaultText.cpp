#include "monitor/FaultText.h"

#include <array>

namespace {

// By fault code, from 1. Code 12 is not used by the drives.
constexpr std::array<const char *, 35> kFaults{
    " OH",  " OC",   " LV",  " OV",  " B.B.", " CT",  " PID", " EPR", " OL2",
    " OL1", " E.S.", "",     " OCC", " OCA",  " OCD", " OCS", " LVC", " OVC",
    " OHC", " SP0",  " SP1", " SP2", " ER1",  " ER2", " ER4", " ER5", " ER6",
    " ER7", " ER8",  " CPY", " CPR", " EP1",  " EP2", " OVS", " OCL",
};

} // namespace

std::string FaultText(int code)
{
    if (code < 1 || code > static_cast<int>(kFaults.size()))
        return {};
    return kFaults[static_cast<std::size_t>(code - 1)];
}
