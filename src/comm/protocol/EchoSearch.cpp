#include "comm/protocol/EchoSearch.h"

#include <cctype>
#include <utility>

namespace {

// Room for the longest frame and some noise before it; anything longer is not a frame.
constexpr std::size_t kMaxPartial = 160;

// Station, function and four data bytes: the 13 characters from ":" on.
constexpr std::size_t kCompared = 13;

bool SameText(const std::string &a, std::size_t from, const std::string &b)
{
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[from + i]))
            != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

EchoSearch::EchoSearch(const std::string &probe, int copies)
    : m_probe(probe.substr(0, kCompared))
    , m_copies(copies)
{}

bool EchoSearch::IsEcho(const std::string &line) const
{
    // Noise may stand before the ":" (a transmitter letting go of the line); the check digits
    // and CR LF follow the compared part.
    const std::size_t colon = line.rfind(':');
    return colon != std::string::npos && line.size() >= colon + kCompared
           && SameText(line, colon, m_probe);
}

int EchoSearch::EchoLines(const std::string &text, std::vector<std::string> *others,
                          std::string *echo) const
{
    int echoes = 0;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos && m_seen + echoes < m_copies;
         end = text.find('\n', start)) {
        const std::string line = text.substr(start, end + 1 - start);
        if (IsEcho(line)) {
            ++echoes;
            if (echo)
                *echo = line;
        } else if (others)
            others->push_back(line);
        start = end + 1;
    }
    return echoes;
}

bool EchoSearch::WouldFind(const char *bytes, int count) const
{
    return m_seen
               + EchoLines(m_partial + std::string(bytes, static_cast<std::size_t>(count)), nullptr,
                           nullptr)
           >= m_copies;
}

bool EchoSearch::Feed(const char *bytes, int count)
{
    if (Found())
        return true;
    std::string text = m_partial + std::string(bytes, static_cast<std::size_t>(count));
    m_seen += EchoLines(text, &m_late, &m_echo);
    const std::size_t lastEnd = text.rfind('\n');
    m_partial = lastEnd == std::string::npos ? std::move(text) : text.substr(lastEnd + 1);
    if (m_partial.size() > kMaxPartial)
        m_partial.erase(0, m_partial.size() - kMaxPartial);
    return Found();
}

std::vector<std::string> EchoSearch::TakeLateFrames()
{
    return std::exchange(m_late, {});
}
