#pragma once

#include <string>
#include <vector>

// The station choice of the monitor command's dialog (158): one station for the single
// monitor, or a list of stations for the multi monitor.
struct MonitorChoice
{
    int Station = 1;
    bool AllDrives = false;
    std::string ListText = "1-254";
    std::vector<int> List; // what OK made of it, ascending

    // OK: the single station, or the list text read as the link dialog reads it, except that
    // a text without a single digit chooses every station.
    void Finish();
};
