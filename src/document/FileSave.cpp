#include "document/FileSave.h"

#include "document/FileErrorText.h"
#include "document/RegularFile.h"
#include "document/StaleTempFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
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

std::string RandomSuffix()
{
    static constexpr char kDigits[]
        = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[kTempFileNameLength - kTempFilePrefix.size()] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // Without the kernel's random bytes the name still differs between processes and calls.
        static unsigned counter = 0;
        const unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter;
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
    std::string suffix;
    for (const unsigned char r : random)
        suffix += kDigits[r % (sizeof kDigits - 1)];
    return suffix;
}

// A folder that will not take a new file, while the file itself may still be written.
bool FolderRefusesNewFile(int error)
{
    return error == EACCES || error == EPERM;
}

} // namespace

void InjectAtomicWriteFailure(AtomicWriteStep step, int error)
{
    g_failStep = step;
    g_failErrno = error;
}

CFileSave::~CFileSave()
{
    Abandon();
}

bool CFileSave::Fail(const char *step)
{
    m_error = std::string(step) + " " + m_asked + ": " + FileErrorText(errno);
    if (m_inPlace && m_written > 0)
        m_error += "\n文件是直接写入的, 现在可能不完整。";
    return false;
}

bool CFileSave::Begin(const std::string &path, std::optional<std::uint64_t> size)
{
    Abandon();
    m_asked = path;
    m_error.clear();
    m_written = 0;
    m_inPlace = false;
    if (!FindSaveTarget(path, m_target, m_error))
        return false;
    if (m_target.exists && !OpenExisting())
        return false;
    RemoveStaleTempFiles(FolderOf(m_target.path));
    // Several names share the file: a rename would leave the other names with the old bytes.
    m_inPlace = m_target.links > 1;
    if (!m_inPlace && !CreateTemporary()) {
        if (m_existing < 0 || !FolderRefusesNewFile(errno)) {
            Fail("不能在其文件夹中建立新文件:");
            Abandon();
            return false;
        }
        m_inPlace = true;
    }
    if (m_inPlace) {
        m_fd = m_existing;
        m_existing = -1;
        if (size && !Reserve(*size)) {
            Abandon();
            return false;
        }
    } else if (m_existing >= 0) {
        ::close(m_existing);
        m_existing = -1;
    }
    return true;
}

// Opening it for writing asks the kernel the very question a write in place would, so a
// read-only file is refused here, before anything is written.
bool CFileSave::OpenExisting()
{
    m_existing
        = ::open(m_target.path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (m_existing < 0)
        return Fail("不能写入");
    struct stat st
    {};
    if (::fstat(m_existing, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != m_target.device
        || st.st_ino != m_target.inode) {
        ::close(m_existing);
        m_existing = -1;
        m_error = "cannot save " + m_asked + ": it was replaced while it was being saved";
        return false;
    }
    return true;
}

bool CFileSave::CreateTemporary()
{
    const std::string folder = FolderOf(m_target.path) + "/";
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (Injected(AtomicWriteStep::Create))
            return false;
        std::string name = folder + std::string(kTempFilePrefix) + RandomSuffix();
        // Mode 0666 lets the umask decide the mode of a new file, as for any other program.
        m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temp = std::move(name);
            // Held until the save ends, so that no other save takes this file for a stale one.
            ::flock(m_fd, LOCK_EX | LOCK_NB);
            KeepOwnerAndMode();
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Best effort: only root may give a file to another user, and some file systems keep no modes.
// Owner first, since a change of owner clears the set-user-ID and set-group-ID bits.
void CFileSave::KeepOwnerAndMode()
{
    if (!m_target.exists)
        return;
    bool ownerKept = ::fchown(m_fd, m_target.owner, m_target.group) == 0;
    if (!ownerKept)
        ownerKept = ::fchown(m_fd, static_cast<uid_t>(-1), m_target.group) == 0
                    && m_target.owner == ::geteuid();
    ::fchmod(m_fd, m_target.mode & (ownerKept ? 07777 : 0777));
}

bool CFileSave::Reserve(std::uint64_t size)
{
    if (size == 0 || ::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0)
        return true;
    if (errno == EOPNOTSUPP || errno == ENOSYS)
        return true; // the file system cannot reserve; the writes will tell
    return Fail("不能写入");
}

bool CFileSave::Write(std::string_view bytes)
{
    if (m_fd < 0) {
        if (m_error.empty())
            m_error = "cannot write " + m_asked + ": the save has not begun";
        return false;
    }
    while (!bytes.empty()) {
        if (Injected(AtomicWriteStep::Write))
            return Fail("不能写入");
        const ssize_t n
            = m_inPlace ? ::pwrite(m_fd, bytes.data(), bytes.size(), static_cast<off_t>(m_written))
                        : ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return Fail("不能写入");
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        m_written += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool CFileSave::Commit()
{
    if (m_fd < 0) {
        if (m_error.empty())
            m_error = "cannot save " + m_asked + ": the save has not begun";
        return false;
    }
    const bool ok = m_inPlace ? CommitInPlace() : CommitTemporary();
    if (!ok)
        Abandon();
    return ok;
}

bool CFileSave::FlushAndClose()
{
    if (Injected(AtomicWriteStep::Sync) || ::fsync(m_fd) != 0)
        return Fail("不能把数据写到磁盘上:");
    // A network file system may report a failed write only when the file is closed.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return Fail("不能写入");
    return true;
}

bool CFileSave::CommitInPlace()
{
    if (::ftruncate(m_fd, static_cast<off_t>(m_written)) != 0)
        return Fail("不能写入");
    return FlushAndClose();
}

bool CFileSave::CommitTemporary()
{
    if (!FlushAndClose())
        return false;
    struct stat st
    {};
    if (::lstat(m_target.path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        m_error = "cannot save " + m_asked + ": " + KindOfFile(st.st_mode)
                  + " was put in its place meanwhile; it is left as it is";
        return false;
    }
    if (Injected(AtomicWriteStep::Rename) || ::rename(m_temp.c_str(), m_target.path.c_str()) != 0)
        return Fail("不能替换");
    m_temp.clear();
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(FolderOf(m_target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void CFileSave::CloseFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (m_existing >= 0)
        ::close(m_existing);
    m_existing = -1;
}

void CFileSave::Abandon()
{
    const int failure = errno;
    // In place the old bytes are gone already; what was written is at least whole.
    if (m_inPlace && m_fd >= 0 && m_written > 0
        && ::ftruncate(m_fd, static_cast<off_t>(m_written)) != 0) {
        // Nothing more can be done for it; the failure that led here has been reported.
    }
    CloseFile();
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
    m_temp.clear();
    errno = failure;
}

bool CFileSave::Check(const std::string &path, std::string &error)
{
    CFileSave save;
    if (save.Begin(path))
        return true;
    error = save.Error();
    return false;
}
