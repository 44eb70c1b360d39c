#pragma once

#include <string>

// Column title of a file slot that holds no file.
inline constexpr const char *kNotLoadedTitle = "------";

// "站号_012": the column title of a drive compare of station 12.
std::string DriveColumnTitle(int station);

// A file name as a column title that the compare file can store: the title is one line of the
// file in GBK, so a line break or a character GBK cannot hold (both possible in a Linux file
// name) becomes "?" instead of making the compare document impossible to save.
std::string StorableTitle(const std::string &fileName);
