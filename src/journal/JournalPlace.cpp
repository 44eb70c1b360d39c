/*
 * Works out where the journal file lives and the user, program and time that go into a row. The
 * path and the user each come from a chain of sources, where the first usable one wins and an
 * empty variable counts as unset. The program's name is the one piece of shared state, kept in a
 * function-local static that both its getter and its setter go through.
 */
#include "journal/JournalPlace.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

std::string JournalPath()
{
    constexpr const char *kFileName = "/journal.sqlite3";
    if (const char *dir = std::getenv("QX725_DATA_DIR"); dir && *dir)
        return std::string(dir) + kFileName;
    // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/qx725" + kFileName;
    const char *home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/qx725" + kFileName;
}

namespace {

// The static takes the process's own name on the first call and is handed out by reference, so
// that a later set replaces it. Nothing locks the string: set it before another thread reads it.
std::string &ProgramName()
{
    static std::string name = program_invocation_short_name;
    return name;
}

} // namespace

std::string JournalProgram()
{
    return ProgramName();
}

void SetJournalProgram(const std::string &program)
{
    ProgramName() = program;
}

std::string JournalUser()
{
    const uid_t uid = getuid();
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 where it names no size, and 16384 bytes stand in. The strings of the entry
    // point into this buffer, so it must live until the name is copied out.
    std::vector<char> buffer(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    // A uid without an entry also returns 0, but leaves found null.
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found
        && found->pw_name && *found->pw_name)
        return found->pw_name;
    if (const char *user = std::getenv("USER"); user && *user)
        return user;
    return std::to_string(uid);
}

std::string JournalTime(std::chrono::system_clock::time_point when)
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(when.time_since_epoch());
    // Floor, not truncation: an instant before 1970 still gets its milliseconds right.
    const auto seconds = floor<std::chrono::seconds>(sinceEpoch);
    // With the seconds floored, the rest lies in 0 to 999: 1 ms before 1970 gives second -1 and
    // 999 ms, printed as 1969-12-31T23:59:59.999Z.
    const auto millis = (sinceEpoch - seconds).count();
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[96]; // room for any int in every field, which the format warning counts
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

std::string JournalTimeNow()
{
    return JournalTime(std::chrono::system_clock::now());
}
