/*
 * Checks the text FileErrorText gives for an errno: it must contain what happened and what to do,
 * end with the errno's name, and leave out the system's own description.
 */
#include "document/FileErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

// A failed save's reason in Chinese, with the errno's name for support and never the system's
// English description.

namespace {

struct ErrnoCase
{
    int error;
    const char *happened;
    const char *toDo;
    const char *code;
};

// EOVERFLOW stands for the errnos without a text of their own: they get a general message but keep
// their name. EACCES and EPERM share one explanation.
const ErrnoCase kCases[] = {
    {ENOSPC, "磁盘已满", "保存到其他磁盘", "(ENOSPC)"},
    {EDQUOT, "配额", "删除不需要的文件", "(EDQUOT)"},
    {EACCES, "没有写入该文件或文件夹的权限", "请检查文件夹的权限", "(EACCES)"},
    {EPERM, "没有写入该文件或文件夹的权限", "保存到自己的文件夹", "(EPERM)"},
    {EROFS, "只能读不能写", "去掉写保护", "(EROFS)"},
    {ENOENT, "文件夹不存在", "先建立该文件夹", "(ENOENT)"},
    {ENOTDIR, "不是文件夹", "请检查路径", "(ENOTDIR)"},
    {ENAMETOOLONG, "太长", "短一些的名称", "(ENAMETOOLONG)"},
    {EIO, "磁盘读写出错", "是否插好", "(EIO)"},
    {EXDEV, "两个磁盘之间", "文件所在的磁盘", "(EXDEV)"},
    {EOVERFLOW, "系统错误", "文件没有保存", "(EOVERFLOW)"},
};

TEST(FileErrorText, EachErrnoSaysInChineseWhatHappenedAndWhatToDo)
{
    for (const ErrnoCase &c : kCases) {
        // This glibc function gives the description untranslated, so the check below does not
        // depend on the locale.
        const std::string system = ::strerrordesc_np(c.error);
        SCOPED_TRACE(system);
        const std::string text = FileErrorText(c.error);
        EXPECT_NE(text.find(c.happened), std::string::npos) << text;
        EXPECT_NE(text.find(c.toDo), std::string::npos) << text;
        // The name must be the very end of the text. A text shorter than the name makes substr
        // throw.
        EXPECT_EQ(text.substr(text.size() - std::strlen(c.code)), c.code) << text;
        EXPECT_EQ(text.find(system), std::string::npos) << text;
    }
}

} // namespace
