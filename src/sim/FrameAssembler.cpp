#include "sim/FrameAssembler.h"

namespace {

// The longest frame the framing allows; anything longer is noise that lost its LF.
constexpr std::size_t kMaxFrame = 513;

} // namespace

void FrameAssembler::Feed(const char *bytes, std::size_t count, Clock::time_point now)
{
    for (std::size_t i = 0; i < count; ++i) {
        const char ch = bytes[i];
        // A ":" always starts a new frame: that is how a receiver finds its way back into the
        // byte stream after noise or a broken frame.
        if (ch == ':') {
            m_partial.assign(1, ch);
            m_inFrame = true;
            m_startedAt = now;
            continue;
        }
        if (!m_inFrame)
            continue;
        m_partial += ch;
        if (ch == '\n') {
            m_complete.push_back({std::move(m_partial), m_startedAt});
            m_partial.clear();
            m_inFrame = false;
        } else if (m_partial.size() > kMaxFrame) {
            m_partial.clear();
            m_inFrame = false;
        }
    }
}

bool FrameAssembler::Next(std::string &frame, Clock::time_point &heardAt)
{
    if (m_complete.empty())
        return false;
    frame = std::move(m_complete.front().frame);
    heardAt = m_complete.front().at;
    m_complete.pop_front();
    return true;
}
