/*
 * Checks the two conversions a Modbus TCP link needs: cutting a byte stream into frames and
 * building them, and turning a Modbus ASCII frame into a unit id and PDU and back. Streams are fed
 * to MbapDecoder in pieces, as reads would bring them, and Next is called until it has no further
 * frame. The cases are tables of hex text, turned into bytes by one helper and back into text by
 * another, so a failure shows readable frames. The length limits are tested from both sides, since
 * a decoder that accepts a wrong length loses its place in the stream.
 */
#include "comm/port/MbapFrame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

// Frames written out by hand from the Modbus TCP header's layout, not produced by this code.

namespace {

// "00 01 ff" -> {0x00, 0x01, 0xff}.
std::vector<std::uint8_t> Bytes(const std::string &hex)
{
    std::vector<std::uint8_t> bytes;
    // Steps by three, two digits and the space between, so the text needs exactly one separator
    // between pairs. An empty text gives no bytes.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 3)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

struct DecodeCase
{
    const char *name;
    // The stream as the reads brought it.
    std::vector<std::string> pieces;
    // The frames it holds, each as "tid unit: pdu".
    std::vector<std::string> frames;
    // Whether the stream ends refused; frames completed before the bad header still count.
    bool bad;
    // Bytes still waiting in the decoder after the last piece; a refused stream leaves 0.
    std::size_t pending;
};

std::string Describe(const MbapFrame &frame)
{
    // Room for "0001 01:", eight characters and the terminator.
    char head[16];
    std::snprintf(head, sizeof head, "%04X %02X:", frame.transactionId, frame.unit);
    std::string text = head;
    for (const std::uint8_t byte : frame.pdu) {
        char pair[4];
        std::snprintf(pair, sizeof pair, " %02X", byte);
        text += pair;
    }
    return text;
}

// The length field counts the unit id and the PDU: 00 06 is the unit 01 and five PDU bytes. In
// kReply 00 05 is the unit 07 and four.
const std::string kRead = "00 01 00 00 00 06 01 03 00 92 00 01";
const std::string kReply = "12 34 00 00 00 05 07 03 02 01 2C";

// GoogleTest finds this by overload and names the case with it in messages, in place of a dump of
// the struct.
void PrintTo(const DecodeCase &c, std::ostream *out)
{
    *out << c.name;
}

class MbapDecodeTest : public testing::TestWithParam<DecodeCase>
{};

// Each piece is fed and then drained, so one piece may give no frame, one or several. The last
// answer from Next tells whether the stream ended short or bad.
TEST_P(MbapDecodeTest, YieldsTheWholeFramesOfTheStream)
{
    const DecodeCase &c = GetParam();
    MbapDecoder decoder;
    std::vector<std::string> frames;
    MbapDecoder::Result result = MbapDecoder::Result::NeedMore;
    for (const std::string &piece : c.pieces) {
        const std::vector<std::uint8_t> bytes = Bytes(piece);
        decoder.Feed(bytes.data(), bytes.size());
        MbapFrame frame;
        while ((result = decoder.Next(frame)) == MbapDecoder::Result::Frame)
            frames.push_back(Describe(frame));
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(result == MbapDecoder::Result::Bad, c.bad);
    EXPECT_EQ(decoder.IsBad(), c.bad);
    EXPECT_EQ(decoder.Pending(), c.pending);
}

// The largest length allowed, 00 FE or 254: the unit 02, then a PDU of the byte 10 and 252 times
// AA, 253 bytes in all.
std::string Longest()
{
    std::string text = "00 09 00 00 00 FE 02 10";
    for (int i = 0; i < 252; ++i)
        text += " AA";
    return text;
}

// A short header or PDU waits with its bytes pending, 5 and 9 here. A length of 255 is over the
// limit, while 0 and 1 leave no room for a PDU. LengthZero is refused on six bytes, before a unit
// id has come. GoodThenBad feeds a good frame after the bad header and must not get it.
INSTANTIATE_TEST_SUITE_P(
    Streams, MbapDecodeTest,
    testing::Values(DecodeCase{"Good", {kRead}, {"0001 01: 03 00 92 00 01"}, false, 0},
                    DecodeCase{"Reply", {kReply}, {"1234 07: 03 02 01 2C"}, false, 0},
                    DecodeCase{"HeaderNotWhole", {"00 01 00 00 00"}, {}, false, 5},
                    DecodeCase{"PduNotWhole", {"00 01 00 00 00 06 01 03 00"}, {}, false, 9},
                    DecodeCase{"LengthTooLong", {"00 01 00 00 00 FF 01 03"}, {}, true, 0},
                    DecodeCase{"LengthOfTheUnitAlone", {"00 01 00 00 00 01 01"}, {}, true, 0},
                    DecodeCase{"LengthZero", {"00 01 00 00 00 00"}, {}, true, 0},
                    DecodeCase{
                        "ProtocolIdNotZero", {"00 01 00 01 00 06 01 03 00 92 00 01"}, {}, true, 0},
                    DecodeCase{"SplitAcrossReads",
                               {"00", "01 00 00", "00", "06 01 03", "00 92 00", "01"},
                               {"0001 01: 03 00 92 00 01"},
                               false,
                               0},
                    DecodeCase{"TwoInOneRead",
                               {kRead + " " + kReply},
                               {"0001 01: 03 00 92 00 01", "1234 07: 03 02 01 2C"},
                               false,
                               0},
                    DecodeCase{"OneAndABit",
                               {kRead + " 12 34 00", "00 00 05 07 03 02 01 2C"},
                               {"0001 01: 03 00 92 00 01", "1234 07: 03 02 01 2C"},
                               false,
                               0},
                    DecodeCase{"GoodThenBad",
                               {kRead + " 00 02 FF FF 00 06", kReply},
                               {"0001 01: 03 00 92 00 01"},
                               true,
                               0}),
    [](const testing::TestParamInfo<DecodeCase> &info) { return std::string(info.param.name); });

TEST(MbapFrameTest, TheLongestLengthGivesTheLongestPdu)
{
    const std::vector<std::uint8_t> bytes = Bytes(Longest());
    MbapDecoder decoder;
    decoder.Feed(bytes.data(), bytes.size());
    MbapFrame frame;
    ASSERT_EQ(decoder.Next(frame), MbapDecoder::Result::Frame);
    EXPECT_EQ(frame.pdu.size(), 253u);
    EXPECT_EQ(frame.pdu.back(), 0xAA);
}

// A PDU has 1 to 253 bytes. The longest gives 7 + 253 = 260 bytes, and a PDU outside the limits
// gives an empty result instead of a frame.
TEST(MbapFrameTest, EncodesTheHeaderBeforeThePdu)
{
    EXPECT_EQ(EncodeMbap(0x0001, 1, Bytes("03 00 92 00 01")), Bytes(kRead));
    EXPECT_EQ(EncodeMbap(0x1234, 7, Bytes("03 02 01 2C")), Bytes(kReply));
    EXPECT_TRUE(EncodeMbap(1, 1, {}).empty());
    EXPECT_EQ(EncodeMbap(1, 1, std::vector<std::uint8_t>(253, 0)).size(), 260u);
    EXPECT_TRUE(EncodeMbap(1, 1, std::vector<std::uint8_t>(254, 0)).empty());
}

// Once the protocol id is wrong, the start of the next frame can't be known, so even a good frame
// is refused until Reset.
TEST(MbapFrameTest, AfterABadHeaderTheStreamStaysBad)
{
    MbapDecoder decoder;
    const std::vector<std::uint8_t> bad = Bytes("00 01 00 07 00 06");
    const std::vector<std::uint8_t> good = Bytes(kRead);
    decoder.Feed(bad.data(), bad.size());
    MbapFrame frame;
    EXPECT_EQ(decoder.Next(frame), MbapDecoder::Result::Bad);
    decoder.Feed(good.data(), good.size());
    EXPECT_EQ(decoder.Next(frame), MbapDecoder::Result::Bad);
    decoder.Reset();
    decoder.Feed(good.data(), good.size());
    EXPECT_EQ(decoder.Next(frame), MbapDecoder::Result::Frame);
}

// An ASCII frame and what it should come apart into. For a refused frame unit and pdu are not
// compared, so those cases leave them 0 and empty.
struct AsciiCase
{
    const char *name;
    std::string ascii;
    bool good;
    int unit;
    std::string pdu;
};

void PrintTo(const AsciiCase &c, std::ostream *out)
{
    *out << c.name;
}

class MbapAsciiTest : public testing::TestWithParam<AsciiCase>
{};

TEST_P(MbapAsciiTest, TakesApartOnlyWholeGoodFrames)
{
    const AsciiCase &c = GetParam();
    std::uint8_t unit = 0;
    std::vector<std::uint8_t> pdu;
    // An assertion, not an expectation, because the checks below mean nothing when the verdict is
    // wrong.
    ASSERT_EQ(UnitPduFromAscii(c.ascii.data(), static_cast<int>(c.ascii.size()), &unit, &pdu),
              c.good);
    if (!c.good)
        return;
    EXPECT_EQ(unit, c.unit);
    EXPECT_EQ(pdu, Bytes(c.pdu));
    // And back: the same frame, LRC and all.
    EXPECT_EQ(AsciiFromUnitPdu(unit, pdu), c.ascii);
}

// The LRC is the two's complement of the byte sum: 01 + 03 + 00 + 92 + 00 + 01 = 97, giving 69.
// StationAlone and LowerCase carry a correct LRC, so they are refused for the missing function
// code and the lower-case digits alone.
INSTANTIATE_TEST_SUITE_P(
    Frames, MbapAsciiTest,
    testing::Values(AsciiCase{"Read", ":01030092000169\r\n", true, 1, "03 00 92 00 01"},
                    AsciiCase{"Exception", ":0183027A\r\n", true, 1, "83 02"},
                    AsciiCase{"StationAndFunction", ":0103FC\r\n", true, 1, "03"},
                    AsciiCase{"StationAlone", ":01FF\r\n", false, 0, ""},
                    AsciiCase{"WrongLrc", ":01030092000168\r\n", false, 0, ""},
                    AsciiCase{"LowerCase", ":fe0300f2000904\r\n", false, 0, ""},
                    AsciiCase{"NoCrLf", ":01030092000169", false, 0, ""},
                    AsciiCase{"OddPairs", ":0103009200016\r\n", false, 0, ""},
                    AsciiCase{"NoColon", "01030092000169\r\n", false, 0, ""},
                    AsciiCase{"Empty", "", false, 0, ""}),
    [](const testing::TestParamInfo<AsciiCase> &info) { return std::string(info.param.name); });

// The ASCII side keeps the same PDU limit as the TCP header: 253 bytes are taken, 254 refused.
TEST(MbapFrameTest, AsciiFramesHoldAtMostTheLongestPdu)
{
    std::uint8_t unit = 0;
    std::vector<std::uint8_t> pdu;
    const std::string longest = AsciiFromUnitPdu(1, std::vector<std::uint8_t>(253, 0x10));
    EXPECT_TRUE(UnitPduFromAscii(longest.data(), static_cast<int>(longest.size()), &unit, &pdu));
    EXPECT_EQ(pdu.size(), 253u);
    const std::string tooLong = AsciiFromUnitPdu(1, std::vector<std::uint8_t>(254, 0x10));
    EXPECT_FALSE(UnitPduFromAscii(tooLong.data(), static_cast<int>(tooLong.size()), &unit, &pdu));
}

} // namespace
