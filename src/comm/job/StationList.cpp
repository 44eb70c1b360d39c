/*
 * Turns station lists into numbers and back. The dialog path is lenient: it filters the text,
 * feeds it to StationScanner one character at a time and clamps what comes out. The command line
 * path splits at commas and gives up at the first item it cannot read. Both collect into
 * StationMarks, which is why their results come out ascending and without duplicates, the form
 * StationListText needs to find its runs.
 */
#include "comm/job/StationList.h"

#include <algorithm>
#include <array>

namespace {

// Any number past 254 means 254, so a number stops growing there: a run of digits too long
// for an int can never overflow.
constexpr long long kSaturated = 1000;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The cast cannot lose anything, since only 1..253 reaches it.
int Clamp(long long x)
{
    if (x >= kLastStation)
        return kLastStation;
    if (x <= 0)
        return kFirstStation;
    return static_cast<int>(x);
}

// One flag per station, so overlapping ranges merge by themselves. Mark does not check its bounds:
// callers pass numbers already within 1..254.
class StationMarks
{
public:
    void Mark(int x, int y)
    {
        // The ends may come in either order; 12 and 5 mark 5..12.
        for (int s = std::min(x, y); s <= std::max(x, y); ++s)
            m_marked[s] = true;
    }
    std::vector<int> List() const
    {
        std::vector<int> stations;
        for (int s = kFirstStation; s <= kLastStation; ++s) {
            if (m_marked[s])
                stations.push_back(s);
        }
        return stations;
    }

private:
    // One element more than the last station, so that the station number is the index; element 0
    // is not listed.
    std::array<bool, kLastStation + 1> m_marked{};
};

// One left-to-right pass over the cleaned text: a first number, a second one after a hyphen,
// and separators that count only right after a digit.
class StationScanner
{
public:
    void Digit(int d)
    {
        m_afterDigit = true;
        long long &number = m_inRange ? m_b : m_a;
        // The first digit replaces the old number, later ones extend it. After a hyphen m_inNumber
        // is still true, so the second number grows from the 0 in m_b: for "5-12" it goes 0, 1,
        // 12.
        number = m_inNumber ? std::min(number * 10 + d, kSaturated) : d;
        m_inNumber = true;
    }
    void Comma()
    {
        m_afterDigit = false;
        m_a = Clamp(m_a);
        if (m_inRange)
            m_marks.Mark(static_cast<int>(m_a), Clamp(m_b));
        else
            m_marks.Mark(static_cast<int>(m_a), static_cast<int>(m_a));
        Reset();
    }
    void Hyphen()
    {
        m_afterDigit = false;
        // A second hyphen closes the range before it. Reset also clears m_inNumber, so this hyphen
        // opens no new range: "1-3-5" gives 1, 2, 3 and 5.
        if (m_inRange) {
            m_marks.Mark(Clamp(m_a), Clamp(m_b));
            Reset();
        }
        if (m_inNumber)
            m_inRange = true;
    }
    bool AfterDigit() const { return m_afterDigit; }
    std::vector<int> Finish()
    {
        // Text that ends in a digit has a number no comma has closed. In an open range this marks
        // only its first end, and the range follows below.
        if (m_afterDigit) {
            m_a = Clamp(m_a);
            m_marks.Mark(static_cast<int>(m_a), static_cast<int>(m_a));
        }
        // An open range with only one number other than 0 names that station alone: "3-" has m_a =
        // 3 and m_b = 0, and the sum picks out 3.
        if (m_inRange && (m_a != 0 || m_b != 0)) {
            if (m_a != 0 && m_b != 0)
                m_marks.Mark(Clamp(m_a), Clamp(m_b));
            else
                m_marks.Mark(Clamp(m_a + m_b), Clamp(m_a + m_b));
        }
        return m_marks.List();
    }

private:
    void Reset()
    {
        m_a = m_b = 0;
        m_inNumber = m_inRange = false;
    }

    StationMarks m_marks;
    long long m_a = 0;
    long long m_b = 0;
    bool m_afterDigit = false;
    bool m_inNumber = false;
    bool m_inRange = false;
};

} // namespace

std::vector<int> ParseStationList(const std::string &text, bool allDrives)
{
    if (allDrives) {
        StationMarks all;
        all.Mark(kFirstStation, kLastStation);
        return all.List();
    }
    std::string kept;
    for (char c : text) {
        if (IsDigit(c) || c == ',' || c == '-')
            kept += c;
    }
    if (kept.empty())
        return {kFirstStation};
    StationScanner scanner;
    for (char c : kept) {
        // A separator that does not follow a digit is skipped, so the second comma in "1,,3" does
        // nothing and "5-,7" reads as 5-7.
        if (IsDigit(c))
            scanner.Digit(c - '0');
        else if (scanner.AfterDigit() && c == ',')
            scanner.Comma();
        else if (scanner.AfterDigit())
            scanner.Hyphen();
    }
    return scanner.Finish();
}

namespace {

// A station number of at most three digits within 1..254; 0 when it is none.
int StationNumber(const std::string &digits)
{
    // The length and digit checks come first so that std::stoi can neither throw nor overflow.
    // They also refuse signs, blanks and the empty text.
    if (digits.empty() || digits.size() > 3
        || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int number = std::stoi(digits);
    return number >= kFirstStation && number <= kLastStation ? number : 0;
}

} // namespace

std::optional<std::vector<int>> ParseStationArgument(const std::string &text)
{
    if (text == "all")
        return ParseStationList({}, true);
    StationMarks marks;
    std::size_t from = 0;
    for (;;) {
        // Without a further comma, find gives npos and the minimum turns it into the end of the
        // text, which marks the last item.
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string item = text.substr(from, comma - from);
        const std::size_t hyphen = item.find('-');
        // Without a hyphen this takes the whole item. With two, as in "1-2-3", the second part is
        // "2-3", which is no number, so the list is refused.
        const int first = StationNumber(item.substr(0, hyphen));
        const int last
            = hyphen == std::string::npos ? first : StationNumber(item.substr(hyphen + 1));
        // An empty item also gives 0, so "1,,3" and a trailing comma as in "1," are refused.
        if (first == 0 || last == 0)
            return std::nullopt;
        marks.Mark(first, last);
        if (comma == text.size())
            return marks.List();
        from = comma + 1;
    }
}

std::string StationListText(const std::vector<int> &stations)
{
    std::string text;
    for (std::size_t i = 0; i < stations.size();) {
        std::size_t last = i;
        // Extends the run while the next station is exactly one higher. For 1, 2, 3, 5 the first
        // run ends at 3 and the text becomes "1-3,5".
        while (last + 1 < stations.size() && stations[last + 1] == stations[last] + 1)
            ++last;
        if (!text.empty())
            text += ',';
        text += std::to_string(stations[i]);
        if (last > i)
            text += '-' + std::to_string(stations[last]);
        i = last + 1;
    }
    return text;
}
