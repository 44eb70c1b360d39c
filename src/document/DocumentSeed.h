#pragma once

#include "params/ParamCatalogue.h"

#include <array>
#include <cstdint>
#include <string>

// What the next new document is built from. A command fills it, then asks for a new document,
// whose new-document step reads it.
struct DocumentSeed
{
    int CompareMode = 0;
    std::array<int, 3> ColumnShown{};
    std::array<std::string, 3> ColumnTitle{};
    std::array<std::uint8_t, kParamSlots> Differs{}; // rows that differ (file with file)
    std::array<std::array<int, kParamSlots>, 3> Columns{};
    bool LoadFromDrive = false; // one-shot: take column 1 for the groups read
    bool ReadGroupF = true;
    bool ReadGroupC = true;

    bool operator==(const DocumentSeed &) const = default;
};
