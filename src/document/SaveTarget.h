#pragma once

#include <string>
#include <sys/types.h>

// What stands at the path a save was asked to write. The bytes go to the file a symbolic link
// names, never in place of the link, so the file found here is the one that gets replaced.
struct SaveTarget
{
    std::string path; // the asked path with the links of its last part followed
    bool exists = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    nlink_t links = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

// False, with `error` naming the path, when nothing may be saved there: it is something other
// than a regular file (a folder, a device, a FIFO, a socket), or a link that names no file. A
// path where nothing stands is a new file; whether its folder takes one is found when it is made.
bool FindSaveTarget(const std::string &asked, SaveTarget &target, std::string &error);

// Whether both paths name one existing file, by device and inode after following every link.
bool IsSameFile(const std::string &a, const std::string &b);

// The folder a path names its file in: "." for a bare name.
std::string FolderOf(const std::string &path);
