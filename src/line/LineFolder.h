#pragma once

#include "document/DocumentFile.h"
#include "line/LineManifest.h"

#include <map>
#include <string>

// A line folder as it was written: its manifest and one parameter file per station.
struct LineFolder
{
    std::string path;
    LineManifest manifest;
    std::map<int, DocumentFileData> files; // by station
};

// The manifest's name inside the folder.
inline constexpr const char *kManifestName = "line.json";

// Reads the manifest and every file it names; false with `error` set (and nothing else to be
// trusted) when the folder, its manifest or one of its files cannot be read, or a file is not
// a parameter file.
bool ReadLineFolder(const std::string &path, LineFolder &folder, std::string *error);

// The whole text of a file, read by the rule of every file read by name (a regular file of at
// most kLargestReadFile bytes, opened without waiting); false when it cannot be read, with
// `why` (when given) saying in the user's words what kept it from being read.
bool ReadWholeFile(const std::string &path, std::string &text, std::string *why = nullptr);
