#pragma once

#include "compare/CompareChoices.h"
#include "compare/CompareSlot.h"
#include "document/AppState.h"
#include "document/ValuesRead.h"

#include <array>

// What each compare command puts into the seed (and the application fields it changes) before
// it asks for the new document, whose new-document step marks the rows that differ.

// File with file (mode 2): the two files in columns 1 and 2, rows that differ as computed.
void SeedFileWithFile(DocumentSeed &seed, const CompareSlot &first, const CompareSlot &second,
                      const RowFlagArray &differs);

// Files with defaults (mode 3): each loaded slot in its column, shown and titled by its file;
// a slot without a file is hidden, titled "------" and holds zeros. The chosen model and
// frequency become the current ones, so the new document takes their defaults.
void SeedFilesWithDefaults(AppState &state, const DefaultsChoice &choice,
                           const std::array<CompareSlot, kColumnCount> &slots);

// Drive with defaults (mode 1), with the values read from the drive in column 1: the drive
// becomes the current station with its model and version, the chosen frequency the current one.
void SeedDriveWithDefaults(AppState &state, const DriveCompareChoice &choice, int model,
                           int version, const ValueArray &drive);
