#include "compare/CompareTitles.h"

#include "params/Gbk.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <algorithm>
#include <cstdio>

namespace {

// The length of the UTF-8 sequence a byte starts; 1 for a byte that starts none, so a damaged
// name still moves on one byte at a time.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    return lead >= 0xC2 ? 2 : 1;
}

} // namespace

std::string DriveColumnTitle(int station)
{
    char number[16];
    std::snprintf(number, sizeof number, "_%03d", station);
    return Text(TextId::Station) + number;
}

std::string StorableTitle(const std::string &fileName)
{
    std::string title;
    for (std::size_t at = 0; at < fileName.size();) {
        const auto lead = static_cast<unsigned char>(fileName[at]);
        if (lead < 0x80) {
            title += lead < 0x20 || lead == 0x7F ? '?' : static_cast<char>(lead);
            ++at;
            continue;
        }
        const std::size_t length = std::min(SequenceLength(lead), fileName.size() - at);
        const std::string character = fileName.substr(at, length);
        title += GbkLength(character) ? character : "?";
        at += length;
    }
    return title;
}
