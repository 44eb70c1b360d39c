#include "document/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kMiB = std::size_t{1024} * 1024;

// Appends everything the descriptor still gives, at most `limit` bytes; false on a read error.
bool ReadUpTo(int fd, std::string &bytes, std::size_t limit)
{
    char buffer[65536];
    while (bytes.size() < limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

FileReadStatus Tell(FileReadStatus status, std::string *why, const std::string &text)
{
    if (why)
        *why = text;
    return status;
}

} // namespace

std::string KindOfFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISLNK(mode))
        return "a symbolic link";
    return S_ISREG(mode) ? "a regular file" : "not a regular file";
}

std::string ReadProblemText(FileReadStatus status, std::size_t limit)
{
    switch (status) {
    case FileReadStatus::Read:
        return {};
    case FileReadStatus::Missing:
        return "文件不存在";
    case FileReadStatus::NotRegular:
        return "不是普通文件";
    case FileReadStatus::TooLarge:
        return limit % kMiB == 0 ? "文件大于 " + std::to_string(limit / kMiB) + " MiB"
                                 : "文件大于 " + std::to_string(limit) + " 字节";
    case FileReadStatus::Failed:
        break;
    }
    return "读取失败";
}

FileReadStatus ReadRegularFile(const std::string &path, std::size_t limit, std::string &bytes,
                               std::string *why)
{
    bytes.clear();
    // O_NONBLOCK so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // A path through a plain file names nothing, as much as a missing name does.
        const FileReadStatus status = errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing
                                                                          : FileReadStatus::Failed;
        return Tell(status, why, std::strerror(errno));
    }
    struct stat st
    {};
    FileReadStatus status = FileReadStatus::Read;
    std::string text;
    // Failed and TooLarge each come from two steps, met in this order: hence the NOLINTs.
    if (::fstat(fd, &st) != 0) { // NOLINT(bugprone-branch-clone)
        status = FileReadStatus::Failed;
        text = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        status = FileReadStatus::NotRegular;
        text = KindOfFile(st.st_mode) + ", not a regular file";
    } else if (static_cast<std::size_t>(st.st_size) > limit) { // NOLINT(bugprone-branch-clone)
        status = FileReadStatus::TooLarge;
    } else if (!ReadUpTo(fd, bytes, limit + 1)) {
        status = FileReadStatus::Failed;
        text = std::strerror(errno);
    } else if (bytes.size() > limit) {
        status = FileReadStatus::TooLarge; // it grew while it was read
    }
    ::close(fd);
    if (status == FileReadStatus::TooLarge)
        text = "larger than " + std::to_string(limit) + " bytes";
    if (status != FileReadStatus::Read)
        bytes.clear();
    return Tell(status, why, text);
}
