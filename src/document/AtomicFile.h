#pragma once

#include <string>
#include <string_view>

// Replaces a file's contents so that a failed or interrupted write leaves the old file whole:
// the bytes go to a temporary file in the target's folder, are flushed to disk, and the
// temporary file is renamed over the target. On failure the temporary file is removed and
// `error` (when given) says which step failed and why.
bool WriteFileAtomically(const std::string &path, std::string_view bytes,
                         std::string *error = nullptr);

// Tests make one step fail with an errno to see that nothing of the old file is lost.
enum class AtomicWriteStep { None, Create, Write, Sync, Rename };
void InjectAtomicWriteFailure(AtomicWriteStep step, int error);

// Creates a folder and its parents as needed; true when it exists afterwards.
bool MakeDirectories(const std::string &path);
