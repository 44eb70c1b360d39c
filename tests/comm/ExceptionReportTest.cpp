#include "comm/protocol/ExceptionReport.h"

#include <gtest/gtest.h>

// The text of an exception reply: the drive's own, else the code and its standard meaning.

namespace {

TEST(ExceptionReportTest, NamesEveryCode)
{
    EXPECT_EQ(ExceptionReport(":0183522A\r\n"), "地址错误!");
    EXPECT_EQ(ExceptionReport(":0190541B\r\n"), "数据超出范围!");
    EXPECT_EQ(ExceptionReport(":0183027A\r\n"), "异常代码 02: 非法数据地址");
    EXPECT_EQ(ExceptionReport(":0183017B\r\n"), "异常代码 01: 非法功能");
    EXPECT_EQ(ExceptionReport(":0183066F\r\n"), "异常代码 06: 从站设备忙");
    EXPECT_EQ(ExceptionReport(":01835626\r\n"), "异常代码 56");
    EXPECT_EQ(ExceptionReport(":0183502C\r\n"), "异常代码 50");
}

} // namespace
