/*
 * Takes a password from the first line of a file, after turning down a regular file that gives its
 * group or others any permission.
 */
#include "publish/PasswordFile.h"

#include "document/RegularFile.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr std::size_t kLongestPasswordFile = 4096;

} // namespace

bool ReadPasswordFile(const std::string &path, std::string &password, std::string &error)
{
    struct stat status
    {};
    // A failed stat or another kind of file is left to ReadRegularFile, which supplies the reason.
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)
        && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        char mode[8];
        // The mask drops the file type: 0100644 is shown as 0644.
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        error = path + ": mode " + mode
                + " lets other users at the password; allow only its owner (chmod 600)";
        return false;
    }
    std::string bytes;
    std::string why;
    if (ReadRegularFile(path, kLongestPasswordFile, bytes, &why) != FileReadStatus::Read) {
        error = path + ": " + why;
        return false;
    }
    // Without a line break the whole text is taken.
    password = bytes.substr(0, bytes.find_first_of("\r\n"));
    if (password.empty()) {
        error = path + ": holds no password on its first line";
        return false;
    }
    return true;
}
