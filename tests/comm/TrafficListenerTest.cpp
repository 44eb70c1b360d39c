/*
 * Passes timed chunks of raw bytes to a fresh TrafficListener for each row and compares the lines
 * it decodes with those the row lists. Each chunk goes through Feed and Expire, then Finish runs
 * where the row asks for it, and Take hands over the records for Shown and Matches. Time is only
 * arithmetic on one start instant, so a 1500 ms silence costs no waiting. The frame constants must
 * stay above kCases, which copies them when it is initialised.
 */
#include "comm/log/TrafficListener.h"
#include "comm/protocol/Framing.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// The listener's decoding of a byte stream, a case a row: requests paired with their replies
// into a line a register, the frames that pair with nothing, and noise and broken frames that
// never cost the good frame after them.

namespace {

using Clock = TrafficListener::Clock;

// ":", the bytes as hex pairs, the LRC and CR LF.
std::string Frame(std::initializer_list<unsigned> bytes)
{
    std::string frame = ":";
    for (const unsigned byte : bytes)
        AppendHexByte(frame, byte);
    FinishFrame(frame);
    return frame;
}

// A line as the case expects it: station, direction, register, code and value. A value that
// ends in "..." is compared up to there.
std::string Shown(const HeardLine &line)
{
    // Empty fields keep their separators, so a status register without a code shows two spaces,
    // and a loopback, with neither register nor code, shows three.
    return (line.station < 0 ? std::string("-") : std::to_string(line.station)) + " "
           + HeardKindText(line.kind) + " " + line.words.reg + " " + line.words.code + " "
           + line.words.value;
}

bool Matches(const std::string &expected, const std::string &shown)
{
    // The three dots are cut off and the rest is a prefix, so a value of just "..." accepts any
    // text there.
    if (expected.ends_with("..."))
        return shown.starts_with(expected.substr(0, expected.size() - 3));
    return shown == expected;
}

struct Chunk
{
    std::string bytes;
    int atMs = 0; // after the start of listening
};

struct Case
{
    const char *what;
    std::vector<Chunk> chunks;
    std::vector<std::string> lines;
    bool finish = true; // the listening ends after the last chunk
};

// Register 0008H and count 2 ask for F07 and F08. The reply's 1388H is 5000, shown as 50.00, and
// 0064H is 100, shown as 1.00.
const std::string kReadF07 = Frame({2, 0x03, 0x00, 0x08, 0x00, 0x02});
const std::string kReadF07Reply = Frame({2, 0x03, 0x04, 0x13, 0x88, 0x00, 0x64});
const std::string kReadStatus = Frame({1, 0x03, 0x00, 0xEF, 0x00, 0x03});
const std::string kReadStatusReply = Frame({1, 0x03, 0x06, 0x00, 0x03, 0x00, 0x07, 0x00, 0x41});
const std::string kWriteF01 = Frame({1, 0x10, 0x00, 0x01, 0x00, 0x02, 0x04, 0, 50, 0, 75});
const std::string kWriteF01Reply = Frame({1, 0x10, 0x00, 0x01, 0x00, 0x02});

std::string BadLrc(std::string frame)
{
    // The third character from the end is the last LRC digit, before CR LF. It is swapped for
    // another valid digit, so only the checksum is wrong.
    frame[frame.size() - 3] = frame[frame.size() - 3] == '0' ? '1' : '0';
    return frame;
}

// The cuts count the colon: substr(0, 13) keeps it and twelve digits, six whole bytes. The two
// split-frame rows differ in the gap: after 40 ms the halves join, after 1500 ms the first is
// reported as incomplete and the second, having no colon, as noise.
const Case kCases[] = {
    {"a block read, its values a line each",
     {{kReadF07 + kReadF07Reply}},
     {"2 读 0008H F07 50.00", "2 读 0009H F08 1.00"}},
    {"the monitor's status block in words",
     {{kReadStatus}, {kReadStatusReply, 30}},
     {"1 读 00EFH  运转 <<反转", "1 读 00F0H  7", "1 读 00F1H  S1 AIN"}},
    {"a block write, the values from the request",
     {{kWriteF01 + kWriteF01Reply}},
     {"1 写 0001H F01 5.0", "1 写 0002H F02 7.5"}},
    {"a single write confirmed by its echo",
     {{Frame({3, 0x06, 0x00, 0xE7, 0x13, 0x88}) + Frame({3, 0x06, 0x00, 0xE7, 0x13, 0x88})}},
     {"3 写 00E7H  50.00 Hz"}},
    {"a loopback",
     {{Frame({4, 0x08, 0, 0, 0x12, 0x34}) + Frame({4, 0x08, 0, 0, 0x12, 0x34})}},
     {"4 回路测试   正常"}},
    {"an exception reply", {{kReadF07 + Frame({2, 0x83, 0x52})}}, {"2 异常 0008H F07 异常 52..."}},
    {"a request nobody answered, then the next one answered",
     {{kReadStatus + kReadF07 + kReadF07Reply}},
     {"1 无应答 00EFH  读 运行状态", "2 读 0008H F07 50.00", "2 读 0009H F08 1.00"}},
    {"a request left unanswered for longer than a drive takes",
     {{kReadStatus}, {"", 1500}},
     {"1 无应答 00EFH  读 运行状态"},
     false},
    {"a reply heard without its request",
     {{kReadF07Reply + kReadStatus + kReadStatusReply}},
     {"2 无请求   :0203041388...", "1 读 00EFH  运转 <<反转", "1 读 00F0H  7",
      "1 读 00F1H  S1 AIN"}},
    {"another station's reply does not answer the request",
     {{kReadF07 + Frame({5, 0x03, 0x04, 0, 1, 0, 2}) + kReadF07Reply}},
     {"5 无请求   ...", "2 读 0008H F07 50.00", "2 读 0009H F08 1.00"}},
    {"noise before a request",
     {{"\x01zz" + kReadF07 + kReadF07Reply}},
     {"- 坏帧   非帧字节: <01>zz", "2 读 0008H F07 50.00", "2 读 0009H F08 1.00"}},
    {"a frame cut off by the next one's colon",
     {{kWriteF01.substr(0, 13) + kReadF07 + kReadF07Reply}},
     {"1 坏帧   帧不完整: :011000010002", "2 读 0008H F07 50.00", "2 读 0009H F08 1.00"}},
    {"a reply with a wrong LRC, then the next exchange",
     {{kReadF07 + BadLrc(kReadF07Reply) + kReadStatus + kReadStatusReply}},
     {"2 坏帧   校验错误: LRC 错误...", "2 无应答 0008H F07 读 F07...", "1 读 00EFH  运转 <<反转",
      "1 读 00F0H  7", "1 读 00F1H  S1 AIN"}},
    {"a frame in two reads is one frame",
     {{kReadF07 + kReadF07Reply.substr(0, 9), 0}, {kReadF07Reply.substr(9), 40}},
     {"2 读 0008H F07 50.00", "2 读 0009H F08 1.00"}},
    {"a frame whose rest came after a long pause",
     {{kReadF07.substr(0, 7), 0}, {kReadF07.substr(7) + kReadStatus + kReadStatusReply, 1500}},
     {"2 坏帧   帧不完整: :020300", "- 坏帧   非帧字节: 080002...", "1 读 00EFH  运转 <<反转",
      "1 读 00F0H  7", "1 读 00F1H  S1 AIN"}},
    {"a frame still open when the listening ends",
     {{kReadF07.substr(0, 9)}},
     {"2 坏帧   帧不完整: :02030008"}},
};

TEST(TrafficListener, DecodesEachCase)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        TrafficListener listener;
        const Clock::time_point start = Clock::now();
        std::vector<std::string> shown;
        Clock::time_point last = start;
        for (const Chunk &chunk : c.chunks) {
            last = start + std::chrono::milliseconds(chunk.atMs);
            // Feed gets the chunk before Expire gets the same instant. In the long-pause row Feed
            // must therefore notice the gap itself, as no Expire ran in between.
            listener.Feed(chunk.bytes, last);
            listener.Expire(last);
        }
        // No time passes here, so what Finish reports is due to the end of listening. The row with
        // the overdue request skips it, to show that the line comes without it.
        if (c.finish)
            listener.Finish(last);
        for (const HeardRecord &record : listener.Take()) {
            EXPECT_FALSE(record.frames.empty());
            for (const HeardLine &line : record.lines)
                shown.push_back(Shown(line));
        }
        // The loop below indexes both lists, so their sizes must agree first; a mismatch ends the
        // test and the rows after it do not run.
        ASSERT_EQ(shown.size(), c.lines.size()) << testing::PrintToString(shown);
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(Matches(c.lines[i], shown[i])) << c.lines[i] << "\n" << shown[i];
    }
}

} // namespace
