#include "document/FileLayout.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool HasSeriesName(std::string_view header)
{
    return header.find(" QX725") != std::string_view::npos;
}

bool IsOlderLayout(std::string_view header)
{
    if (header.size() < kShortestHeader)
        return false;
    const char major = header[11];
    return major == '0' || (major == '1' && header[12] == '.' && header[13] == '0');
}

bool ReadRowFlags(ByteReader &in, RowFlagArray &flags)
{
    for (std::uint8_t &flag : flags) {
        if (!in.Byte(flag))
            return false;
    }
    return true;
}

bool ReadValues(ByteReader &in, ValueArray &values)
{
    for (int &value : values) {
        std::int32_t raw = 0;
        if (!in.Int32(raw))
            return false;
        value = raw;
    }
    return true;
}

namespace {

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

} // namespace

int ReadFileBytes(const std::string &path, std::string &bytes)
{
    // O_NONBLOCK so that a FIFO chosen by mistake cannot hang the open; only regular files are
    // read, which also keeps endless devices such as /dev/zero out.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return TextId::CannotOpenFile;
    struct stat st
    {};
    bytes.clear();
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ok = ok && ReadUpTo(fd, bytes, kLargestDocumentFile + 1);
    ::close(fd);
    if (!ok)
        return TextId::CannotOpenFile;
    return bytes.size() > kLargestDocumentFile ? TextId::WrongFileFormat : 0;
}
