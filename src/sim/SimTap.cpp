/*
 * Pairs a pseudo-terminal with a symbolic link to its slave side.
 */
#include "sim/SimTap.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

SimTap::~SimTap()
{
    Close();
}

bool SimTap::Open(const std::string &linkPath, std::string *error)
{
    Close();
    if (!m_tty.OpenPseudoTerminal(error))
        return false;
    struct stat existing
    {};
    // lstat looks at the link itself, so a dangling one is replaced too; another kind of file
    // makes symlink fail with EEXIST.
    if (::lstat(linkPath.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode))
        ::unlink(linkPath.c_str());
    if (::symlink(m_tty.Path().c_str(), linkPath.c_str()) != 0) {
        if (error)
            *error = "cannot link " + linkPath + ": " + std::strerror(errno);
        m_tty.Close();
        return false;
    }
    // Set only on success, so a failed Open leaves Close nothing to unlink.
    m_linkPath = linkPath;
    return true;
}

void SimTap::Close()
{
    if (!m_linkPath.empty())
        ::unlink(m_linkPath.c_str());
    m_linkPath.clear();
    m_tty.Close();
}
