/*
 * Reads the search options, runs a station search on a line and reports the outcome.
 * ReadSearchOption fills a SearchOptions, which SearchLine combines with the line's stored
 * settings before it hands the work to CLineSearch. The search runs inside line.Run and fills a
 * report that is summed up on stderr and returned to the caller. SearchLine does not open the
 * port, so that must be done before.
 */
#include "cli/CliSearch.h"

#include "cli/CliOutput.h"
#include "comm/job/StationList.h"

#include <cstdio>
#include <iostream>

OptionRead ReadSearchOption(const CliArgs &args, std::size_t &i, SearchOptions &options)
{
    const std::string &name = args[i];
    if (name == "--all") {
        // Unlike the other two options, this one leaves given unset.
        options.all = true;
        return OptionRead::Taken;
    }
    if (name == "--thorough") {
        options.thorough = options.given = true;
        return OptionRead::Taken;
    }
    // i has not moved here, so the caller can offer the same argument to another reader.
    if (name != "--search-wait")
        return OptionRead::NotMine;
    std::string value;
    const std::string takes = "takes the milliseconds a drive may need beyond the wire time, 0.."
                              + std::to_string(kMaxSearchWaitMs);
    if (!OptionValue(args, i, value)) {
        ArgumentError(name, "needs a value: it " + takes);
        return OptionRead::Bad;
    }
    // The order matters: with one to three digits established, std::stoi can neither throw nor
    // overflow. The length limit also refuses padded numbers such as "0005".
    if (value.empty() || value.size() > 3
        || value.find_first_not_of("0123456789") != std::string::npos
        || std::stoi(value) > kMaxSearchWaitMs) {
        ArgumentError(name + " " + value, takes);
        return OptionRead::Bad;
    }
    const int ms = std::stoi(value);
    options.waitMs = ms;
    options.given = true;
    return OptionRead::Taken;
}

std::string SearchSummary(const SearchReport &report, int baud)
{
    char line[256];
    const std::string how = report.thorough
                                ? std::string("the full time-outs")
                                : std::to_string(report.stationWaitMs) + " ms a silent station";
    std::snprintf(line, sizeof line,
                  "searched %zu stations (%s) at %d bit/s with %s: %zu %s found"
                  " in %.1f s%s",
                  report.searched.size(), StationListText(report.searched).c_str(), baud,
                  how.c_str(), report.found.size(), report.found.size() == 1 ? "drive" : "drives",
                  report.seconds, report.cancelled ? ", cancelled" : "");
    std::string text = line;
    // The found stations are appended outside the fixed buffer, so its size does not limit their
    // list.
    if (!report.found.empty())
        text += " at " + StationListText(report.found);
    return text;
}

SearchReport SearchLine(CliLine &line, const SearchOptions &options,
                        const std::vector<int> &stations)
{
    AppState &state = line.State();
    SearchSettings settings;
    settings.baud = state.Settings.BaudRate;
    settings.characterBits = CLineSearch::CharacterBits(
        state.Settings.DataLengthBits, state.Settings.ParityBit, state.Settings.StopBits);
    // Zero is a real choice, so only a negative waitMs falls back to the stored setting.
    settings.waitMs = options.waitMs >= 0 ? options.waitMs : state.Settings.SearchWaitMs;
    settings.thorough = options.thorough;
    Prompts &prompts = line.UserPrompts();
    SearchReport report;
    // The lambda fills report by reference and the code below reads it, so Run must have finished
    // the lambda by the time it returns.
    line.Run([&] {
        // Cancelling only raises a flag in the shared state. ConsolePrompts calls this callback
        // from PumpMessage after an interrupt, and CloseProgress drops it again.
        prompts.OpenProgress(PromptOwner::MainWindow, ProgressId::Cancellable,
                             [&state] { state.CancelRequested = true; });
        CLineSearch search(line.Protocol(), prompts, state);
        report = search.Run(stations, settings);
        prompts.CloseProgress();
    });
    // By now CloseProgress has wiped any progress line, so the summary starts on a clean one.
    std::cerr << SearchSummary(report, settings.baud) << "\n";
    return report;
}
