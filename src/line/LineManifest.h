#pragma once

#include "comm/protocol/StationBlockLimit.h"

#include <optional>
#include <string>
#include <vector>

// The line settings a folder was made with.
struct ManifestLine
{
    std::string port;
    int baud = 38400;
    int dataBits = 8;
    int parity = 0;   // 0 none, 1 odd, 2 even
    int stopBits = 0; // 0 one, 2 two
    bool freq50 = false;
};

struct ManifestStation
{
    int station = 0;
    std::string file; // always the station's own name, S007.qx7
    int model = 0;
    std::string modelName;
    int version = 0; // 12 for 1.2
    std::string title;
    // The largest blocks of registers the drive took in one read and in one write, where it
    // took fewer than the program asks for (0: no limit was found), so that a later visit
    // starts from them instead of learning them again.
    int readBlock = 0;
    int writeBlock = 0;
};

// A drive the backup could not read, with the reason, so the folder says it is not the whole
// line.
struct ManifestFailure
{
    int station = 0;
    std::string reason;
};

// line.json: what a line folder holds.
struct LineManifest
{
    static constexpr int kFormatVersion = 1;

    ManifestLine line;
    std::string made; // UTC, ISO 8601: 2026-12-31T09:45:00Z
    std::vector<ManifestStation> stations;
    std::vector<ManifestFailure> failed;
};

std::string FormatManifest(const LineManifest &manifest);

// Nothing, with `error` set, for a text that is not a manifest of this format. Every station
// must be 1..254, named once, with its own file name: a manifest never points outside its
// folder.
std::optional<LineManifest> ParseManifest(const std::string &text, std::string *error);

// The block limits the manifest's stations keep, and the learnt ones written into it.
std::vector<StationBlockLimit> BlockLimitsOf(const LineManifest &manifest);
void KeepBlockLimits(LineManifest &manifest, const std::vector<StationBlockLimit> &limits);

// "S007.qx7".
std::string StationFileName(int station);
