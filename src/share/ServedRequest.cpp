#include "share/ServedRequest.h"

#include "comm/job/StationWrite.h"
#include "comm/port/AsciiHex.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/FunctionCodes.h"
#include "comm/protocol/RegisterMap.h"
#include "share/GatewayException.h"

#include <algorithm>
#include <map>

namespace {

// The protocol's own bounds of one request: 125 registers a read, 123 a write.
constexpr int kMostRead = 125;
constexpr int kMostWritten = 123;
constexpr int kRetries = 3; // the protocol's retry rule, for the one request it has no helper for

std::uint16_t WordAt(const Pdu &pdu, std::size_t at)
{
    return static_cast<std::uint16_t>(pdu[at] << 8 | pdu[at + 1]);
}

void AppendWord(Pdu &pdu, std::uint16_t word)
{
    pdu.push_back(static_cast<std::uint8_t>(word >> 8));
    pdu.push_back(static_cast<std::uint8_t>(word & 0xFF));
}

bool IsWrite(int function)
{
    return function == FunctionCode::WriteRegister || function == FunctionCode::WriteRegisters;
}

// Whether the request's data has the shape its function asks for; its values are the
// drive's to judge.
bool WellFormed(const Pdu &request)
{
    switch (request[0]) {
    case FunctionCode::ReadRegisters: {
        if (request.size() != 5)
            return false;
        const int count = WordAt(request, 3);
        return count >= 1 && count <= kMostRead && WordAt(request, 1) + count <= 0x10000;
    }
    case FunctionCode::WriteRegister:
        return request.size() == 5;
    case FunctionCode::WriteRegisters: {
        if (request.size() < 6)
            return false;
        const int count = WordAt(request, 3);
        return count >= 1 && count <= kMostWritten && request[5] == 2 * count
               && request.size() == 6 + std::size_t{request[5]}
               && WordAt(request, 1) + count <= 0x10000;
    }
    case FunctionCode::Loopback:
        // The drives echo one data word with sub-function 0000 only.
        return request.size() == 5 && WordAt(request, 1) == 0;
    default:
        return false;
    }
}

bool LineGone(const CDriveProtocol &protocol)
{
    return !protocol.IsOpen() || protocol.DeviceLost();
}

// What a failed transaction tells the client: the drive's own exception, or 0B for a station
// silent after the retries (or whose replies could not be trusted), 0A once the line is gone.
Pdu FailureAnswer(const CDriveProtocol &protocol, const Pdu &request, TransactResult result,
                  const std::string &reply)
{
    if (LineGone(protocol))
        return ExceptionPdu(request, GatewayException::PathUnavailable);
    if (result == ReplyException && reply.size() >= 7)
        return ExceptionPdu(request, static_cast<std::uint8_t>(PairValue(reply.c_str() + 5)));
    return ExceptionPdu(request, GatewayException::TargetFailed);
}

Pdu Read(CDriveProtocol &protocol, int station, const Pdu &request)
{
    const std::uint16_t start = WordAt(request, 1);
    const int count = WordAt(request, 3);
    std::vector<std::uint16_t> values(static_cast<std::size_t>(count));
    // A client may ask for more than one reply of the drives holds: the registers come in the
    // blocks the station takes.
    for (int done = 0; done < count;) {
        const int part = std::min(count - done, protocol.BlockLimit(station));
        const TransactResult result = protocol.ReadRegisters(
            station, static_cast<std::uint16_t>(start + done), part, values.data() + done);
        if (result != ReplyOk)
            return FailureAnswer(protocol, request, result, protocol.LastReply());
        done += part;
    }
    Pdu reply{request[0], static_cast<std::uint8_t>(2 * count)};
    for (const std::uint16_t value : values)
        AppendWord(reply, value);
    return reply;
}

Pdu Loopback(CDriveProtocol &protocol, int station, const Pdu &request)
{
    CDriveProtocol::FrameBuffer frame{};
    const int length = CDriveProtocol::BuildLoopback(frame, station, WordAt(request, 3));
    std::array<char, CDriveProtocol::kShortReplyCapacity + 1> reply{};
    const TransactResult result = protocol.TransactWithRetry(frame.data(), length, reply.data(),
                                                             CDriveProtocol::kShortReplyCapacity);
    if (result != ReplyOk)
        return FailureAnswer(protocol, request, result, reply.data());
    // The drive echoes the request; anything else (another station's late reply) is no answer.
    if (std::string(reply.data()) != std::string(frame.data(), static_cast<std::size_t>(length)))
        return ExceptionPdu(request, GatewayException::TargetFailed);
    return request;
}

// The registers of a write and their values.
std::vector<std::pair<std::uint16_t, std::uint16_t>> Written(const Pdu &request)
{
    std::vector<std::pair<std::uint16_t, std::uint16_t>> written;
    const std::uint16_t start = WordAt(request, 1);
    if (request[0] == FunctionCode::WriteRegister) {
        written.emplace_back(start, WordAt(request, 3));
        return written;
    }
    const int count = WordAt(request, 3);
    for (int n = 0; n < count; ++n)
        written.emplace_back(static_cast<std::uint16_t>(start + n),
                             WordAt(request, 6 + 2 * static_cast<std::size_t>(n)));
    return written;
}

Pdu WriteReply(const Pdu &request)
{
    if (request[0] == FunctionCode::WriteRegister)
        return request;
    return Pdu(request.begin(), request.begin() + 5);
}

// Parameters are written on record, whichever function the client used: the journal's row is
// there before the frame goes out, and the value is read back. The drives take function 06 as
// well, but every parameter write of this program goes through the block writer (function 10),
// so that no path changes a parameter without its row.
Pdu WriteParameters(CDriveProtocol &protocol, const ServeRules &rules, int station,
                    const Pdu &request, const std::string &client)
{
    std::map<int, std::uint16_t> values;
    for (const auto &[reg, value] : Written(request))
        values[ParamOfRegister(reg)] = value;
    const StationWriteOutcome outcome = WriteOnRecord(protocol, rules.blocks, station, values,
                                                      JournalWriter{rules.program, client});
    // The journal could not take the rows: nothing went out.
    if (outcome.refused)
        return ExceptionPdu(request, GatewayException::DeviceFailure);
    if (outcome.failure != ReplyOk)
        return FailureAnswer(protocol, request, outcome.failure, outcome.failureReply);
    const bool confirmed = std::all_of(
        outcome.results.begin(), outcome.results.end(),
        [](const WriteResult &result) { return result.outcome == WriteStatus::Confirmed; });
    // Read back differently, or not read back at all: the drive did not end up with the value.
    if (!confirmed)
        return ExceptionPdu(request, GatewayException::DeviceFailure);
    return WriteReply(request);
}

// The monitor's command registers (run, stop, the frequency command) are no parameters: the
// journal keeps the settings of a drive, and its rows could not be undone for a command. They
// are forwarded as the client sent them.
Pdu WriteCommands(CDriveProtocol &protocol, int station, const Pdu &request)
{
    const auto written = Written(request);
    TransactResult result = NoReply;
    if (request[0] == FunctionCode::WriteRegister) {
        result = protocol.WriteRegister(station, written.front().first, written.front().second);
    } else {
        std::vector<std::uint16_t> values;
        values.reserve(written.size());
        for (const auto &[reg, value] : written)
            values.push_back(value);
        // One block in one go, as the client asked for it; tried again as the retry rule does
        // while no reply could be trusted, a write of the same values being harmless twice.
        for (int attempt = 0;
             attempt < kRetries && (result == NoReply || result == BadFrame) && !LineGone(protocol);
             ++attempt)
            result = protocol.WriteBlockOnce(station, written.front().first,
                                             static_cast<int>(values.size()), values.data());
    }
    if (result != ReplyOk)
        return FailureAnswer(protocol, request, result, protocol.LastReply());
    return WriteReply(request);
}

Pdu Write(CDriveProtocol &protocol, const ServeRules &rules, int station, const Pdu &request,
          const std::string &client)
{
    const auto written = Written(request);
    const auto parameters = std::count_if(written.begin(), written.end(), [](const auto &entry) {
        return ParamOfRegister(entry.first) >= 0;
    });
    if (parameters == static_cast<long>(written.size()))
        return WriteParameters(protocol, rules, station, request, client);
    // A block of parameters and command registers together could be neither all on record
    // nor all as sent.
    if (parameters > 0)
        return ExceptionPdu(request, GatewayException::IllegalAddress);
    if (static_cast<int>(written.size()) > CDriveProtocol::kMaxBlock)
        return ExceptionPdu(request, GatewayException::IllegalValue);
    return WriteCommands(protocol, station, request);
}

} // namespace

Pdu ExceptionPdu(const Pdu &request, std::uint8_t code)
{
    const std::uint8_t function = request.empty() ? 0 : request[0];
    return {static_cast<std::uint8_t>(function | FunctionCode::ExceptionBit), code};
}

std::optional<Pdu> AnswerWithoutLine(const ServeRules &rules, int unit, const Pdu &request)
{
    if (request.empty())
        return ExceptionPdu(request, GatewayException::IllegalFunction);
    const int function = request[0];
    const bool forwarded = function == FunctionCode::ReadRegisters
                           || function == FunctionCode::Loopback || IsWrite(function);
    if (!forwarded || (IsWrite(function) && !rules.allowWrite))
        return ExceptionPdu(request, GatewayException::IllegalFunction);
    if (function == FunctionCode::Loopback && request.size() == 5 && WordAt(request, 1) != 0)
        return ExceptionPdu(request, GatewayException::IllegalFunction);
    if (!WellFormed(request))
        return ExceptionPdu(request, GatewayException::IllegalValue);
    if (unit < 0 || unit > 255 || !rules.served[static_cast<std::size_t>(unit)])
        return ExceptionPdu(request, GatewayException::TargetFailed);
    return std::nullopt;
}

Pdu AnswerOnLine(CDriveProtocol &protocol, const ServeRules &rules, int unit, const Pdu &request,
                 const std::string &client)
{
    if (LineGone(protocol))
        return ExceptionPdu(request, GatewayException::PathUnavailable);
    switch (request[0]) {
    case FunctionCode::ReadRegisters:
        return Read(protocol, unit, request);
    case FunctionCode::Loopback:
        return Loopback(protocol, unit, request);
    default:
        return Write(protocol, rules, unit, request, client);
    }
}
