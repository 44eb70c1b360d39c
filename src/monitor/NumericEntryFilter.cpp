/*
 * Works out what one edit did to a numeric entry by comparing the new text with the last accepted
 * one. A longer text goes to Inserted and a shorter one to Deleted; both adjust an Edit, whose
 * text is then reduced to digits and one point and whose caret is held inside the result.
 */
#include "monitor/NumericEntryFilter.h"

#include <algorithm>

namespace {

// Overwrites a refused character without shifting the others; DigitsAndFirstPoint removes it
// afterwards.
constexpr char kBlank = ' ';

bool IsDigitOrPoint(char c)
{
    return (c >= '0' && c <= '9') || c == '.';
}

bool HasPoint(const std::string &text)
{
    return text.find('.') != std::string::npos;
}

// The first position below `limit` where the texts differ, or -1.
int FirstDifference(const std::string &a, const std::string &b, std::size_t limit)
{
    // `limit` must not exceed the length of either text, so callers pass the shorter one's.
    for (std::size_t k = 0; k < limit; ++k) {
        if (a[k] != b[k])
            return static_cast<int>(k);
    }
    return -1;
}

// Digits and the first point, in order; everything else goes.
std::string DigitsAndFirstPoint(const std::string &text)
{
    std::string kept;
    bool pointKept = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            kept += c;
        } else if (c == '.' && !pointKept) {
            kept += c;
            pointKept = true;
        }
    }
    return kept;
}

struct Edit
{
    std::string text;
    int caret = 0;
    bool advance = false;
};

void Inserted(Edit &edit, const std::string &memory, int intDigits, int decimals)
{
    std::string &text = edit.text;
    const std::size_t point = text.find('.');
    const int integerLength = static_cast<int>(point == std::string::npos ? text.size() : point);
    const int decimalLength
        = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    const bool tooLong = integerLength > intDigits || decimalLength > decimals;
    // With memory "12.5", one decimal allowed and text "12.35", k is 3: the 3 is blanked, the text
    // ends as "12.5" and the caret stays at 3.
    const int k = FirstDifference(text, memory, memory.size());
    if (k < 0) {
        // Typed or pasted at the end.
        edit.caret = static_cast<int>(text.size()) - 1;
        if (tooLong)
            text.back() = kBlank;
        else
            edit.advance = IsDigitOrPoint(text[memory.size()]);
        return;
    }
    edit.caret = k;
    // A point typed ahead of the existing one must go here, as DigitsAndFirstPoint would keep the
    // new one and drop the old.
    const char typed = text[static_cast<std::size_t>(k)];
    // A second point is never let in where the memory has one already.
    if (tooLong || (HasPoint(memory) && typed == '.'))
        text[static_cast<std::size_t>(k)] = kBlank;
    else
        edit.advance = IsDigitOrPoint(typed);
}

void Deleted(Edit &edit, const std::string &memory, int intDigits)
{
    std::string &text = edit.text;
    const int k = FirstDifference(text, memory, text.size());
    if (k < 0)
        return;
    edit.caret = k;
    const auto at = static_cast<std::size_t>(k);
    // With three digits allowed, "123.4" less its point is "1234", four characters, so the point
    // returns; "1.2" may become "12".
    if (memory[at] == '.') {
        // Without its point the number would have more digits before the point than fit.
        if (static_cast<int>(text.size()) > intDigits)
            text.insert(at, 1, '.');
    } else {
        edit.advance = IsDigitOrPoint(text[at]);
    }
}

} // namespace

EntryFilterResult NumericEntryFilter(const std::string &text, const std::string &memory,
                                     int intDigits, int decimals)
{
    if (text == memory)
        return {false, text, static_cast<int>(text.size())};
    Edit edit{text, static_cast<int>(text.size()), false};
    if (text.size() > memory.size())
        Inserted(edit, memory, intDigits, decimals);
    else if (text.size() < memory.size())
        Deleted(edit, memory, intDigits);
    EntryFilterResult result;
    result.changed = true;
    result.text = DigitsAndFirstPoint(edit.text);
    const int caret = edit.caret + (edit.advance ? 1 : 0);
    // With two decimals allowed, "1.2." counts as an advance to 4, but the text is cut back to
    // "1.2", so the caret is held at 3.
    result.caret = std::clamp(caret, 0, static_cast<int>(result.text.size()));
    return result;
}
