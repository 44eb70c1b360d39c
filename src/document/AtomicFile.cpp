#include "document/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

AtomicWriteStep g_failStep = AtomicWriteStep::None;
int g_failErrno = 0;

// True when the test hook asks this step to fail; sets errno as the real call would.
bool Injected(AtomicWriteStep step)
{
    if (g_failStep != step)
        return false;
    errno = g_failErrno;
    return true;
}

bool Fail(std::string *error, const char *step, const std::string &path)
{
    if (error)
        *error = std::string(step) + " " + path + ": " + std::strerror(errno);
    return false;
}

std::string FolderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        if (Injected(AtomicWriteStep::Write))
            return false;
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

void InjectAtomicWriteFailure(AtomicWriteStep step, int error)
{
    g_failStep = step;
    g_failErrno = error;
}

bool WriteFileAtomically(const std::string &path, std::string_view bytes, std::string *error)
{
    std::string temp = FolderOf(path) + "/.qx725-XXXXXX";
    int fd = Injected(AtomicWriteStep::Create) ? -1 : ::mkstemp(temp.data());
    if (fd < 0)
        return Fail(error, "cannot create a file in the folder of", path);

    // mkstemp makes the file 0600; a saved file should get the usual mode of a new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);

    const char *step = "cannot write";
    bool ok = WriteAll(fd, bytes);
    if (ok) {
        step = "cannot flush";
        ok = !Injected(AtomicWriteStep::Sync) && ::fsync(fd) == 0;
    }
    int failure = errno;
    ::close(fd);
    if (ok) {
        step = "cannot replace";
        ok = !Injected(AtomicWriteStep::Rename) && ::rename(temp.c_str(), path.c_str()) == 0;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        errno = failure;
        return Fail(error, step, path);
    }
    return true;
}

bool MakeDirectories(const std::string &path)
{
    struct stat st
    {};
    if (path.empty() || ::stat(path.c_str(), &st) == 0)
        return !path.empty() && S_ISDIR(st.st_mode);
    const std::string parent = FolderOf(path);
    if (parent != path && !MakeDirectories(parent))
        return false;
    return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}
