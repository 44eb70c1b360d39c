#pragma once

#include "cli/CliLine.h"
#include "comm/job/LineSearch.h"

#include <vector>

// The search options of scan --all and the line commands.
struct SearchOptions
{
    bool all = false;   // scan --all
    bool given = false; // --search-wait or --thorough was given
    int waitMs = -1;    // -1: the settings file's allowance
    bool thorough = false;
};

// --all, --search-wait MS (0..400) and --thorough.
OptionRead ReadSearchOption(const CliArgs &args, std::size_t &i, SearchOptions &options);

// Searches the stations on the line's open port, and says on stderr what it searched and what
// it found.
SearchReport SearchLine(CliLine &line, const SearchOptions &options,
                        const std::vector<int> &stations);

// What a search did, in one line.
std::string SearchSummary(const SearchReport &report, int baud);
