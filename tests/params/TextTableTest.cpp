/*
 * Checks the table that gives the program's texts by number. Known numbers must return their text
 * to the last character, and unknown ones an empty text with HasText false. The parameter names
 * sit at 2200 plus the parameter id, so C29 with id 129 has its name at 2329.
 */
#include "params/TextTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase
{
    int id;
    const char *expected;
};

// Line breaks, tabs, the & of menu keys and an unfilled %s belong to the text and are compared
// with it.
const TextCase kCases[] = {
    {2000, "出错: 无法找到系统数据!!\n\n请重新安装QX725 Varotune软件.\n"},
    {2001, "文件已更改!\n"},
    {2003, "出错: 打开文件失败!\n\n文件格式不对!\n"},
    {2004, "打开\n"},
    {2008, "超出范围 !!\n\n"},
    {2009, "代码:"},
    {2010, "范围值:"},
    {2011, "错误消息"},
    {2016, "功能代码错误!"},
    {2020, "写模式错误!"},
    {2025, "代码: F52\n复归为出厂值(50Hz)?"},
    {2027, "打开文件错误 !!\n\n此文件非QX725(Ver 1.2)格式!!"},
    {2032, "正转>>"},
    {2033, "<<反转"},
    {2086, "查找内容\n '%s' 未找到!"},
    {2088, "未选择打印参数. (Fxx 或 Cxx)"},
    {2091, "版本: "},
    {2105, "站号"},
    {2200, "变频器马力代码"},
    {2254, "最近 3 次故障记录"},
    {2300, "反转指令"},
    {2329, "跳跃频率  围 (Hz)"},
    {2355, "通讯异常检出处理"},
    {2400, "QX7-M01"},
    {2410, "QX7-M11"},
    {2420, "1.马力:"},
    {2427, "单相100~120V +10%/-15%\n"},
    {2431, "三相380-480V\n"},
    {32771, "帮助主题(&C)\tF1"},
    {57344, "QX725 Varotune"},
    {57345, "就绪"},
    {57600, "新建(&N)...\tCtrl+N"},
};

TEST(TextTableTest, KnownTextsAreExact)
{
    for (const TextCase &c : kCases) {
        EXPECT_TRUE(HasText(c.id)) << c.id;
        EXPECT_EQ(Text(c.id), std::string(c.expected)) << c.id;
    }
}

TEST(TextTableTest, UnknownNumbersGiveEmptyText)
{
    // 2199, 2255, 2299 and 2356 lie just outside the two blocks of names, and 2426 is a hole
    // inside the model information texts.
    for (int id : {0, 100, 1004, 2007, 2099, 2199, 2255, 2299, 2356, 2426, 38400, 65535, -1}) {
        EXPECT_FALSE(HasText(id)) << id;
        EXPECT_EQ(Text(id), "") << id;
    }
}

TEST(TextTableTest, EveryParameterHasAName)
{
    for (int id = 2200; id <= 2254; ++id)
        EXPECT_FALSE(Text(id).empty()) << id;
    for (int id = 2300; id <= 2355; ++id)
        EXPECT_FALSE(Text(id).empty()) << id;
}

TEST(TextTableTest, EveryModelHasANameAndTheInfoTextsExist)
{
    for (int id = 2400; id <= 2410; ++id)
        EXPECT_EQ(Text(id).rfind("QX7-M", 0), 0u) << id;
    for (int id : {2420, 2421, 2422, 2423, 2424, 2425, 2427, 2428, 2429, 2430, 2431})
        EXPECT_TRUE(HasText(id)) << id;
}

} // namespace
