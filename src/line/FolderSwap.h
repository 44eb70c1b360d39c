#pragma once

#include <string>

// Puts the folder `fresh` where `target` is, in one step where the file system can: the two
// are exchanged (renameat2 with RENAME_EXCHANGE) and the old one, now under `fresh`'s name, is
// removed, so whoever looks at `target` finds the old folder or the new one, never neither.
// Where the file system refuses the exchange, the old folder steps aside under a hidden name
// first and comes back if the new one cannot take its place. A missing target is a plain
// rename. False with `error` set, and `target` as it was, when the folder cannot be moved.
bool ReplaceFolder(const std::string &fresh, const std::string &target, std::string *error);

// A hidden folder made beside `target` for this program alone, ".NAME.part-XXXXXXXX", with
// the mode any new folder of the user gets; empty with `error` set when none can be made.
std::string MakeFolderBeside(const std::string &target, std::string *error);
