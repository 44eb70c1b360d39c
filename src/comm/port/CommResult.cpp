/*
 * Turns a result code into the sentence the user reads, into the longer line for the log, and into
 * a yes or no on whether the device is lost. A code is looked up first among the program's own
 * codes, then among the errno values that have a sentence here, and only then gets a general text.
 * The log line is that same sentence with the system's text added for errno values.
 */
#include "comm/port/CommResult.h"

#include "document/SystemError.h"

#include <cerrno>

namespace {

// The program's own codes, which are not errno values even where the number is one.
bool IsOwnCode(int code)
{
    switch (code) {
    case CommResult::Ok:
    case CommResult::NotOpen:
    case CommResult::AlreadyOpen:
    case CommResult::TimedOut:
    case CommResult::InvalidArgument:
    case CommResult::NameNotFound:
    case CommResult::BadAddress:
    case CommResult::NoComPortOption:
        return true;
    default:
        return false;
    }
}

// Null sends CommResultText on to the errno sentences. A code added here belongs in IsOwnCode too,
// or the log would put an unrelated system text behind it.
const char *OwnCodeText(int code)
{
    switch (code) {
    case CommResult::Ok:
        return "成功";
    case CommResult::NotOpen:
        return "端口没有打开或设备不存在, 请检查适配器后重新连接";
    case CommResult::AlreadyOpen:
        return "端口已经打开";
    case CommResult::TimedOut:
        return "等待超时";
    case CommResult::InvalidArgument:
        return "参数无效";
    case CommResult::NameNotFound:
        return "找不到该主机名, 请检查服务器地址的拼写和本机的域名解析 (DNS) 设置";
    case CommResult::BadAddress:
        return "地址应为 tcp://主机:端口、rfc2217://主机:端口 或 modbus-tcp://主机:端口";
    case CommResult::NoComPortOption:
        return "服务器不支持 RFC 2217, 不能设置波特率等串口参数; 请在服务器上打开 RFC 2217, "
               "或改用 tcp:// 地址";
    default:
        return nullptr;
    }
}

const char *SystemErrorSentence(int code)
{
    switch (code) {
    case ECONNREFUSED:
        return "服务器拒绝连接: 该端口上没有服务, 请检查服务器地址、端口号以及串口服务器是否已开启";
    case EHOSTUNREACH:
    case ENETUNREACH:
        return "找不到通往该主机的路由, 请检查网线、服务器地址和本机的网络设置";
    case ENETDOWN:
        return "本机网络已断开, 请检查网线或网络连接";
    case ETIMEDOUT:
        return "服务器没有响应 (连接超时), 请检查服务器地址、网线以及服务器是否已开启";
    case ECONNRESET:
        return "连接被服务器断开, 请检查网线和串口服务器";
    case ECONNABORTED:
        return "连接被中止, 请检查网线和本机的网络设置";
    case EPIPE:
    case ENOTCONN:
        return "连接已中断, 请检查网线和串口服务器";
    case EACCES:
    case EPERM:
        // The usual cause on a fresh installation: serial devices belong to group dialout.
        return "没有使用该端口的权限, 请把用户加入 dialout 组 (sudo usermod -aG dialout 用户名) "
               "后重新登录";
    case ENOENT:
    case ENODEV:
        return "找不到该设备, 请检查适配器是否插好、端口名是否正确";
    case EIO:
        return "端口读写出错, 适配器可能已被拔出, 请检查适配器和电缆";
    // CCommPort::Open turns a refused lock into EBUSY, so a second instance on the same port ends
    // up here.
    case EBUSY:
        return "端口正被其他程序使用, 请先在该程序中断开连接或关闭该程序";
    case ENOTTY:
        return "该设备不是串口, 请检查端口名";
    case EINVAL:
        return "设备不接受所选的通讯设置, 请检查波特率、数据位、校验和停止位";
    default:
        return nullptr;
    }
}

} // namespace

std::string CommResultText(int code)
{
    // Own codes go first because numbers overlap: 6 is both NotOpen and ENXIO, and here it reads
    // as a closed port.
    if (const char *text = OwnCodeText(code))
        return text;
    if (const char *text = SystemErrorSentence(code))
        return text;
    if (code > 0)
        return "系统错误 (" + SystemErrorName(code) + "), 详情见通讯记录";
    return "错误 " + std::to_string(code);
}

std::string CommResultLogText(int code)
{
    // NotOpen (6) returns here without the ENXIO text, while ECONNRESET goes on to get its
    // bracketed part.
    if (IsOwnCode(code) || code <= 0)
        return CommResultText(code);
    return CommResultText(code) + " [" + SystemErrorText(code) + "]";
}

bool IsDeviceGone(int code)
{
    // ETIMEDOUT is a connection that timed out. CommResult::TimedOut (1460) is a different number
    // and gives false, so a drive that stays silent does not count as a lost device.
    switch (code) {
    case ENXIO:
    case EIO:
    case ENODEV:
    case ECONNRESET:
    case ECONNABORTED:
    case EPIPE:
    case ETIMEDOUT:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ENETDOWN:
    case ENOTCONN:
        return true;
    default:
        return false;
    }
}
