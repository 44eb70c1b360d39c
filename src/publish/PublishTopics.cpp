/*
 * Composes the broker topics of a line and its stations and recognises a set topic on its way
 * back. StationTopic and StationOfSet must agree on the three-digit station, or requests would no
 * longer find their station.
 */
#include "publish/PublishTopics.h"

#include <cstdio>

PublishTopics::PublishTopics(std::string prefix, std::string line)
    : m_base(std::move(prefix) + "/" + std::move(line))
{}

std::string PublishTopics::Status() const
{
    return m_base + "/status";
}

std::string PublishTopics::StationTopic(int station, const char *leaf) const
{
    char number[8];
    // Station 7 becomes 007. A number above 999 would take four digits, which StationOfSet does
    // not match.
    std::snprintf(number, sizeof number, "%03d", station);
    return m_base + "/" + number + "/" + leaf;
}

std::string PublishTopics::Info(int station) const
{
    return StationTopic(station, "info");
}

std::string PublishTopics::Monitor(int station) const
{
    return StationTopic(station, "monitor");
}

std::string PublishTopics::Parameters(int station) const
{
    return StationTopic(station, "parameters");
}

std::string PublishTopics::Set(int station) const
{
    return StationTopic(station, "set");
}

std::string PublishTopics::SetResult(int station) const
{
    return StationTopic(station, "set/result");
}

std::optional<int> PublishTopics::StationOfSet(const std::string &topic) const
{
    const std::string head = m_base + "/";
    const std::string tail = "/set";
    // The length comes first, so the later positions lie within the text. For the base
    // plant/line1, plant/line1/007/set has 12 + 3 + 4 characters; set/result is longer and falls
    // out here.
    if (topic.size() != head.size() + 3 + tail.size() || topic.compare(0, head.size(), head) != 0
        || topic.compare(head.size() + 3, tail.size(), tail) != 0)
        return std::nullopt;
    const std::string digits = topic.substr(head.size(), 3);
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // Three digits cannot overflow, and 007 is read as decimal 7.
    return std::stoi(digits);
}

bool PublishTopics::IsTopicPart(const std::string &part, std::string &what)
{
    if (part.empty() || part.front() == '/' || part.back() == '/'
        || part.find("//") != std::string::npos) {
        what = "needs a text without an empty level (no leading, trailing or double /)";
        return false;
    }
    for (const char c : part) {
        // Without the cast, bytes of UTF-8 characters would be negative where char is signed and
        // pass for control characters.
        if (c == '+' || c == '#' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            what = "cannot hold the wildcards + and # nor control characters";
            return false;
        }
    }
    return true;
}
