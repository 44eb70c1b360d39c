#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

// Reading a file the user named without trusting what stands there: only a regular file is
// read, so a FIFO cannot hang the program and an endless device such as /dev/zero cannot
// fill its memory, and never more than a limit of bytes.

enum class FileReadStatus {
    Read,
    Missing,    // nothing stands at the path
    NotRegular, // a folder, a device, a FIFO or a socket
    TooLarge,   // more than the limit
    Failed,     // it could not be opened or read
};

// The most any file the program reads by name may hold. Documents, settings and line manifests
// take a few KiB; anything larger is none of them, and is refused before it fills the memory.
inline constexpr std::size_t kLargestReadFile = std::size_t{1024} * 1024;

// `why` (when given) says in words what kept the file from being read.
FileReadStatus ReadRegularFile(const std::string &path, std::size_t limit, std::string &bytes,
                               std::string *why = nullptr);

// "a folder", "a character device", ... for a message about what stands at a path.
std::string KindOfFile(mode_t mode);

// What kept a file from being read, in the user's words, for a message that names the file;
// empty for a file that was read.
std::string ReadProblemText(FileReadStatus status, std::size_t limit = kLargestReadFile);
