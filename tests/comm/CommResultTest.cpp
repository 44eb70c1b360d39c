#include "comm/port/CommResult.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

// What the user reads of a failing port: a Chinese sentence of what happened and what to do,
// the system's own English words only in the log.

namespace {

struct ErrnoCase
{
    int error;
    const char *happened; // part of the sentence that says what happened
    const char *toDo;     // part of it that says what to check
};

const ErrnoCase kCases[] = {
    {ECONNRESET, "连接被服务器断开", "请检查网线"},
    {ECONNREFUSED, "服务器拒绝连接", "请检查服务器地址"},
    {EHOSTUNREACH, "找不到通往该主机的路由", "请检查网线、服务器地址"},
    {ENETUNREACH, "找不到通往该主机的路由", "网络设置"},
    {ENETDOWN, "本机网络已断开", "请检查网线"},
    {ETIMEDOUT, "服务器没有响应", "请检查服务器地址"},
    {ECONNABORTED, "连接被中止", "请检查网线"},
    {EPIPE, "连接已中断", "请检查网线"},
    {EACCES, "没有使用该端口的权限", "dialout 组"},
    {ENOENT, "找不到该设备", "适配器是否插好"},
    {ENODEV, "找不到该设备", "适配器是否插好"},
    {EIO, "端口读写出错", "请检查适配器和电缆"},
    {EBUSY, "端口正被其他程序使用", "断开连接"},
    {ENOTTY, "不是串口", "请检查端口名"},
    {EINVAL, "不接受所选的通讯设置", "请检查波特率"},
    {EOVERFLOW, "系统错误 (EOVERFLOW)", "详情见通讯记录"},
};

bool Has(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

TEST(CommResultText, EachErrnoSaysInChineseWhatHappenedAndWhatToDo)
{
    for (const ErrnoCase &c : kCases) {
        const std::string system = ::strerrordesc_np(c.error);
        SCOPED_TRACE(system);
        const std::string text = CommResultText(c.error);
        EXPECT_TRUE(Has(text, c.happened)) << text;
        EXPECT_TRUE(Has(text, c.toDo)) << text;
        EXPECT_FALSE(Has(text, system)) << "the system's English stays out of the message";

        const std::string log = CommResultLogText(c.error);
        EXPECT_EQ(log.rfind(text, 0), 0u) << log;
        EXPECT_TRUE(Has(log, "[" + std::string(::strerrorname_np(c.error)) + ": " + system + "]"))
            << log;
    }
}

TEST(CommResultText, TheProgramsOwnCodesAreNotTakenForSystemErrors)
{
    // NotOpen has the number of ENXIO; the log must not call a closed port "No such device".
    const int codes[] = {CommResult::NotOpen, CommResult::TimedOut, CommResult::NameNotFound,
                         CommResult::BadAddress, CommResult::NoComPortOption};
    for (const int code : codes)
        EXPECT_EQ(CommResultLogText(code), CommResultText(code)) << code;
    EXPECT_TRUE(Has(CommResultText(CommResult::NameNotFound), "请检查服务器地址"));
    EXPECT_TRUE(Has(CommResultText(CommResult::NoComPortOption), "改用 tcp://"));
}

} // namespace
