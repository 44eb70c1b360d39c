/*
 * Turns a stream of requests and replies into the least time they can occupy the line. Record
 * sorts the protocol's events into Sent, Received and Silent, which add characters and pauses;
 * OfRequests feeds the same three from a list of requests, with no protocol attached. m_heardLast
 * links one step to the next: a reply sets it, and the next request then owes the quiet time and
 * clears it.
 */
#include "WireFloor.h"

#include "comm/job/LineSearch.h"
#include "comm/protocol/CommEvent.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/Framing.h"
#include "comm/protocol/FunctionCodes.h"
#include "comm/protocol/ReplyMatch.h"
#include "sim/SimulatedLine.h"

#include <algorithm>

namespace {

constexpr double kAllowanceSeconds = SearchSettings::kDefaultWaitMs / 1000.0;
constexpr int kReadCountAt = 9; // ":SSFFRRRR" before the register count
constexpr int kShortReply = 17;

// Reads four hex digits, so "000A" gives 10. A text that ends too early gives 0, and a character
// that is no hex digit counts as 0.
int HexWordAt(const std::string &text, std::size_t at)
{
    if (text.size() < at + 4)
        return 0;
    int word = 0;
    for (std::size_t k = at; k < at + 4; ++k)
        word = word * 16 + std::max(HexDigitValue(text[k]), 0);
    return word;
}

bool IsRead(const std::string &request)
{
    // The length is checked first so that the function code's two characters, after the colon and
    // the station, are there to be read.
    return request.size() > 4 && RequestFunction(request.c_str()) == FunctionCode::ReadRegisters;
}

} // namespace

int ReplyCharactersOf(const std::string &request)
{
    // A read of 10 registers calls for 11 + 4 x 10 = 51 characters.
    return IsRead(request) ? 11 + 4 * HexWordAt(request, kReadCountAt) : kShortReply;
}

WireFloor::WireFloor(int baud)
    : m_baud(baud)
{}

WireFloor::WireFloor(CDriveProtocol &protocol, int baud)
    : m_protocol(&protocol)
    , m_next(protocol.Recorder())
    , m_baud(baud)
{
    // m_next was taken in the initialiser list, before this call; taken afterwards it would be
    // this object, and Record would call itself without end. Floors nested on one protocol must
    // therefore go in reverse order.
    protocol.SetRecorder(this);
}

WireFloor::~WireFloor()
{
    if (m_protocol)
        m_protocol->SetRecorder(m_next);
}

double WireFloor::OfRequests(const std::vector<SimRequest> &requests, int baud)
{
    WireFloor floor(baud);
    for (const SimRequest &request : requests) {
        floor.Sent(request.frame);
        // The list holds no replies, so an answered request is charged the length its reply should
        // have.
        if (request.answered)
            floor.Received(request.frame, ReplyCharactersOf(request.frame), false);
        else
            floor.Silent(request.frame);
    }
    return floor.Seconds();
}

void WireFloor::Record(const CommEvent &event)
{
    switch (event.kind) {
    case CommEventKind::Request:
        Sent(event.request);
        break;
    case CommEventKind::Reply:
    case CommEventKind::Exception:
    case CommEventKind::BadFrame:
    case CommEventKind::LateReply:
        // The rule is asked for at each reply, so a change between transactions is followed.
        // Damaged and late replies count by the bytes that really came.
        Received(event.request, static_cast<int>(event.bytes.size()),
                 m_protocol && !m_protocol->FastFrameEnd());
        break;
    case CommEventKind::Timeout:
        Silent(event.request);
        break;
    default: // a mismatch is a reply already counted; retries and probes come as requests
        break;
    }
    // Outside the switch, so the kinds not counted here are handed on too.
    if (m_next)
        m_next->Record(event);
}

void WireFloor::Restart()
{
    m_characters = 0;
    m_pauseSeconds = 0;
}

double WireFloor::Seconds() const
{
    // 51 characters at 38400 bit/s make 510 / 38400 = 0.0133 s, before pauses.
    return static_cast<double>(m_characters) * kBitsPerCharacter / m_baud + m_pauseSeconds;
}

void WireFloor::Sent(const std::string &request)
{
    // A retry after a time-out owes no quiet time, because Silent cleared the flag.
    if (m_heardLast)
        m_pauseSeconds += kQuietSeconds;
    m_heardLast = false;
    m_characters += static_cast<long>(request.size());
}

void WireFloor::Received(const std::string &request, int characters, bool gapRule)
{
    m_characters += characters;
    m_heardLast = true;
    // A read asks for more than any reply holds, so only the gap tells it that one ended; so
    // does a short reply (an exception) to the other requests.
    if (gapRule && (IsRead(request) || characters < kShortReply))
        m_pauseSeconds += kGapSeconds;
}

// The quiet time has long passed when the wait for a reply ends.
void WireFloor::Silent(const std::string &request)
{
    // A silent station costs as many characters as an answering one, plus the allowance.
    m_characters += ReplyCharactersOf(request);
    m_pauseSeconds += kAllowanceSeconds;
    m_heardLast = false;
}
