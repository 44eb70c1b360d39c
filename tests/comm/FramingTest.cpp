#include "comm/protocol/Framing.h"
#include "comm/protocol/DriveProtocol.h"

#include <gtest/gtest.h>

#include <string>

// Vectors worked out by hand from the protocol's definition (byte sum, two's complement), not
// produced by this code.

namespace {

std::string Frame(const CDriveProtocol::FrameBuffer &buffer, int length)
{
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

TEST(FramingTest, BuildersGiveTheDocumentedFrames)
{
    CDriveProtocol::FrameBuffer buffer{};
    EXPECT_EQ(Frame(buffer, CDriveProtocol::BuildLoopback(buffer, 1)), ":01080000A5371B\r\n");
    EXPECT_EQ(Frame(buffer, CDriveProtocol::BuildReadParameter(buffer, 1, 16)),
              ":01030092000169\r\n");
    // C01 = 300 at station 5: function 10, one register of two bytes.
    EXPECT_EQ(Frame(buffer, CDriveProtocol::BuildWriteParameter(buffer, 5, 101, 300)),
              ":05100065000102012C56\r\n");
    // 01+03+00+2C+00+01 = 31, LRC CF: the software version register.
    EXPECT_EQ(Frame(buffer, CDriveProtocol::BuildReadRegisters(buffer, 1, 0x002C, 1)),
              ":0103002C0001CF\r\n");
    // FE+03+00+F2+00+09 = 1FC, LRC 04: the monitor block at the highest station.
    EXPECT_EQ(Frame(buffer, CDriveProtocol::BuildReadRegisters(buffer, 254, 0x00F2, 9)),
              ":FE0300F2000904\r\n");
    // 01+06+00+E6+00+01 = EE, LRC 12: the command word.
    EXPECT_EQ(Frame(buffer, CDriveProtocol::BuildWriteRegister(buffer, 1, 0x00E6, 0x0001)),
              ":010600E6000112\r\n");
    EXPECT_EQ(buffer[17], '\0');
    // 02+10+00+10+00+03+06+00+01+00+02+00+03 = 31, LRC CF: three registers of two bytes each.
    const std::uint16_t three[] = {1, 2, 3};
    EXPECT_EQ(Frame(buffer, CDriveProtocol::BuildWriteRegisters(buffer, 2, 0x0010, 3, three)),
              ":02100010000306000100020003CF\r\n");
    // The longest block write fills the buffer but for its NUL.
    const std::uint16_t longest[CDriveProtocol::kMaxBlock] = {};
    EXPECT_EQ(CDriveProtocol::BuildWriteRegisters(buffer, 1, 0, CDriveProtocol::kMaxBlock, longest),
              CDriveProtocol::kBufferSize - 1);
    EXPECT_EQ(buffer[CDriveProtocol::kBufferSize - 1], '\0');
}

TEST(FramingTest, LrcIsTheTwosComplementOfTheByteSum)
{
    // 01 08 00 00 A5 37 sum to E5; the frame shows the low byte of 10000 - E5.
    EXPECT_EQ(ComputeLrc(":01080000A5371B\r\n", 17), 0xFF1B);
    // Characters that are no upper-case digit count as 0.
    EXPECT_EQ(ComputeLrc(":0108zzzzA5371B\r\n", 17), 0xFF1B);
    EXPECT_EQ(ComputeLrc(":01080000a5371B\r\n", 17), 0x10000 - 0x01 - 0x08 - 0x05 - 0x37);
}

struct ReplyCase
{
    const char *name;
    std::string reply;
    TransactResult expected;
};

class CheckReplyTest : public testing::TestWithParam<ReplyCase>
{};

TEST_P(CheckReplyTest, GivesTheResult)
{
    const ReplyCase &c = GetParam();
    EXPECT_EQ(CheckReply(c.reply.data(), static_cast<int>(c.reply.size())), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, CheckReplyTest,
    testing::Values(
        ReplyCase{"Loopback", ":01080000A5371B\r\n", ReplyOk},
        // 01+03+02+00+AB = B1, LRC 4F.
        ReplyCase{"ReadReply", ":01030200AB4F\r\n", ReplyOk},
        ReplyCase{"LowerCaseDigits", ":01030200ab4F\r\n", BadFrame},
        ReplyCase{"LowerCaseLrc", ":01030200AB4f\r\n", BadFrame},
        ReplyCase{"WrongLrc", ":01030200AB50\r\n", BadFrame},
        ReplyCase{"DigitNotHex", ":01030200AG4F\r\n", BadFrame},
        // The station is not compared: 02+03+02+00+05 = 0C, LRC F4.
        ReplyCase{"OtherStation", ":0203020005F4\r\n", ReplyOk},
        ReplyCase{"ExceptionAddress", ":0183522A\r\n", ReplyException},
        // 01+83+02 = 86, LRC 7A.
        ReplyCase{"ExceptionCode02", ":0183027A\r\n", ReplyException},
        // 01+90+54 = E5, LRC 1B: an exception to a parameter write.
        ReplyCase{"ExceptionToWrite", ":0190541B\r\n", ReplyException},
        ReplyCase{"ColonOnly", ":", BadFrame}, ReplyCase{"OneDigit", ":0", BadFrame},
        ReplyCase{"TwoDigits", ":01", BadFrame},
        ReplyCase{"NoColon", "01080000A5371B\r\n", NoReply},
        ReplyCase{"NoiseFirst", "#:01080000A5371B\r\n", NoReply}, ReplyCase{"Nothing", "", NoReply},
        // Trailing bytes move the LRC position: the check fails, as a time-out read gives.
        ReplyCase{"Trailing", ":01030200AB4F\r\nXX", BadFrame}),
    [](const testing::TestParamInfo<ReplyCase> &info) { return info.param.name; });

TEST(FramingTest, ExceptionTextsByCode)
{
    EXPECT_EQ(ExceptionText(":0183512B\r\n"), "功能代码错误!");
    EXPECT_EQ(ExceptionText(":0183522A\r\n"), "地址错误!");
    EXPECT_EQ(ExceptionText(":01835329\r\n"), "数据量错误!");
    EXPECT_EQ(ExceptionText(":0190541B\r\n"), "数据超出范围!");
    EXPECT_EQ(ExceptionText(":0190551A\r\n"), "写模式错误!");
    EXPECT_EQ(ExceptionText(":0183027A\r\n"), "");
    EXPECT_EQ(ExceptionText(":01835626\r\n"), "");
    EXPECT_EQ(ExceptionText(":0183502C\r\n"), "");
}

TEST(FramingTest, ReplyFieldsAreReadFromTheirPositions)
{
    const char reply[] = ":0A03040102ABCDxx\r\n";
    EXPECT_EQ(ReplyRegister(reply, 0), 0x0102);
    EXPECT_EQ(ReplyRegister(reply, 1), 0xABCD);
    EXPECT_EQ(ReplyStation(reply), 10);
    EXPECT_EQ(HexDigitValue('9'), 9);
    EXPECT_EQ(HexDigitValue('F'), 15);
    EXPECT_EQ(HexDigitValue('f'), 0);
    EXPECT_EQ(HexDigitValue('G'), 0);
}

} // namespace
