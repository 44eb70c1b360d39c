#include "cli/OutputCheck.h"

#include "document/FileSave.h"

#include <cerrno>
#include <cstring>
#include <iostream>

std::string OutputProblem(const std::string &path)
{
    if (path == "-")
        return {};
    // The very checks the save will make, so that what passes here is what can be saved.
    std::string error;
    return CFileSave::Check(path, error) ? std::string() : error;
}

bool OutputWritten(std::ostream &out, const std::string &name)
{
    // The reason is known only when this flush is what failed; an earlier write's errno may
    // have been overwritten since.
    const bool failsNow = out.good();
    errno = 0;
    out.flush();
    if (out.good())
        return true;
    const int error = failsNow ? errno : 0;
    std::cerr << "qx725ctl: " << name << ": write error"
              << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
    return false;
}
