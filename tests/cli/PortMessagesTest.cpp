#include "cli/SimCtlFixture.h"
#include "comm/Ser2netServer.h"
#include "support/LockHolder.h"

// What qx725ctl says when it cannot have its port: in Chinese under every locale, the system's
// own words only in the trace, and the program that holds a busy port by name and pid.

namespace {

class PortMessagesTest : public SimCtlFixture
{};

bool Has(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(PortMessagesTest, ABusyPortNamesTheProgramThatHoldsItAndWhatToDo)
{
    StartLine({Drive(1)});
    LockHolder holder(m_line->SlavePath(), "qx725-holder");
    ASSERT_TRUE(holder.Locked());
    const std::string pid = std::to_string(holder.Pid());

    const CtlResult busy = Ctl("scan --stations 1");
    EXPECT_NE(busy.exitCode, 0);
    EXPECT_TRUE(Has(busy.err, m_line->SlavePath() + ": 端口正被程序 qx725-holder (进程号 " + pid
                                  + ") 使用, 请在该程序中断开连接或退出该程序后重试"))
        << busy.err;
    EXPECT_TRUE(Has(busy.err, "kill " + pid)) << busy.err;

    holder.Stop();
    const CtlResult free = Ctl("scan --stations 1");
    EXPECT_EQ(free.exitCode, 0) << free.err;
}

TEST_F(PortMessagesTest, ARefusedConnectionIsChineseUnderEveryLocaleAndEnglishOnlyInTheTrace)
{
    const std::string address = "tcp://127.0.0.1:" + std::to_string(Ser2netServer::FreePort());
    const char *locales[] = {"LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8", "LC_ALL=C LANG=C",
                             "LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8", "LANGUAGE=en LANG=de_DE.UTF-8"};
    for (const char *locale : locales) {
        SCOPED_TRACE(locale);
        const CtlResult plain = Run("scan --stations 1 --port " + address, locale);
        EXPECT_NE(plain.exitCode, 0);
        EXPECT_TRUE(Has(plain.err, address + ": 服务器拒绝连接")) << plain.err;
        EXPECT_TRUE(Has(plain.err, "请检查服务器地址")) << plain.err;
        EXPECT_FALSE(Has(plain.err, "refused")) << plain.err;

        const CtlResult traced = Run("--trace scan --stations 1 --port " + address, locale);
        EXPECT_TRUE(Has(traced.err, "端口错误: " + address + ": 服务器拒绝连接")) << traced.err;
        EXPECT_TRUE(Has(traced.err, "[ECONNREFUSED: Connection refused]")) << traced.err;
    }
}

} // namespace
