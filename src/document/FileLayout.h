#pragma once

#include "document/ByteReader.h"
#include "document/FileMessage.h"
#include "params/ParamCatalogue.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The pieces of the parameter and compare file layout that the full reader, the reduced reader
// of the compare dialogs and the writer share.

inline constexpr std::string_view kHeaderLine = " QX725 Ver:1.2.060623";
inline constexpr std::string_view kParameterKind = "Parameter";
inline constexpr std::string_view kCompareKind = "Compare";

inline constexpr int kStationTitleCount = 254;
inline constexpr int kPrintTitleCount = 8;
inline constexpr int kColumnCount = 3;

using RowFlagArray = std::array<std::uint8_t, kParamSlots>;
using ValueArray = std::array<int, kParamSlots>;

// The header names the series with a blank before it; anything else is not our file.
bool HasSeriesName(std::string_view header);

// The version digits sit at positions 11..13 ("1.2"), so a shorter header holds no version and
// is refused as a wrong format before this is asked (false for it here).
inline constexpr std::size_t kShortestHeader = 14;

// Files of version 0.x and 1.0 have an older layout that this reader would misread.
bool IsOlderLayout(std::string_view header);

bool ReadRowFlags(ByteReader &in, RowFlagArray &flags);
bool ReadValues(ByteReader &in, ValueArray &values);

// Reads a whole file into memory. Gives no message, TextId::CannotOpenFile when it cannot be read
// (missing, not a regular file, a read error) or TextId::WrongFileFormat when it is far larger
// than any parameter or compare file can be, with the reason in the message's detail.
FileMessage ReadFileBytes(const std::string &path, std::string &bytes);
