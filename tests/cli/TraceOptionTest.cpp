/*
 * Runs scans through Ctl, which keeps the two output streams apart, and looks for parts of the log
 * in the error text. The cases cover a normal exchange, a station that is not there and a line
 * that echoes.
 */
#include "cli/SimCtlFixture.h"

// qx725ctl --trace: the communication log on stderr, for any drive command, wherever the
// option stands.

namespace {

class TraceOptionTest : public SimCtlFixture
{};

bool Has(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(TraceOptionTest, FramesAndTheirMeaningGoToStderrWhereverTheOptionStands)
{
    StartLine({Drive(1)});
    // Ctl puts its port option between the two strings, so --trace stands before the command,
    // right after it, and last of all.
    const char *placements[][2] = {
        {"--trace scan --stations 1", ""},
        {"scan --trace --stations 1", ""},
        {"scan --stations 1", "--trace"},
    };
    for (const auto &[before, after] : placements) {
        const CtlResult result = Ctl(before, after);
        EXPECT_EQ(result.exitCode, 0) << before << " " << after << "\n" << result.err;
        EXPECT_EQ(result.out, "station 1 model 0 QX7-M01 version 1.2\n") << "stdout stays clean";
        // The frame's last byte makes its sum zero: 01+08+00+00+A5+37 is E5, and E5+1B is 100 hex.
        // In the reply below, the register value 000C is 12, shown as version 1.2.
        EXPECT_TRUE(Has(result.err, "发送  001  08  :01080000A5371B")) << result.err;
        EXPECT_TRUE(Has(result.err, "接收  001  03  :010302000CEE")) << result.err;
        EXPECT_TRUE(Has(result.err, "读 F53 软件版本 = 1.2")) << result.err;
    }
    // Without the option stderr stays empty, so the text found above comes from --trace.
    EXPECT_EQ(Ctl("scan --stations 1").err, "");
}

TEST_F(TraceOptionTest, ShowsRetriesAndTimeOutsOfASilentStation)
{
    StartLine({Drive(1)});
    const CtlResult result = Ctl("--trace scan --stations 5");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(Has(result.err, "超时: 无应答")) << result.err;
    EXPECT_TRUE(Has(result.err, "重试: 第 3 次发送")) << result.err;
}

TEST_F(TraceOptionTest, EchoOptionLetsAnEchoingAdapterThrough)
{
    StartLine({Drive(1, {{FaultKind::Echo}})});
    // Fails with the echo left in, which shows that the success below is due to auto.
    EXPECT_EQ(Ctl("scan --stations 1 --echo off").exitCode, 1);
    const CtlResult result = Ctl("--trace scan --stations 1 --echo auto");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(Has(result.err, "已去除本地回显")) << result.err;
}

} // namespace
