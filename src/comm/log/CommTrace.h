#pragma once

#include "comm/protocol/CommEvent.h"
#include "comm/protocol/CommRecorder.h"

#include <iosfwd>
#include <optional>

// The communication log as lines on a stream, one an event, as the log window shows them:
// qx725ctl --trace writes them to stderr, where they mix with the commands' own messages in
// the order things happened.
class CCommTrace : public CommRecorder
{
public:
    explicit CCommTrace(std::ostream &out);

    void Record(const CommEvent &event) override;

private:
    std::ostream &m_out;
    std::optional<CommEvent::Clock::time_point> m_origin;
};
