#pragma once

#include <optional>
#include <string>

// The topics of one line under the plant's prefix: PREFIX/LINE/status and, for each station
// as three digits, PREFIX/LINE/SSS/info, monitor, parameters, set and set/result.
class PublishTopics
{
public:
    PublishTopics(std::string prefix, std::string line);

    std::string Status() const;
    std::string Info(int station) const;
    std::string Monitor(int station) const;
    std::string Parameters(int station) const;
    std::string Set(int station) const;
    std::string SetResult(int station) const;

    // The station whose set topic this is; nothing for any other topic.
    std::optional<int> StationOfSet(const std::string &topic) const;

    // A prefix or line name the topics can be made of: no wildcard (+ #), no empty level, no
    // control character; `what` says what is wrong otherwise.
    static bool IsTopicPart(const std::string &part, std::string &what);

private:
    std::string StationTopic(int station, const char *leaf) const;

    std::string m_base; // PREFIX/LINE
};
