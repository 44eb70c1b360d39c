#include "comm/port/TelnetCodec.h"

namespace {

// Longer than any COM-PORT-OPTION answer (the signature text included, as far as it is read).
constexpr std::size_t kMaxSubnegotiation = 64;

char Byte(unsigned char value)
{
    return static_cast<char>(value);
}

// The length of the value RFC 2217 defines for the answers kept here, -1 for the others.
int ValueLength(int answer)
{
    switch (answer) {
    case TelnetCodec::kSetBaudRate:
        return 4;
    case TelnetCodec::kSetDataSize:
    case TelnetCodec::kSetParity:
    case TelnetCodec::kSetStopSize:
    case TelnetCodec::kPurgeData:
        return 1;
    default:
        return -1;
    }
}

// A value of at most four bytes, in network order.
std::uint32_t ValueOf(const std::string &bytes, std::size_t from)
{
    std::uint32_t value = 0;
    for (std::size_t i = from; i < bytes.size(); ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

} // namespace

std::string TelnetCodec::Start()
{
    std::string opening;
    for (unsigned char option : {kComPortOption, kBinary}) {
        m_offered[option] = true;
        opening += {Byte(kIac), Byte(kWill), Byte(option)};
    }
    m_requested[kBinary] = true;
    opening += {Byte(kIac), Byte(kDo), Byte(kBinary)};
    return opening;
}

bool TelnetCodec::WeSupport(unsigned char option)
{
    return option == kComPortOption || option == kBinary || option == kSuppressGoAhead;
}

bool TelnetCodec::TheyMay(unsigned char option)
{
    return option == kBinary || option == kSuppressGoAhead;
}

void TelnetCodec::Send(unsigned char verb, unsigned char option)
{
    m_pending += {Byte(kIac), Byte(verb), Byte(option)};
}

// Answers change only what changes, so two ends that agree never loop (RFC 854's rule): a
// request for the state an option is already in gets no answer.
void TelnetCodec::Negotiate(unsigned char verb, unsigned char option)
{
    switch (verb) {
    case kDo:
        if (!WeSupport(option)) {
            Send(kWont, option);
        } else if (!m_local[option]) {
            m_local[option] = true;
            if (!m_offered[option])
                Send(kWill, option);
        }
        m_offered[option] = false;
        break;
    case kDont:
        if (option == kComPortOption)
            m_comPortRefused = true;
        if (m_local[option]) {
            m_local[option] = false;
            Send(kWont, option);
        }
        m_offered[option] = false;
        break;
    case kWill:
        if (!TheyMay(option)) {
            Send(kDont, option);
        } else if (!m_remote[option]) {
            m_remote[option] = true;
            if (!m_requested[option])
                Send(kDo, option);
        }
        m_requested[option] = false;
        break;
    case kWont:
        if (m_remote[option]) {
            m_remote[option] = false;
            Send(kDont, option);
        }
        m_requested[option] = false;
        break;
    default:
        break;
    }
}

void TelnetCodec::Subnegotiation()
{
    if (m_sub.size() < 2 || static_cast<unsigned char>(m_sub[0]) != kComPortOption)
        return;
    const int answer = static_cast<unsigned char>(m_sub[1]) - kServerOffset;
    const int length = ValueLength(answer);
    if (length < 0)
        return; // line and modem state notices, the signature: nothing to keep
    // Only the length the option defines is a value; any other is a malformed answer, which
    // is counted and not read.
    if (m_subCut || m_sub.size() != 2 + static_cast<std::size_t>(length)) {
        ++m_badAnswers;
        return;
    }
    const std::uint32_t value = ValueOf(m_sub, 2);
    switch (answer) {
    case kSetBaudRate:
        m_settings.baudRate = value;
        break;
    case kSetDataSize:
        m_settings.dataSize = static_cast<int>(value);
        break;
    case kSetParity:
        m_settings.parity = static_cast<int>(value);
        break;
    case kSetStopSize:
        m_settings.stopSize = static_cast<int>(value);
        break;
    case kPurgeData:
        ++m_purgeAnswers;
        return;
    default:
        return;
    }
    ++m_settingsAnswers;
}

int TelnetCodec::Decode(char *bytes, int count)
{
    int out = 0;
    for (int i = 0; i < count; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        switch (m_state) {
        case State::Data:
            if (b == kIac) {
                m_state = State::Iac;
            } else if (b == 0 && m_lastWasCr && !m_remote[kBinary]) {
                m_lastWasCr = false; // outside binary mode a lone CR travels as CR NUL
            } else {
                m_lastWasCr = b == '\r';
                bytes[out++] = static_cast<char>(b);
            }
            break;
        case State::Iac:
            if (b == kIac) {
                bytes[out++] = static_cast<char>(b);
                m_lastWasCr = false;
                m_state = State::Data;
            } else if (b >= kWill && b <= kDont) {
                m_verb = b;
                m_state = State::Option;
            } else if (b == kSb) {
                m_sub.clear();
                m_subCut = false;
                m_state = State::Sub;
            } else {
                m_state = State::Data; // NOP, GA and the other one-byte commands
            }
            break;
        case State::Option:
            Negotiate(m_verb, b);
            m_state = State::Data;
            break;
        case State::Sub:
            if (b == kIac)
                m_state = State::SubIac;
            else
                KeepSubByte(b);
            break;
        case State::SubIac:
            if (b == kIac) {
                KeepSubByte(b);
                m_state = State::Sub;
            } else {
                // SE, or a command that ends a subnegotiation left open by mistake.
                if (b == kSe)
                    Subnegotiation();
                m_state = State::Data;
            }
            break;
        }
    }
    return out;
}

// A subnegotiation is kept up to a length no answer of the option reaches; the rest of a
// longer one (or of one never closed) is dropped as it comes, so no server can make it grow.
void TelnetCodec::KeepSubByte(unsigned char b)
{
    if (m_sub.size() < kMaxSubnegotiation)
        m_sub += static_cast<char>(b);
    else
        m_subCut = true;
}

std::string TelnetCodec::TakePending()
{
    std::string pending;
    pending.swap(m_pending);
    return pending;
}

std::string TelnetCodec::Escape(const char *bytes, int count)
{
    std::string wire;
    wire.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        wire += bytes[i];
        if (static_cast<unsigned char>(bytes[i]) == kIac)
            wire += bytes[i];
    }
    return wire;
}

std::string TelnetCodec::ComPortCommand(unsigned char command, const std::string &value)
{
    std::string wire{Byte(kIac), Byte(kSb), Byte(kComPortOption), Byte(command)};
    wire += Escape(value.data(), static_cast<int>(value.size()));
    wire += {Byte(kIac), Byte(kSe)};
    return wire;
}
