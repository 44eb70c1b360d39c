#pragma once

#include <array>
#include <cstdint>
#include <string>

// The Telnet layer of an RFC 2217 connection, as the client sees it: data bytes escaped and
// unescaped (a data byte 255 travels as IAC IAC), option negotiation answered, and the
// COM-PORT-OPTION subnegotiations built and read. No sockets here: the port feeds it what
// came and sends what it hands out.
class TelnetCodec
{
public:
    static constexpr unsigned char kIac = 255;
    static constexpr unsigned char kDont = 254;
    static constexpr unsigned char kDo = 253;
    static constexpr unsigned char kWont = 252;
    static constexpr unsigned char kWill = 251;
    static constexpr unsigned char kSb = 250;
    static constexpr unsigned char kSe = 240;

    static constexpr unsigned char kBinary = 0;
    static constexpr unsigned char kSuppressGoAhead = 3;
    static constexpr unsigned char kComPortOption = 44;

    // COM-PORT-OPTION commands, client to server; the server answers with the code plus 100.
    static constexpr unsigned char kSetBaudRate = 1;
    static constexpr unsigned char kSetDataSize = 2;
    static constexpr unsigned char kSetParity = 3;
    static constexpr unsigned char kSetStopSize = 4;
    static constexpr unsigned char kPurgeData = 12;
    static constexpr unsigned char kServerOffset = 100;
    // PURGE-DATA 1: the server's buffer of data received from the serial line.
    static constexpr unsigned char kPurgeReceived = 1;

    // What the server last reported for each setting (the RFC's codes), -1 before it did.
    struct ServerSettings
    {
        std::int64_t baudRate = -1;
        int dataSize = -1;
        int parity = -1;   // 1 none, 2 odd, 3 even
        int stopSize = -1; // 1 one, 2 two
    };

    // The client's opening: it will speak COM-PORT-OPTION and binary, and asks binary back.
    std::string Start();

    // Turns `count` received bytes into data in place; returns the data's length. Answers to
    // the server's negotiation collect for TakePending().
    int Decode(char *bytes, int count);
    // Answers owed to the server since the last TakePending.
    std::string TakePending();

    // Data as it goes on the wire.
    static std::string Escape(const char *bytes, int count);
    // IAC SB COM-PORT-OPTION command value IAC SE, the value escaped.
    static std::string ComPortCommand(unsigned char command, const std::string &value);

    bool ComPortAgreed() const { return m_local[kComPortOption]; }
    bool ComPortRefused() const { return m_comPortRefused; }
    const ServerSettings &Settings() const { return m_settings; }
    // The number of settings answers (baud, data size, parity, stop size) received so far.
    int SettingsAnswers() const { return m_settingsAnswers; }
    // The number of purge answers received so far.
    int PurgeAnswers() const { return m_purgeAnswers; }
    // Answers to a setting or a purge whose value is not of the length the option defines.
    int BadAnswers() const { return m_badAnswers; }

private:
    enum class State { Data, Iac, Option, Sub, SubIac };

    void Negotiate(unsigned char verb, unsigned char option);
    void Subnegotiation();
    void KeepSubByte(unsigned char b);
    void Send(unsigned char verb, unsigned char option);
    static bool WeSupport(unsigned char option);
    static bool TheyMay(unsigned char option);

    State m_state = State::Data;
    unsigned char m_verb = 0;
    std::string m_sub;
    bool m_subCut = false; // the subnegotiation was longer than is kept
    std::string m_pending;
    bool m_lastWasCr = false;
    std::array<bool, 256> m_local{};     // options on at our end
    std::array<bool, 256> m_remote{};    // options on at the server's end
    std::array<bool, 256> m_offered{};   // WILL sent, no answer yet
    std::array<bool, 256> m_requested{}; // DO sent, no answer yet
    bool m_comPortRefused = false;
    ServerSettings m_settings;
    int m_settingsAnswers = 0;
    int m_purgeAnswers = 0;
    int m_badAnswers = 0;
};
