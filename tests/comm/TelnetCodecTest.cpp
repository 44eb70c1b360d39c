#include "comm/port/TelnetCodec.h"

#include <gtest/gtest.h>

// The Telnet layer against byte sequences written out from RFC 854 and RFC 2217.

namespace {

using C = TelnetCodec;

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

std::string Decode(TelnetCodec &codec, std::string wire)
{
    const int n = codec.Decode(wire.data(), static_cast<int>(wire.size()));
    return wire.substr(0, static_cast<std::size_t>(n));
}

TEST(TelnetCodecTest, DataByte255IsDoubledOnTheWayOutAndUndoubledOnTheWayIn)
{
    const std::string data = Bytes({':', 0xFF, 'A', 0xFF, 0xFF, '\r', '\n'});
    const std::string wire = C::Escape(data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(wire, Bytes({':', 0xFF, 0xFF, 'A', 0xFF, 0xFF, 0xFF, 0xFF, '\r', '\n'}));
    TelnetCodec codec;
    EXPECT_EQ(Decode(codec, wire), data);
}

TEST(TelnetCodecTest, ACommandSplitAcrossReadsIsStillTakenOut)
{
    TelnetCodec codec;
    codec.Start();
    // IAC DO COM-PORT-OPTION, broken after IAC; the data around it stays.
    EXPECT_EQ(Decode(codec, Bytes({':', '0', 0xFF})), ":0");
    EXPECT_EQ(Decode(codec, Bytes({C::kDo, 44, '1', 0xFF})), "1");
    EXPECT_EQ(Decode(codec, Bytes({0xFF, '\n'})), Bytes({0xFF, '\n'}));
    EXPECT_TRUE(codec.ComPortAgreed());
}

TEST(TelnetCodecTest, NegotiationIsAnsweredOnceAndUnknownOptionsAreRefused)
{
    TelnetCodec codec;
    EXPECT_EQ(codec.Start(), Bytes({0xFF, C::kWill, 44, 0xFF, C::kWill, 0, 0xFF, C::kDo, 0}));
    struct Case
    {
        std::string heard;
        std::string answer;
    };
    const Case cases[] = {
        {Bytes({0xFF, C::kDo, 44}), ""},                        // our offer taken: no answer
        {Bytes({0xFF, C::kDo, 1}), Bytes({0xFF, C::kWont, 1})}, // echo: not ours
        {Bytes({0xFF, C::kWill, 1}), Bytes({0xFF, C::kDont, 1})},
        {Bytes({0xFF, C::kWill, 3}), Bytes({0xFF, C::kDo, 3})}, // go-ahead suppressed: fine
        {Bytes({0xFF, C::kWill, 3}), ""},                       // already on: no loop
        {Bytes({0xFF, C::kWill, 0}), ""},                       // our request granted
        {Bytes({0xFF, C::kWont, 3}), Bytes({0xFF, C::kDont, 3})},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Decode(codec, c.heard), "");
        EXPECT_EQ(codec.TakePending(), c.answer);
    }
    EXPECT_TRUE(codec.ComPortAgreed());
    EXPECT_FALSE(codec.ComPortRefused());
}

TEST(TelnetCodecTest, AServerThatRefusesTheOptionIsNoted)
{
    TelnetCodec codec;
    codec.Start();
    Decode(codec, Bytes({0xFF, C::kDont, 44}));
    EXPECT_TRUE(codec.ComPortRefused());
    EXPECT_FALSE(codec.ComPortAgreed());
}

TEST(TelnetCodecTest, ComPortCommandsAndTheServersAnswers)
{
    // SET-BAUDRATE 38400 = 0x00009600, four bytes in network order.
    EXPECT_EQ(C::ComPortCommand(C::kSetBaudRate, Bytes({0, 0, 0x96, 0})),
              Bytes({0xFF, C::kSb, 44, 1, 0, 0, 0x96, 0, 0xFF, C::kSe}));
    // A value byte 255 in a subnegotiation is doubled too.
    EXPECT_EQ(C::ComPortCommand(C::kSetBaudRate, Bytes({0, 0, 0, 0xFF})),
              Bytes({0xFF, C::kSb, 44, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, C::kSe}));
    TelnetCodec codec;
    const std::string answers
        = Bytes({0xFF, C::kSb, 44,     101,  0,      0,    0x25,   0x80, 0xFF,   C::kSe, // 9600
                 0xFF, C::kSb, 44,     102,  8,      0xFF, C::kSe, 'x', // data in between
                 0xFF, C::kSb, 44,     103,  3,      0xFF, C::kSe, 0xFF, C::kSb, 44,     104,
                 2,    0xFF,   C::kSe, 0xFF, C::kSb, 44,   112,    1,    0xFF,   C::kSe});
    EXPECT_EQ(Decode(codec, answers), "x");
    EXPECT_EQ(codec.Settings().baudRate, 9600);
    EXPECT_EQ(codec.Settings().dataSize, 8);
    EXPECT_EQ(codec.Settings().parity, 3);
    EXPECT_EQ(codec.Settings().stopSize, 2);
    EXPECT_EQ(codec.SettingsAnswers(), 4);
    EXPECT_EQ(codec.PurgeAnswers(), 1);
}

TEST(TelnetCodecTest, AnAnswerIsReadOnlyAtTheLengthItsOptionDefines)
{
    // IAC SB COM-PORT-OPTION code value IAC SE, the value as given.
    const auto answer = [](int code, const std::string &value) {
        return Bytes({0xFF, C::kSb, 44, code}) + value + Bytes({0xFF, C::kSe});
    };
    struct Case
    {
        const char *name;
        std::string wire;
        bool good;
    };
    const Case cases[] = {
        {"speed of four bytes", answer(101, Bytes({0, 0, 0x96, 0})), true},
        {"speed of three bytes", answer(101, Bytes({0, 0x96, 0})), false},
        {"speed of five bytes", answer(101, Bytes({0, 0, 0, 0x96, 0})), false},
        // Far longer than any answer, and more than a 64-bit number holds.
        {"speed of 70 bytes", answer(101, std::string(70, '\x7f')), false},
        {"data size of two bytes", answer(102, Bytes({0, 8})), false},
        {"parity of no byte", answer(103, ""), false},
        {"stop size of one byte", answer(104, Bytes({1})), true},
        {"purge of two bytes", answer(112, Bytes({1, 1})), false},
        // A doubled IAC is one value byte: a speed with a byte 255 in it is four bytes long.
        {"speed with an escaped 255", answer(101, Bytes({0, 0, 0xFF, 0xFF, 0})), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TelnetCodec codec;
        EXPECT_EQ(Decode(codec, c.wire + "ok"), "ok") << "the data after it is data again";
        EXPECT_EQ(codec.BadAnswers(), c.good ? 0 : 1);
        EXPECT_EQ(codec.SettingsAnswers() + codec.PurgeAnswers(), c.good ? 1 : 0);
        if (!c.good) {
            EXPECT_EQ(codec.Settings().baudRate, -1) << "nothing of a bad answer is kept";
        }
    }
    TelnetCodec codec;
    Decode(codec, answer(101, Bytes({0, 0, 0xFF, 0xFF, 0})));
    EXPECT_EQ(codec.Settings().baudRate, 0xFF00);
}

TEST(TelnetCodecTest, ASubnegotiationNeverClosedSwallowsWhatFollowsUntilItCloses)
{
    TelnetCodec codec;
    // Opened and never closed: everything after it belongs to it, however much comes.
    EXPECT_EQ(Decode(codec, Bytes({'a', 0xFF, C::kSb, 44, 107})), "a");
    const std::string flood(1 << 20, 'x');
    EXPECT_EQ(Decode(codec, flood), "");
    // A server that closes it at last is understood again; what it held is no answer.
    EXPECT_EQ(Decode(codec, Bytes({0xFF, C::kSe, 'b'})), "b");
    EXPECT_EQ(codec.BadAnswers(), 0) << "a modem state notice, nothing we read";
    Decode(codec,
           Bytes({0xFF, C::kSb, 44, 101}) + std::string(1 << 20, '\x01') + Bytes({0xFF, C::kSe}));
    EXPECT_EQ(codec.BadAnswers(), 1) << "a speed answer a megabyte long";
    EXPECT_EQ(codec.Settings().baudRate, -1);
}

TEST(TelnetCodecTest, OutsideBinaryModeCrNulIsACr)
{
    TelnetCodec codec;
    EXPECT_EQ(Decode(codec, Bytes({'a', '\r', 0, 'b'})), "a\rb");
    Decode(codec, Bytes({0xFF, C::kWill, 0}));
    EXPECT_EQ(Decode(codec, Bytes({'\r', 0})), Bytes({'\r', 0})) << "binary: every byte is data";
}

} // namespace
