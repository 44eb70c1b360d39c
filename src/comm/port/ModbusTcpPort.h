#pragma once

#include "comm/port/MbapFrame.h"
#include "comm/port/TcpPort.h"

#include <cstdint>
#include <vector>

// A Modbus TCP gateway in front of the drive line ("modbus-tcp://HOST:PORT"): the protocol
// above writes its Modbus-ASCII requests and reads ASCII replies as on a serial line, and this
// port carries each request as one Modbus TCP frame (the next transaction id, the station as
// the unit id) and hands back the ASCII form of the frame that answers it. Frames with another
// transaction id answer earlier requests and are dropped. The gateway's own exceptions 0A (no
// path to the station) and 0B (the station did not respond) are a silent station, not a lost
// link: the read ends at once with nothing, and the retry rule and a silent station's messages
// apply. A drive's exceptions and everything else pass through as they came.
class ModbusTcpPort : public TcpPort
{
public:
    // A gateway waits for its station itself and answers 0B once its own time-out passed;
    // gateways come set to a second or so, some retry on the line before they give up, and the
    // network adds its delay. This outlasts those, so that the gateway's answer is what ends a
    // silent station's read, and still gives up a gateway that says nothing within a few
    // seconds of the 400 ms a serial line allows.
    static constexpr std::chrono::milliseconds kGatewayReplyLimit{3000};

    using TcpPort::TcpPort;

    int Write(const char *buffer, int length, int *written, int timeoutMs) override;
    // Ends when the answer to the last request came (its ASCII form, cut to `capacity`), with
    // nothing at a 0A or 0B, or with nothing after kGatewayReplyLimit. With no request waiting
    // it reads for the silence limit or the 400 ms of the time base and drops what comes. The
    // frame is whole when it comes, so `complete` is not needed; the silence limit does not
    // shorten the wait for an answer, as the gateway, not this port, waits on the wire.
    int ReadUntil(char *buffer, int capacity, int *count, int timeoutMs,
                  const CompleteTest &complete, bool reportGoneDevice = true) override;
    // Also ECONNABORTED once the gateway sent what is no Modbus TCP frame.
    int CheckConnection() override;

protected:
    int AfterConnect(Clock::time_point end) override;
    int Incoming(char *bytes, int count) override;
    std::string Outgoing(const char *bytes, int count) override;

private:
    // Delivers an answer into the caller's buffer; the read's result.
    int Deliver(const MbapFrame &frame, char *buffer, int capacity, int *count);
    // Ends a read on an error of the connection, with the message a TCP port gives.
    int Failed(int error, bool reportGoneDevice);

    MbapDecoder m_decoder;
    std::uint16_t m_transactionId = 0;
    bool m_awaiting = false;
    Clock::time_point m_sentAt;
    std::uint8_t m_unit = 0;
    std::vector<std::uint8_t> m_pdu;
};
