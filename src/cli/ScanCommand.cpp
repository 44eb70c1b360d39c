// qx725ctl scan: looks for the first drive that answers among the stations, as the link
// dialog does, and says which it is; with --all, every drive on the line, one line each.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/CliOutput.h"
#include "cli/CliSearch.h"

#include "comm/job/LinkSequence.h"
#include "comm/protocol/DriveIdentity.h"
#include "line/LineOutcome.h"
#include "params/DriveModels.h"

#include <cstdio>
#include <iostream>

namespace {

int Usage()
{
    std::cerr << "usage: qx725ctl scan [--all [--search-wait MS] [--thorough]] "
              << LineOptionsUsage() << "\n"
              << "  finds the first drive that answers (stations default: all);\n"
              << "  --all finds every drive and prints STATION MODEL VERSION for each\n";
    return kExitUsage;
}

// "007 QX7-M04 1.2"; a drive that answered the loopback but not the identity reads shows the
// status bar's "xxx-xxx" and "x.x".
std::string DriveLine(const DriveIdentity &drive)
{
    char station[8];
    std::snprintf(station, sizeof station, "%03d", drive.station);
    const bool known = drive.result == ReplyOk;
    return std::string(station) + " " + (known ? ModelName(drive.model) : "xxx-xxx") + " "
           + (known ? VersionText(drive.version) : "x.x");
}

int ScanAll(const LineOptions &options, const SearchOptions &search,
            const std::vector<int> &stations)
{
    CliLine line(options);
    CLinkSequence link(line.Protocol(), line.UserPrompts(), line.State());
    bool opened = false;
    line.Run([&] { opened = link.OpenPort(options.port); });
    if (!opened)
        return kExitDriveOrLine;
    const SearchReport report = SearchLine(line, search, stations);
    CDriveProtocol &protocol = line.Protocol();
    bool lost = false;
    std::string lostText;
    const auto checkLost = [&] {
        lost = protocol.DeviceLost() || !protocol.IsOpen();
        if (lost)
            lostText = LostLinkText(protocol.DevicePath());
    };
    line.Run(checkLost);
    for (std::size_t k = 0; k < report.found.size() && !lost; ++k) {
        DriveIdentity drive;
        line.Run([&] {
            drive = ReadDriveIdentity(protocol, report.found[k]);
            if (drive.result != ReplyOk)
                protocol.ShowTransactError(drive.result, protocol.LastReply(),
                                           PromptOwner::MainWindow);
            checkLost();
        });
        std::cout << DriveLine(drive) << "\n";
    }
    // A search cut short by a lost link has not seen the whole line: no list that looks whole.
    if (lost) {
        std::cerr << "未完成: " << lostText << "\n";
        return kExitDriveOrLine;
    }
    // A search that could not tell which stations are there gives no list that looks whole.
    if (!report.settled) {
        std::cerr << "未完成: " << UnsettledText(report) << "\n";
        return kExitDriveOrLine;
    }
    return report.found.empty() ? kExitDriveOrLine : kExitOk;
}

} // namespace

int RunScan(const CliArgs &args)
{
    LineOptions options;
    options.stations = "all";
    SearchOptions search;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionRead searchOption = ReadSearchOption(args, i, search);
        if (searchOption == OptionRead::Taken)
            continue;
        if (searchOption == OptionRead::Bad)
            return Usage();
        const OptionRead read = ReadLineOption(args, i, options);
        if (read == OptionRead::NotMine)
            ArgumentError(args[i], "is not an option of scan");
        if (read != OptionRead::Taken)
            return Usage();
    }
    if (search.given && !search.all) {
        ArgumentError(search.thorough ? "--thorough" : "--search-wait", "goes with --all");
        return Usage();
    }
    const std::vector<int> stations = StationsOf(options.stations);
    if (search.all)
        return ScanAll(options, search, stations);

    CliLine line(options);
    CLinkSequence link(line.Protocol(), line.UserPrompts(), line.State());
    bool opened = false;
    bool linked = false;
    line.Run([&] {
        opened = link.OpenPort(options.port);
        linked = opened && link.LinkUp(stations);
    });
    if (!opened)
        return kExitDriveOrLine;
    if (!linked) {
        // The failed exchange has been reported; a scan that finds nothing is silent.
        if (link.FoundStation() != 0)
            std::cerr << "station " << link.FoundStation()
                      << " answered, but its version and model could not be read\n";
        else if (stations.size() > 1)
            std::cerr << "no drive answered at stations " << options.stations << "\n";
        return kExitDriveOrLine;
    }
    const AppState &state = line.State();
    std::cout << "station " << state.CurrentStation << " model " << state.CurrentModel << " "
              << ModelName(state.CurrentModel) << " version " << VersionText(state.DriveVersion)
              << "\n";
    return kExitOk;
}
