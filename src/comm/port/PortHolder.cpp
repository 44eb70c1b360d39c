#include "comm/port/PortHolder.h"

#include "comm/port/CommResult.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Whether a "MAJ:MIN:INODE" of /proc/locks (device numbers in hexadecimal, the inode in
// decimal) names the file of `st`.
bool NamesFile(const std::string &key, const struct stat &st)
{
    std::istringstream in(key);
    unsigned long majorNumber = 0;
    unsigned long minorNumber = 0;
    unsigned long long inode = 0;
    char colon1 = 0;
    char colon2 = 0;
    in >> std::hex >> majorNumber >> colon1 >> minorNumber >> colon2 >> std::dec >> inode;
    return in && colon1 == ':' && colon2 == ':' && majorNumber == major(st.st_dev)
           && minorNumber == minor(st.st_dev) && inode == st.st_ino;
}

std::string ProcessName(int pid)
{
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace

std::optional<PortHolder> FindPortHolder(const std::string &devicePath)
{
    struct stat st
    {};
    if (::stat(devicePath.c_str(), &st) != 0)
        return std::nullopt;
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        // "1: FLOCK  ADVISORY  WRITE 4711 00:1a:3 0 EOF"; a waiter's line has "->" after the
        // number and holds nothing yet.
        std::istringstream fields(line);
        std::string number, type, mode, access, key;
        int pid = 0;
        if (!(fields >> number >> type) || type == "->")
            continue;
        if (!(fields >> mode >> access >> pid >> key) || !NamesFile(key, st))
            continue;
        return PortHolder{pid, pid > 0 ? ProcessName(pid) : std::string()};
    }
    return std::nullopt;
}

std::string PortBusyText(const std::string &devicePath)
{
    const std::optional<PortHolder> holder = FindPortHolder(devicePath);
    if (!holder || holder->pid <= 0)
        return CommResultText(EBUSY);
    const std::string pid = std::to_string(holder->pid);
    const std::string who
        = holder->name.empty() ? "进程号 " + pid : holder->name + " (进程号 " + pid + ")";
    // The desktop program is the usual holder: its own command is the way to let go.
    const std::string letGo = holder->name == "qx725"
                                  ? "请在该程序中断开连接 (操作 → 连接 → 断开) 或退出该程序后重试"
                                  : "请在该程序中断开连接或退出该程序后重试";
    return "端口正被程序 " + who + " 使用, " + letGo + "; 该程序如已无响应, 可以用 kill " + pid
           + " 结束它";
}
