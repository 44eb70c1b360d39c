#pragma once

#include "share/ServeRules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CDriveProtocol;

// A Modbus PDU: the function code and its data, as a TCP client sends it after the header.
using Pdu = std::vector<std::uint8_t>;

// The answer to a request that needs no line: a function that is not forwarded (01), a write
// while writes are not allowed (01), a malformed request (03), a unit that is not served (0B).
// Nothing when the request is to go to the line.
//
// A unit left out of the stations served gets 0B at once, as a drive that is not on the line
// would after the time-out: to the client it is not there. 0A would say the whole path is
// down, and a control system takes that as every unit behind the server gone.
std::optional<Pdu> AnswerWithoutLine(const ServeRules &rules, int unit, const Pdu &request);

// The answer to a request that AnswerWithoutLine let through, from the drive at `unit`; on the
// line's owner thread. Reads and loopbacks go through the protocol's transactions with the
// retry rule; a parameter write goes on record in the journal for `client` and is read back.
// A station silent after the retries gives 0B, a line that is gone 0A.
Pdu AnswerOnLine(CDriveProtocol &protocol, const ServeRules &rules, int unit, const Pdu &request,
                 const std::string &client);

// The exception reply to `request` with `code`.
Pdu ExceptionPdu(const Pdu &request, std::uint8_t code);
