/*
 * Works out where the socket for a serial device lives and who may be at its other end. PathFor
 * resolves the device, has Folder make and check the directory, then joins the two into one name.
 * Both report failure as an empty string, with the reason in `error`; PeerIsTrusted works alone,
 * on a connected descriptor.
 */
#include "comm/port/HolderSocket.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr mode_t kFolderMode = 0700;

std::string FolderPath()
{
    // A relative value is passed over, as it would lead programs with different working
    // directories to different folders.
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        return std::string(runtime) + "/qx725";
    return "/tmp/qx725-" + std::to_string(::getuid());
}

std::string Failed(std::string *error, const std::string &why)
{
    if (error != nullptr)
        *error = why;
    return {};
}

// Every character but letters and digits spelt as %XX: distinct devices keep distinct names.
std::string Escaped(const std::string &path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string name;
    for (const char c : path) {
        // Unsigned, so that a byte above 0x7F cannot give a negative index into kHex. As an
        // example, '/' is 0x2F and becomes %2F, so /dev/ttyS0 turns into %2Fdev%2FttyS0.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z')
            || (byte >= 'a' && byte <= 'z')) {
            name += c;
            continue;
        }
        name += '%';
        name += kHex[byte >> 4];
        name += kHex[byte & 0x0F];
    }
    return name;
}

} // namespace

std::string HolderSocket::Folder(std::string *error)
{
    std::string folder = FolderPath();
    if (::mkdir(folder.c_str(), kFolderMode) != 0 && errno != EEXIST)
        return Failed(error, folder + ": " + std::strerror(errno));
    struct stat st
    {};
    // lstat: a link in the folder's place could lead anywhere.
    if (::lstat(folder.c_str(), &st) != 0)
        return Failed(error, folder + ": " + std::strerror(errno));
    if (!S_ISDIR(st.st_mode))
        return Failed(error, folder + ": not a folder");
    if (st.st_uid != ::getuid())
        return Failed(error, folder + ": owned by user " + std::to_string(st.st_uid));
    // The mask takes in the setuid, setgid and sticky bits too, so 01700 is refused just as 0750
    // is.
    if ((st.st_mode & 07777) != kFolderMode)
        return Failed(error, folder + ": open to other users");
    return folder;
}

std::string HolderSocket::PathFor(const std::string &device, std::string *error)
{
    char *resolved = ::realpath(device.c_str(), nullptr);
    if (resolved == nullptr)
        return Failed(error, device + ": " + std::strerror(errno));
    const std::string real(resolved);
    std::free(resolved); // NOLINT(cppcoreguidelines-no-malloc): realpath's own allocation
    const std::string folder = Folder(error);
    if (folder.empty())
        return {};
    std::string path = folder + "/" + Escaped(real) + ".sock";
    // A path as long as sun_path is refused too, since HeldPort::Open copies the terminating NUL
    // along with it.
    if (path.size() >= sizeof(sockaddr_un::sun_path))
        return Failed(error, path + ": too long for a socket");
    return path;
}

bool HolderSocket::PeerIsTrusted(int fd)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == ::getuid() || peer.uid == 0;
}
