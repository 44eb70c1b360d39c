#pragma once

#include "document/FileSave.h"

#include <string>
#include <string_view>

// Saves a file's whole contents with CFileSave: through a temporary file and a rename, so that
// a failed or interrupted write leaves the old file whole. False when the save failed; `error`
// (when given) then says which step failed and why, naming the path.
bool WriteFileAtomically(const std::string &path, std::string_view bytes,
                         std::string *error = nullptr);

// Creates a folder and its parents as needed; true when it exists afterwards.
bool MakeDirectories(const std::string &path);
