#pragma once

#include <chrono>
#include <string>
#include <string_view>

// A save writes its bytes to a temporary file beside the target, named with this prefix and
// six random characters, and renames it over the target once the bytes are on disk.
inline constexpr std::string_view kTempFilePrefix = ".qx725-";
inline constexpr std::size_t kTempFileNameLength = kTempFilePrefix.size() + 6;

// A save that was killed leaves its temporary file behind. Removes those in `folder` that are
// ours (same user), untouched for longer than `age` and held by no running save, which keeps
// a lock on its temporary file for as long as it writes.
void RemoveStaleTempFiles(const std::string &folder,
                          std::chrono::seconds age = std::chrono::minutes(10));
