/*
 * Builds CommEvent values from literal frames and checks the Chinese text EventMeaning gives for
 * them, along with the helpers that print a frame and name a bad frame's defect. The last test
 * turns an event into a log entry and checks its columns and its padded line. The tests share no
 * state. The request goes into each event because the reply to a read does not say which registers
 * its values belong to.
 */
#include "comm/log/TrafficMeaning.h"
#include "comm/log/CommLogEntry.h"

#include <gtest/gtest.h>

#include <cerrno>

// The frames are written out by hand, their LRCs worked out apart from the program, so the
// texts are checked against what a drive really sends.

namespace {

// One event and its expected text. The request is the frame sent and bytes what came back, empty
// where nothing did or where the event is the sending itself.
struct MeaningCase
{
    const char *what;
    CommEventKind kind;
    const char *request;
    const char *bytes;
    const char *meaning;
};

// Values are scaled by register: 1388H is 5000 and reads 50.00 for F07, while 0032H is 50 and
// reads 5.0 for C12. The outputs reply carries nine registers but the text takes the first five,
// down to 0019H, 25, as 2.5 A. In the last row the reply holds one register where two were asked
// for, so the names stand without a value.
const MeaningCase kCases[] = {
    {"read request", CommEventKind::Request, ":010300080001F3\r\n", "", "读 F07 频率上限 (Hz)"},
    {"read reply", CommEventKind::Reply, ":010300080001F3\r\n", ":01030213885F\r\n",
     "读 F07 频率上限 (Hz) = 50.00"},
    {"write request", CommEventKind::Request, ":0110007000010200324A\r\n", "", "写 C12 = 5.0"},
    // 01+10+00+08+00+02+04+13+88+01+F4 = 1AF, LRC 51: F07 = 50.00 and F08 = 5.00 in one.
    {"block write request", CommEventKind::Request, ":01100008000204138801F451\r\n", "",
     "写 F07 = 50.00, F08 = 5.00"},
    {"write reply", CommEventKind::Reply, ":0110007000010200324A\r\n", ":0110007000017E\r\n",
     "写 C12 = 5.0 完成"},
    {"exception", CommEventKind::Exception, ":010300080001F3\r\n", ":0183522A\r\n",
     "异常 52: 地址错误!"},
    {"exception outside the table", CommEventKind::Exception, ":010300080001F3\r\n",
     ":0183027A\r\n", "异常 02"},
    {"time-out", CommEventKind::Timeout, ":010300080001F3\r\n", "", "超时: 无应答"},
    {"time-out with noise", CommEventKind::Timeout, ":010300080001F3\r\n", "\xFF\xFF",
     "超时: 无有效应答 (2 字节)"},
    {"bad LRC", CommEventKind::BadFrame, ":010300080001F3\r\n", ":01030213885E\r\n",
     "校验错误: LRC 错误: 收到 5E, 应为 5F"},
    {"lower-case digits", CommEventKind::BadFrame, ":010300080001F3\r\n", ":0103021a885F\r\n",
     "校验错误: 含非法字符"},
    {"retry", CommEventKind::Retry, ":010300080001F3\r\n", "", "重试: 第 2 次发送"},
    {"limits block", CommEventKind::Reply, ":010300080002F2\r\n", ":0103041770000071\r\n",
     "读 F07 频率上限 (Hz) = 60.00, F08 频率下限 (Hz) = 0.00"},
    {"outputs block", CommEventKind::Reply, ":010300F2000901\r\n",
     ":01031213880FA008980C2600190000000000000000B5\r\n",
     "读 运行数据: 设置频率 50.00 Hz, 输出频率 40.00 Hz, 输出电压 220.0 V, 总线电压 311.0 V, "
     "输出电流 2.5 A"},
    {"status block", CommEventKind::Reply, ":010300EF00030A\r\n", ":0103060003000200C130\r\n",
     "读 运行状态: 运转 <<反转, 故障码 2, 端子 S1 AIN RY1"},
    {"command word", CommEventKind::Request, ":010600E6000112\r\n", "", "写 命令字 = 0001H"},
    {"frequency command", CommEventKind::Request, ":010600E7138877\r\n", "",
     "写 频率命令 = 50.00 Hz"},
    {"loopback", CommEventKind::Reply, ":01080000A5371B\r\n", ":01080000A5371B\r\n",
     "回路测试 正常"},
    {"reply of another station", CommEventKind::Reply, ":010300080001F3\r\n", ":070302138859\r\n",
     "读 F07 频率上限 (Hz) = 50.00 (站 7 应答)"},
    {"reply too short for its registers", CommEventKind::Reply, ":010300080002F2\r\n",
     ":01030213885F\r\n", "读 F07 频率上限 (Hz), F08 频率下限 (Hz)"},
};

TEST(TrafficMeaning, SaysWhatTheFramesMean)
{
    for (const MeaningCase &c : kCases) {
        CommEvent event;
        event.kind = c.kind;
        event.request = c.request;
        event.bytes = c.bytes;
        // Set for every row, though only the retry text shows it.
        event.attempt = 2;
        EXPECT_EQ(EventMeaning(event), c.meaning) << c.what;
    }
}

// The text joins the device, an explanation and, in brackets, the errno name with its message. The
// request is filled in but plays no part in it.
TEST(TrafficMeaning, PortErrorNamesTheDevice)
{
    CommEvent event;
    event.kind = CommEventKind::PortError;
    event.request = ":010300080001F3\r\n";
    event.device = "/dev/ttyUSB0";
    event.error = EIO;
    EXPECT_EQ(EventMeaning(event), "端口错误: /dev/ttyUSB0: 端口读写出错, 适配器可能已被拔出, "
                                   "请检查适配器和电缆 [EIO: Input/output error]");
}

TEST(TrafficMeaning, FramesShowAsOneLineWithOddBytesSpelledOut)
{
    EXPECT_EQ(PrintableFrame(":01030213885F\r\n"), ":01030213885F");
    // Only the closing CR LF is dropped; one inside the bytes is spelled out, as is 0xFF, so two
    // frames run together stay visible.
    EXPECT_EQ(PrintableFrame(":0103\r\n:01\xFF\r\n"), ":0103<0D><0A>:01<FF>");
    EXPECT_EQ(PrintableFrame(""), "");
}

TEST(TrafficMeaning, DamagedFramesNeverReadBeyondTheirBytes)
{
    // Each of these, as request or as reply, must give some text and no crash under ASan.
    for (const char *frame : {"", ":", ":0", ":01", ":0103", ":0103\r\n", "0103021388", ":ZZ"}) {
        for (CommEventKind kind : {CommEventKind::Request, CommEventKind::Reply,
                                   CommEventKind::Exception, CommEventKind::BadFrame}) {
            CommEvent asRequest;
            asRequest.kind = kind;
            asRequest.request = frame;
            asRequest.bytes = ":01030213885F\r\n";
            EventMeaning(asRequest);
            CommEvent asReply;
            asReply.kind = kind;
            // This request asks for nine registers, so reading values by its count alone would run
            // past each of the short replies.
            asReply.request = ":010300F2000901\r\n";
            asReply.bytes = frame;
            EventMeaning(asReply);
        }
    }
    EXPECT_EQ(BadFrameReason(":01"), "帧太短");
}

TEST(CommLogEntry, ColumnsComeFromTheFrameThatArrived)
{
    const auto origin = CommEvent::Clock::now();
    CommEvent event;
    event.kind = CommEventKind::Exception;
    // 12345 microseconds are 12.3 ms in the one-decimal column.
    event.time = origin + std::chrono::microseconds(12345);
    event.request = ":010300080001F3\r\n";
    event.bytes = ":0183522A\r\n";
    const CommLogEntry entry = EntryOf(event, origin);
    // The function column is the reply's 83, not the 03 that was asked.
    EXPECT_EQ(EntryFields(entry), (std::vector<std::string>{"12.3", "接收", "001", "83",
                                                            ":0183522A", "异常 52: 地址错误!"}));
    EXPECT_EQ(entry.asked, 1);

    // With no bytes received, station and function come from the request, and direction and frame
    // stay blank.
    event.kind = CommEventKind::Timeout;
    event.bytes.clear();
    EXPECT_EQ(EntryFields(EntryOf(event, origin)),
              (std::vector<std::string>{"12.3", "", "001", "03", "", "超时: 无应答"}));
    // The blank frame column still takes up its width, hence the 29 spaces before the meaning.
    EXPECT_EQ(LogLine(EntryOf(event, origin)),
              "      12.3 ms        001  03" + std::string(29, ' ') + "超时: 无应答");
}

} // namespace
