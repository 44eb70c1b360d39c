/*
 * Scans one folder for leftover temporary files and deletes those that pass the tests of name,
 * owner and age and can then be locked.
 */
#include "document/StaleTempFiles.h"

#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool LooksLikeOurs(std::string_view name)
{
    return name.size() == kTempFileNameLength && name.starts_with(kTempFilePrefix);
}

bool IsStale(const struct stat &st, std::time_t before)
{
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_mtime < before;
}

// Only once no save holds its lock, and only the file that was looked at.
void RemoveIfUnlocked(int folder, const char *name, const struct stat &seen)
{
    // O_NOFOLLOW refuses a link put under the name since the scan, and O_NONBLOCK keeps the open
    // from hanging on a FIFO.
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st
    {};
    // The name may have passed to another file since the scan, so device and inode must match.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_dev == seen.st_dev
        && st.st_ino == seen.st_ino)
        ::unlinkat(folder, name, 0);
    ::close(fd);
}

} // namespace

void RemoveStaleTempFiles(const std::string &folder, std::chrono::seconds age)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    // At clock 10000 and an age of 600 s the limit is 9400: a file of 9399 counts as stale, one of
    // 9400 does not.
    const std::time_t before = std::time(nullptr) - static_cast<std::time_t>(age.count());
    const int fd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        struct stat st
        {};
        if (LooksLikeOurs(entry->d_name)
            && ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && IsStale(st, before))
            RemoveIfUnlocked(fd, entry->d_name, st);
    }
    ::closedir(dir);
}
