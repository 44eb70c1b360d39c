/*
 * Turns SQLite result codes and errno values into a Chinese sentence, followed by the code in
 * brackets. Database codes are looked up in a table, folder errors in a switch; a value neither
 * knows still gets a general sentence with its name or number.
 */
#include "journal/JournalErrorText.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace {

struct CodeSentence
{
    int code;
    const char *name;
    const char *sentence;
};

// Shared by SQLITE_BUSY, SQLITE_LOCKED and SQLITE_PROTOCOL, since the advice is the same: try
// again later.
constexpr const char *kBusy = "正被其他程序写入, 等待后仍未轮到。请稍后再试一次。";
constexpr const char *kNoPermission = "没有读写该文件的权限。请检查该文件和所在文件夹的权限。";

// By primary code: the extended codes (SQLITE_IOERR_WRITE, ...) say more than a user can act on.
constexpr CodeSentence kDatabaseSentences[] = {
    {SQLITE_BUSY, "SQLITE_BUSY", kBusy},
    {SQLITE_LOCKED, "SQLITE_LOCKED", kBusy},
    {SQLITE_READONLY, "SQLITE_READONLY", "只能读不能写。请检查该文件和所在文件夹的权限。"},
    {SQLITE_CANTOPEN, "SQLITE_CANTOPEN",
     "文件无法打开或建立。请检查该路径不是文件夹, 以及所在文件夹的权限。"},
    {SQLITE_PERM, "SQLITE_PERM", kNoPermission},
    {SQLITE_AUTH, "SQLITE_AUTH", kNoPermission},
    {SQLITE_FULL, "SQLITE_FULL", "磁盘已满。请删除不需要的文件腾出空间。"},
    {SQLITE_IOERR, "SQLITE_IOERR", "磁盘读写出错。请检查磁盘。"},
    {SQLITE_CORRUPT, "SQLITE_CORRUPT", "文件已损坏。请把它移走 (保留给技术支持), 再试一次。"},
    {SQLITE_NOTADB, "SQLITE_NOTADB",
     "该文件不是修改记录的数据库。请把它移走 (保留给技术支持), 再试一次。"},
    {SQLITE_NOMEM, "SQLITE_NOMEM", "内存不足。请关闭一些程序后再试。"},
    {SQLITE_PROTOCOL, "SQLITE_PROTOCOL", kBusy},
};

const char *FolderSentence(int error)
{
    switch (error) {
    case ENOTDIR:
    case EEXIST:
        return "路径中有一部分是文件, 不是文件夹。请移走该文件, 或用 QX725_DATA_DIR "
               "指定其他文件夹。";
    // CJournal::MakeFolder passes this value itself when the journal's path is a directory.
    case EISDIR:
        return "该名称是一个文件夹, 不是文件。请移走该文件夹, 或用 QX725_DATA_DIR 指定其他文件夹。";
    case EACCES:
    case EPERM:
        return "没有建立该文件夹的权限。请检查文件夹的权限, 或用 QX725_DATA_DIR 指定其他文件夹。";
    case EROFS:
        return "该磁盘只能读不能写。请用 QX725_DATA_DIR 指定其他文件夹。";
    case ENOSPC:
    case EDQUOT:
        return "磁盘已满。请删除不需要的文件腾出空间。";
    case ENAMETOOLONG:
        return "路径太长。请用 QX725_DATA_DIR 指定短一些的文件夹。";
    default:
        return "文件夹无法建立。";
    }
}

} // namespace

std::string JournalDatabaseErrorText(int result)
{
    // The low byte is the primary code: SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10,
    // SQLITE_IOERR.
    const int primary = result & 0xff;
    for (const CodeSentence &entry : kDatabaseSentences) {
        if (entry.code == primary)
            return std::string(entry.sentence) + " (" + entry.name + ")";
    }
    // Shows the full code, extended part included, since no sentence narrows it down.
    return "数据库出错 (SQLite " + std::to_string(result) + ")";
}

std::string JournalFolderErrorText(int error)
{
    // Null for a value the C library has no name for; the number is shown then.
    const char *name = strerrorname_np(error);
    return std::string(FolderSentence(error)) + " ("
           + (name ? std::string(name) : std::to_string(error)) + ")";
}
