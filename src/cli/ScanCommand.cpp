// qx725ctl scan: looks for the first drive that answers among the stations, as the link
// dialog does, and says which it is.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/CliOutput.h"

#include "comm/LinkSequence.h"
#include "params/DriveModels.h"

#include <iostream>

namespace {

int Usage()
{
    std::cerr << "usage: qx725ctl scan " << LineOptionsUsage() << "\n"
              << "  finds the first drive that answers (stations default: all)\n";
    return kExitUsage;
}

} // namespace

int RunScan(const CliArgs &args)
{
    LineOptions options;
    options.stations = "all";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionRead read = ReadLineOption(args, i, options);
        if (read == OptionRead::NotMine)
            ArgumentError(args[i], "is not an option of scan");
        if (read != OptionRead::Taken)
            return Usage();
    }
    const std::vector<int> stations = StationsOf(options.stations);

    CliLine line(options);
    CLinkSequence link(line.Protocol(), line.UserPrompts(), line.State());
    if (!link.OpenPort(options.port))
        return kExitDriveOrLine;
    if (!link.LinkUp(stations)) {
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
