#pragma once

#include "document/FileLayout.h"
#include "document/FileMessage.h"

#include <string>
#include <string_view>

// What the compare dialogs take from a parameter file for one of their file slots.
struct SlotFileValues
{
    RowFlagArray RowFlags{};
    ValueArray Values{};
};

// `Values` is meaningful only when `Message.Ok()`; the caller copies it into the slot then, so
// a refused file leaves the slot as it was.
struct SlotFileRead
{
    FileMessage Message;
    SlotFileValues Values;
};

// The reduced reader of the compare dialogs: header, kind and compare mode are checked, model
// and frequency skipped, then the row flags and values taken. Only parameter files are accepted
// (a compare file, or any compare mode other than 0, is TextId::WrongFileFormat). The version, the
// station titles and the print title are not looked at, so nothing after the values has to be
// there.
SlotFileRead ReadSlotFileBytes(std::string_view bytes);
SlotFileRead ReadSlotFile(const std::string &path);
