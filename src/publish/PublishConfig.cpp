/*
 * Turns a file of KEY=VALUE lines into command-line option words, stopping at the first line that
 * does not fit. Words are appended to those the caller already has, and the ones from earlier
 * lines stay there when a later line fails.
 */
#include "publish/PublishConfig.h"

#include "document/RegularFile.h"

#include <sstream>

namespace {

constexpr std::size_t kLongestConfig = std::size_t{64} * 1024;

// The carriage return counts as blank, so files with CRLF line ends read the same.
std::string Trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool IsKey(const std::string &key)
{
    // A leading dash is refused because the dashes are put in front later.
    return !key.empty() && key.front() != '-'
           && key.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") == std::string::npos;
}

} // namespace

bool ReadPublishConfig(const std::string &path, const std::set<std::string> &flags,
                       std::vector<std::string> &words, std::string &error)
{
    std::string text;
    std::string why;
    if (ReadRegularFile(path, kLongestConfig, text, &why) != FileReadStatus::Read) {
        error = path + ": " + why;
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string where = path + ":" + std::to_string(number) + ": ";
        line = Trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        // The first = divides the line, so a value may hold further ones: "port = /dev/ttyUSB0"
        // gives the words --port and /dev/ttyUSB0.
        const auto eq = line.find('=');
        const std::string key = Trimmed(line.substr(0, eq));
        if (eq == std::string::npos || !IsKey(key) || key == "config") {
            error = where + "not KEY=VALUE with KEY an option of publish (port=/dev/ttyUSB0)";
            return false;
        }
        const std::string value = Trimmed(line.substr(eq + 1));
        if (flags.count(key)) {
            if (value != "yes" && value != "no") {
                error = where + key + " takes yes or no";
                return false;
            }
            // A flag set to no adds no word at all.
            if (value == "yes")
                words.push_back("--" + key);
            continue;
        }
        words.push_back("--" + key);
        words.push_back(value);
    }
    return true;
}
