#pragma once

#include "compare/CompareSlot.h"

// The rows in which two parameter files differ: both files hold the row and their raw values
// are not equal. Only the catalogue's rows are compared; the other slots stay 0.
RowFlagArray FilesDiffer(const CompareSlot &first, const CompareSlot &second);
