#include "monitor/MonitorChoice.h"

#include "comm/job/StationList.h"

#include <algorithm>

namespace {

std::vector<int> AllStations()
{
    return ParseStationList({}, true);
}

bool HasDigit(const std::string &text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

void MonitorChoice::Finish()
{
    if (!AllDrives) {
        List = {Station};
        return;
    }
    List = HasDigit(ListText) ? ParseStationList(ListText, false) : AllStations();
    // The multi monitor opens at its first station, so the list is never left empty.
    if (List.empty())
        List = AllStations();
}
