// qx725ctl: the QX725 drive tool on the command line.
#include "cli/CliCommands.h"

#include <cstring>
#include <iostream>

namespace {

struct Command
{
    const char *name;
    int (*run)(const CliArgs &);
    const char *summary;
};

constexpr Command kCommands[] = {
    {"params", RunParams, "params [--model N] [--freq 50|60] [--csv]   the parameter catalogue"},
    {"show", RunShow, "show FILE [--csv|--json]   what a parameter or compare file holds"},
    {"new", RunNew, "new [--model N] [--freq 50|60] -o FILE.qx7   a new parameter file"},
    {"scan", RunScan, "scan [LINE OPTIONS]   the first drive that answers"},
    {"read", RunRead, "read -o FILE.qx7 [--groups F,C] [LINE OPTIONS]   drives to files"},
    {"write", RunWrite, "write FILE.qx7 [--groups F,C] [--on-error continue|abort] [LINE OPTIONS]"},
    {"compare", RunCompare, "compare A.qx7 B.qx7 | --defaults | --drive   rows that differ"},
    {"pdf", RunPdf, "pdf FILE OUT.pdf [--no-title] [--groups F,C] [--landscape]   printed list"},
};

int Usage()
{
    std::cerr << "usage: qx725ctl COMMAND [ARGS]\n";
    for (const Command &command : kCommands)
        std::cerr << "  qx725ctl " << command.summary << "\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return Usage();
    const CliArgs args(argv + 2, argv + argc);
    for (const Command &command : kCommands) {
        if (std::strcmp(argv[1], command.name) == 0)
            return command.run(args);
    }
    return Usage();
}
