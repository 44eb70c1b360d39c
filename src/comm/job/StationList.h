#pragma once

#include <optional>
#include <string>
#include <vector>

inline constexpr int kFirstStation = 1;
inline constexpr int kLastStation = 254;

// The stations a text such as "1,3,5-12" names, ascending and each once; all of 1..254 when
// `allDrives` is set. Characters other than digits, "," and "-" are dropped first (so "1 2"
// reads as 12); numbers above 253 count as 254 and below 1 as 1; a text with nothing left
// names station 1, a lone "-" names none.
std::vector<int> ParseStationList(const std::string &text, bool allDrives);

// The stations a list typed on a command line names: stations 1..254 and ranges of them ("12-5"
// is 5..12) joined by commas, or "all". Unlike the dialogs' box, which drops what it cannot
// read, anything else is refused (nullopt): a mistyped list must never address other drives.
std::optional<std::vector<int>> ParseStationArgument(const std::string &text);

// The shortest text that names the stations back: "1-10,12" (empty for none).
std::string StationListText(const std::vector<int> &stations);

// The station part of the link and write dialogs: a single station or a list in the edit box,
// or all drives; `Stations` is what OK made of it.
struct StationChoice
{
    int InitialStation = kFirstStation;
    std::string StationText = "1";
    bool AllDrives = false;
    std::vector<int> Stations;

    void Parse() { Stations = ParseStationList(StationText, AllDrives); }
};
