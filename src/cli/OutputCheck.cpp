#include "cli/OutputCheck.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Reason(const char *what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

std::string OutputProblem(const std::string &path)
{
    if (path == "-")
        return {};
    struct stat status
    {};
    if (::stat(path.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode))
            return "is not a regular file";
        return ::access(path.c_str(), W_OK) == 0 ? std::string() : Reason("cannot be written");
    }
    if (errno != ENOENT)
        return Reason("cannot be used");
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty())
        folder = ".";
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return "the folder " + folder + " does not exist";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return Reason(("cannot be made in " + folder).c_str());
    return {};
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
