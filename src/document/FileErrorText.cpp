/*
 * Builds the text for a failed save from an errno value: a Chinese sentence picked by a switch,
 * then the name from SystemErrorName in brackets. The value comes in as a parameter, so the global
 * errno is not read here and the caller must pass it before another call changes it.
 */
#include "document/FileErrorText.h"

#include "document/SystemError.h"

#include <cerrno>

namespace {

const char *Sentence(int error)
{
    switch (error) {
    case ENOSPC:
        return "磁盘已满。请删除不需要的文件腾出空间, 或保存到其他磁盘。";
    case EDQUOT:
        return "已用完本用户在该磁盘上的配额。请删除不需要的文件, 或保存到其他磁盘。";
    case EACCES:
    case EPERM:
        return "没有写入该文件或文件夹的权限。请检查文件夹的权限, 或保存到自己的文件夹 "
               "(例如主目录)。";
    case EROFS:
        return "该磁盘只能读不能写 (例如有写保护的 U 盘)。请去掉写保护, 或保存到其他磁盘。";
    case ENOENT:
        return "文件夹不存在。请检查路径, 或先建立该文件夹。";
    case ENOTDIR:
        return "路径中有一部分不是文件夹。请检查路径。";
    case EISDIR:
        return "该名称是一个文件夹。请换一个文件名。";
    case ENAMETOOLONG:
        return "文件名或路径太长。请换一个短一些的名称。";
    case ELOOP:
        return "路径中的符号链接太多, 可能互相指向。请检查路径。";
    case EIO:
        return "磁盘读写出错。请检查磁盘或 U 盘是否插好, 然后再保存一次。";
    case EFBIG:
        return "文件超过了该磁盘所允许的大小。请保存到其他磁盘。";
    case EXDEV:
        return "文件不能在两个磁盘之间移动。请保存到文件所在的磁盘。";
    case EBUSY:
    case ETXTBSY:
        return "该文件正被其他程序使用。请关闭该程序后再保存。";
    case EMFILE:
    case ENFILE:
        return "打开的文件太多。请关闭一些窗口或程序后再保存。";
    case ENOMEM:
        return "内存不足。请关闭一些程序后再保存。";
    default:
        // Values without a case of their own end here; the bracketed name is then what tells them
        // apart.
        return "系统错误, 文件没有保存。";
    }
}

} // namespace

std::string FileErrorText(int error)
{
    return std::string(Sentence(error)) + " (" + SystemErrorName(error) + ")";
}
