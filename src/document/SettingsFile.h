#pragma once

#include "document/AppSettings.h"
#include "document/RegularFile.h"

#include <cstddef>
#include <string>
#include <string_view>

// The settings file qx7inf.ini. Its reader is positional: it takes the lines in the order the
// writer produces them and never searches for a key elsewhere, so files of older versions
// read the same way they always did.

// The folder of the settings file: QX725_CONFIG_DIR if set, else $XDG_CONFIG_HOME/qx725,
// else ~/.config/qx725.
std::string ConfigDirectory();
std::string SettingsFilePath();

// Never fails: a missing or malformed file leaves the defaults that `settings` holds. Only a
// regular file of at most kLargestSettingsFile bytes is read, so a FIFO cannot hang the start
// and a link to an endless device cannot fill the memory; anything else at the path counts as
// no settings file, and the text returned says why ("a FIFO, not a regular file"), for one
// warning. Empty when the file was read or there is none.
std::string LoadSettings(AppSettings &settings, const std::string &path = SettingsFilePath());
inline constexpr std::size_t kLargestSettingsFile = kLargestReadFile;
void ParseSettings(AppSettings &settings, std::string_view content);

// Writes the whole file (creating its folder) through a temporary file and a rename.
bool SaveSettings(const AppSettings &settings, const std::string &path = SettingsFilePath(),
                  std::string *error = nullptr);
std::string FormatSettings(const AppSettings &settings);

// atoi as the settings file has always been read: leading blanks, an optional sign, the digits
// up to the first non-digit, 0 without digits; saturates instead of overflowing.
int SettingsNumber(std::string_view text);
