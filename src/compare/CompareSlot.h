#pragma once

#include "document/FileLayout.h"
#include "document/FileMessage.h"

#include <string>

// One file slot of the compare dialogs: the parameter file chosen for one compared column.
struct CompareSlot
{
    std::string Path;     // as chosen, shown in the slot's edit box
    std::string FileName; // name with extension, the column's title
    RowFlagArray RowFlags{};
    ValueArray Values{};
    bool Loaded = false;

    // Reads the values and row flags of a parameter file. A file that cannot be read or is not
    // a parameter file leaves the whole slot as it was, its path and name included: a title
    // naming one file above the values of another would misreport the comparison.
    FileMessage Load(const std::string &path);
};
