#pragma once

#include <string>

// What the filter makes of an edit of a numeric entry.
struct EntryFilterResult
{
    bool changed = false; // false: the text is the filter's own, nothing to do
    std::string text;     // the entry's new text and memory
    int caret = 0;        // where the caret goes, nothing selected
};

// Keeps a numeric entry to digits and one point with at most `intDigits` digits before the
// point and `decimals` after it. `text` is the entry's text after the edit, `memory` the text
// the filter last accepted. A character typed where it does not fit is dropped; a point deleted
// from a text that would then have too many digits before it comes back.
EntryFilterResult NumericEntryFilter(const std::string &text, const std::string &memory,
                                     int intDigits, int decimals);
