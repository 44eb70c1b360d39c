#include "document/SaveTarget.h"

#include "document/FileErrorText.h"
#include "document/RegularFile.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int kMostLinks = 40;

bool Refuse(std::string &error, const std::string &text)
{
    error = text;
    return false;
}

bool RefuseErrno(std::string &error, const std::string &path)
{
    return Refuse(error, "不能保存 " + path + ": " + FileErrorText(errno));
}

std::string LinkText(const std::string &path)
{
    char text[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), text, sizeof text);
    return n < 0 ? std::string() : std::string(text, static_cast<std::size_t>(n));
}

// Follows the links of the last part of `path` one by one, so that a new file is made where
// the final link points and the link itself stays; the folders on the way may be links too.
bool FollowLinks(const std::string &asked, const struct stat &file, std::string &path,
                 std::string &error)
{
    path = asked;
    for (int hops = 0;; ++hops) {
        struct stat st
        {};
        if (::lstat(path.c_str(), &st) != 0)
            return RefuseErrno(error, asked);
        if (!S_ISLNK(st.st_mode)) {
            // A link such as /proc/self/fd/1 can name a file by no path that reaches it.
            if (st.st_dev != file.st_dev || st.st_ino != file.st_ino)
                return Refuse(error, "cannot save " + asked
                                         + ": the file its link names cannot be reached by name");
            return true;
        }
        if (hops == kMostLinks) {
            errno = ELOOP;
            return RefuseErrno(error, asked);
        }
        const std::string to = LinkText(path);
        if (to.empty())
            return RefuseErrno(error, asked);
        if (to.front() == '/') {
            path = to;
        } else {
            path = FolderOf(path);
            path += '/';
            path += to;
        }
    }
}

} // namespace

std::string FolderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool FindSaveTarget(const std::string &asked, SaveTarget &target, std::string &error)
{
    target = SaveTarget{};
    if (asked.empty())
        return Refuse(error, "no file name given");
    struct stat st
    {};
    if (::stat(asked.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return RefuseErrno(error, asked);
        struct stat link
        {};
        // Writing through a link that names nothing would make a file wherever it points,
        // which is how a planted link in a shared folder gets a file written elsewhere.
        if (::lstat(asked.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            return Refuse(error, asked + " is a symbolic link to " + LinkText(asked)
                                     + ", which does not exist: nothing was saved");
        target.path = asked;
        return true;
    }
    if (!S_ISREG(st.st_mode))
        return Refuse(error, asked + " is " + KindOfFile(st.st_mode)
                                 + ", not a regular file: nothing was saved to it");
    if (!FollowLinks(asked, st, target.path, error))
        return false;
    target.exists = true;
    target.mode = st.st_mode;
    target.owner = st.st_uid;
    target.group = st.st_gid;
    target.links = st.st_nlink;
    target.device = st.st_dev;
    target.inode = st.st_ino;
    return true;
}

bool IsSameFile(const std::string &a, const std::string &b)
{
    struct stat first
    {};
    struct stat second
    {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0
           && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
