/*
 * Checks two results that the journal works out without opening a database: the time text of a row
 * and the path of the journal file. Each test runs a table of cases. The path depends on
 * environment variables of the whole process, so a small helper class changes them for one case
 * and its destructor puts them back before the next case starts.
 */
#include "journal/JournalPlace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

TEST(JournalTime, IsUtcWithMilliseconds)
{
    using namespace std::chrono;
    // The fraction is cut, not rounded: 59.999999 s gives .999 and stays in the old year. One
    // millisecond before the epoch must count down into 1969.
    const struct
    {
        system_clock::time_point when;
        const char *text;
    } cases[] = {
        {system_clock::time_point{}, "1970-01-01T00:00:00.000Z"},
        {system_clock::time_point{milliseconds(1798761598123)}, "2026-12-31T23:59:58.123Z"},
        {system_clock::time_point{microseconds(1798761599999999)}, "2026-12-31T23:59:59.999Z"},
        {system_clock::time_point{milliseconds(-1)}, "1969-12-31T23:59:59.999Z"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JournalTime(c.when), c.text);
}

// Sets the variables of one case and gives the old values back at the end.
class Environment
{
public:
    void Set(const char *name, const char *value)
    {
        // Copied before the change, since setenv may overwrite the text getenv points to.
        const char *old = std::getenv(name);
        m_saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Environment()
    {
        // Goes backwards, so a variable set twice ends with the value it had first.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                setenv(it->first, it->second->c_str(), 1);
            else
                unsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char *, std::optional<std::string>>> m_saved;
};

TEST(JournalPath, DataFolderThenXdgThenHome)
{
    const struct
    {
        // Null means unset; an empty folder counts as unset too, and a relative xdg is passed over
        // for HOME.
        const char *dataDir;
        const char *xdg;
        const char *path;
    } cases[] = {
        {"/srv/qx", "/x/data", "/srv/qx/journal.sqlite3"},
        {"", "/x/data", "/x/data/qx725/journal.sqlite3"},
        {nullptr, "/x/data", "/x/data/qx725/journal.sqlite3"},
        {nullptr, "relative/data", "/home/op/.local/share/qx725/journal.sqlite3"},
        {nullptr, nullptr, "/home/op/.local/share/qx725/journal.sqlite3"},
    };
    for (const auto &c : cases) {
        Environment environment;
        environment.Set("HOME", "/home/op");
        environment.Set("QX725_DATA_DIR", c.dataDir);
        environment.Set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(JournalPath(), c.path)
            << (c.dataDir ? c.dataDir : "-") << " " << (c.xdg ? c.xdg : "-");
    }
}

} // namespace
