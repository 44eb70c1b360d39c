#include "comm/port/Rfc2217Port.h"

#include "comm/port/CommResult.h"

#include <cerrno>

namespace {

std::string Word32(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

std::string Byte(int value)
{
    return std::string(1, static_cast<char>(value));
}

// The link's codes as RFC 2217 has them: parity 0 none, 1 odd, 2 even become 1, 2, 3; stop
// bits 0 one, 2 two become 1, 2.
int ParityCode(int parity)
{
    return parity + 1;
}

int StopSizeCode(int stopBits)
{
    return stopBits == 2 ? 2 : 1;
}

} // namespace

int Rfc2217Port::AfterConnect(Clock::time_point end)
{
    m_codec = TelnetCodec();
    m_purgeAnswered = true;
    if (const int error = SendAll(m_codec.Start(), true, end); error != 0)
        return error;
    const int waited
        = AwaitControl([this] { return m_codec.ComPortAgreed() || m_codec.ComPortRefused(); }, end);
    if (waited == ETIMEDOUT || m_codec.ComPortRefused())
        return CommResult::NoComPortOption;
    return waited;
}

int Rfc2217Port::ApplyState(int baud, int dataBits, int parity, int stopBits)
{
    const int answersBefore = m_codec.SettingsAnswers();
    const std::string commands
        = TelnetCodec::ComPortCommand(TelnetCodec::kSetBaudRate,
                                      Word32(static_cast<std::uint32_t>(baud)))
          + TelnetCodec::ComPortCommand(TelnetCodec::kSetDataSize, Byte(dataBits))
          + TelnetCodec::ComPortCommand(TelnetCodec::kSetParity, Byte(ParityCode(parity)))
          + TelnetCodec::ComPortCommand(TelnetCodec::kSetStopSize, Byte(StopSizeCode(stopBits)));
    const Clock::time_point end = Clock::now() + kAnswerLimit;
    if (const int error = SendAll(commands, true, end); error != 0)
        return error;
    // The settings are in force once the server answered all four; a request sent earlier
    // could go out at the old speed. An answer the option does not define fails them.
    const int badBefore = m_codec.BadAnswers();
    const int waited = AwaitControl(
        [this, answersBefore, badBefore] {
            return m_codec.SettingsAnswers() >= answersBefore + 4
                   || m_codec.BadAnswers() > badBefore;
        },
        end);
    return waited == 0 && m_codec.BadAnswers() > badBefore ? EPROTO : waited;
}

int Rfc2217Port::Answer()
{
    const std::string answers = m_codec.TakePending();
    return answers.empty() ? 0 : SendAll(answers, true, Clock::now() + kAnswerLimit);
}

int Rfc2217Port::Incoming(char *bytes, int count)
{
    const int data = m_codec.Decode(bytes, count);
    // A negotiation answer that cannot be sent shows as a failed write of the next request.
    Answer();
    return data;
}

std::string Rfc2217Port::Outgoing(const char *bytes, int count)
{
    return TelnetCodec::Escape(bytes, count);
}

int Rfc2217Port::BeforeDiscard()
{
    // A late reply may still sit in the server's buffer after a request that went unanswered:
    // it is dropped there too. After a request whose reply came whole there is nothing to
    // drop, and a purge would only cost a round trip per request. Whatever came before the
    // server's answer to the purge is stale, so the answer is waited for and the rest is
    // discarded after it.
    if (ReplyEnded())
        return 0;
    const int answersBefore = m_codec.PurgeAnswers();
    const Clock::time_point end = Clock::now() + kAnswerLimit;
    const int sent = SendAll(
        TelnetCodec::ComPortCommand(TelnetCodec::kPurgeData, Byte(TelnetCodec::kPurgeReceived)),
        true, end);
    if (sent != 0 || !m_purgeAnswered)
        return sent;
    const int waited = AwaitControl(
        [this, answersBefore] { return m_codec.PurgeAnswers() > answersBefore; }, end);
    // A server that does not answer purges is not waited for again.
    if (waited == ETIMEDOUT)
        m_purgeAnswered = false;
    return waited == ETIMEDOUT ? 0 : waited;
}
