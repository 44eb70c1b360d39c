#pragma once

#include "comm/port/TcpPort.h"
#include "comm/port/TelnetCodec.h"

// A serial device server reached by Telnet with RFC 2217's COM-PORT-OPTION
// ("rfc2217://HOST:PORT"): the line settings of the link go to the server, which sets its
// serial port to them. Before a request input is discarded here, and after a request that
// went unanswered also at the server, where a late reply may still wait. Data bytes 255 are
// escaped both ways. A server that refuses the option (or does not speak Telnet) cannot be
// opened; one whose answer to a setting is malformed fails that setting (EPROTO).
class Rfc2217Port : public TcpPort
{
public:
    // How long the server may take to agree to a setting.
    static constexpr std::chrono::milliseconds kAnswerLimit{2000};

    using TcpPort::TcpPort;

    // What the server reported after the last SetState.
    const TelnetCodec::ServerSettings &ServerSettings() const { return m_codec.Settings(); }

protected:
    int AfterConnect(Clock::time_point end) override;
    int ApplyState(int baud, int dataBits, int parity, int stopBits) override;
    int Incoming(char *bytes, int count) override;
    std::string Outgoing(const char *bytes, int count) override;
    int BeforeDiscard() override;

private:
    // Sends the answers the codec owes the server.
    int Answer();

    TelnetCodec m_codec;
    bool m_purgeAnswered = true; // the server answers purges; false once one went unanswered
};
