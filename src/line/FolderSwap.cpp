#include "line/FolderSwap.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr unsigned kExchange = 1U << 1; // RENAME_EXCHANGE, which older C libraries lack

// The system call itself: the C library's wrapper came later than the call.
int ExchangePaths(const std::string &a, const std::string &b)
{
    return static_cast<int>(
        ::syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), kExchange));
}

std::string Because(int error)
{
    return std::string(" (") + std::strerror(error) + ")";
}

// The old folder steps aside, the new one takes its name, and the old one comes back when
// that fails: the way without an exchange, with its moment between the two renames.
bool ReplaceInTwoSteps(const std::string &fresh, const std::string &target, std::string *error)
{
    const std::string old = MakeFolderBeside(target, error);
    if (old.empty())
        return false;
    ::rmdir(old.c_str());
    if (::rename(target.c_str(), old.c_str()) != 0) {
        *error = target + ": 不能替换" + Because(errno);
        return false;
    }
    if (::rename(fresh.c_str(), target.c_str()) != 0) {
        *error = target + ": 不能写入" + Because(errno);
        ::rename(old.c_str(), target.c_str());
        return false;
    }
    std::error_code ec;
    fs::remove_all(old, ec);
    return true;
}

} // namespace

std::string MakeFolderBeside(const std::string &target, std::string *error)
{
    const fs::path path(target);
    const fs::path parent = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        std::string folder
            = (parent / ("." + path.filename().string() + ".part-" + suffix)).string();
        // mkdir, not mkdtemp: once moved into place the folder must have the mode any folder
        // of the user gets (mkdtemp's 0700 would keep its files from those the user shares
        // them with).
        if (::mkdir(folder.c_str(), 0777) == 0)
            return folder;
        if (errno != EEXIST)
            break;
    }
    *error = parent.string() + ": 不能在此建立文件夹";
    return {};
}

bool ReplaceFolder(const std::string &fresh, const std::string &target, std::string *error)
{
    struct stat existing
    {};
    if (::lstat(target.c_str(), &existing) != 0) {
        if (::rename(fresh.c_str(), target.c_str()) == 0)
            return true;
        *error = target + ": 不能写入" + Because(errno);
        return false;
    }
    if (ExchangePaths(fresh, target) == 0) {
        std::error_code ec;
        fs::remove_all(fresh, ec); // the old folder, under the new one's former name
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        *error = target + ": 不能替换" + Because(errno);
        return false;
    }
    return ReplaceInTwoSteps(fresh, target, error);
}
