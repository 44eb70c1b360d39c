/*
 * Marks the rows for a compare document; a row flagged in only one slot counts as not differing.
 */
#include "compare/FileDifferences.h"

RowFlagArray FilesDiffer(const CompareSlot &first, const CompareSlot &second)
{
    RowFlagArray differs{};
    for (int row = 0; row < kParamRows; ++row) {
        const bool inBoth = first.RowFlags[row] != 0 && second.RowFlags[row] != 0;
        differs[row] = inBoth && first.Values[row] != second.Values[row] ? 1 : 0;
    }
    return differs;
}
