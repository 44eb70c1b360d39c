#include "compare/CompareSlot.h"

#include "document/SlotFile.h"

#include <algorithm>
#include <filesystem>

FileMessage CompareSlot::Load(const std::string &path)
{
    const SlotFileRead read = ReadSlotFile(path);
    if (!read.Message.Ok())
        return read.Message;
    Path = path;
    FileName = std::filesystem::path(path).filename().string();
    RowFlags = read.Values.RowFlags;
    Values = read.Values.Values;
    // A file may carry bytes in the unused slots; they name no parameter and must not reach a
    // compare document, whose rows beyond the catalogue stay empty.
    std::fill(RowFlags.begin() + kParamRows, RowFlags.end(), 0);
    std::fill(Values.begin() + kParamRows, Values.end(), 0);
    Loaded = true;
    return read.Message;
}
