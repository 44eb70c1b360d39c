#pragma once

#include "line/LineOutcome.h"

#include <iosfwd>
#include <string>

// The result table of the line commands: a line per station (station, model, version, title,
// state, reason), then each differing parameter with the drive's and the folder's value and the
// last write of it on record.
void PrintLineTable(std::ostream &out, const LineOutcome &outcome);

// The verify result as CSV: a row per differing parameter, one per station without any.
std::string LineCsv(const LineOutcome &outcome);
