#include "cli/CliOutput.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalText, ShowsControlCharactersEscapedAndKeepsTheRest)
{
    const struct
    {
        std::string text;
        std::string shown;
    } cases[] = {
        {"1号泵站 (Hz)", "1号泵站 (Hz)"},
        {"\x1b[2J\x07", "\\x1b[2J\\x07"},
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
        {"del \x7f", "del \\x7f"},
        {"csi \xc2\x9b"
         "2J, nel \xc2\x85",
         "csi \\u009b2J, nel \\u0085"},
        {"\xc2\xa0 and \xc2", "\xc2\xa0 and \xc2"}, // a no-break space, a cut sequence
    };
    for (const auto &c : cases)
        EXPECT_EQ(TerminalText(c.text), c.shown) << c.shown;
}

} // namespace
