/*
 * Works on a single int that holds either a CommResult code or an errno value. CommResultText puts
 * it into words for the user, and IsDeviceGone sorts out the errors that mean the connection
 * itself is lost. Both kinds share one switch, so their values must stay distinct or it no longer
 * compiles.
 */
#include "comm/CommResult.h"

#include <cerrno>
#include <cstring>

std::string CommResultText(int code)
{
    switch (code) {
    case CommResult::Ok:
        return "success";
    case CommResult::NotOpen:
        return "the port is not open";
    case CommResult::AlreadyOpen:
        return "the port is already open";
    case CommResult::TimedOut:
        return "timed out";
    case CommResult::InvalidArgument:
        return "invalid argument";
    case CommResult::NameNotFound:
        return "找不到主机名 (name not found)";
    case CommResult::BadAddress:
        return "地址应为 tcp://主机:端口 或 rfc2217://主机:端口 (bad address)";
    case CommResult::NoComPortOption:
        return "服务器不支持 RFC 2217 (no COM-PORT-OPTION)";
    case ECONNREFUSED:
        return "连接被拒绝 (" + std::string(std::strerror(code)) + ")";
    case EHOSTUNREACH:
    case ENETUNREACH:
        return "没有到主机的路由 (" + std::string(std::strerror(code)) + ")";
    case ETIMEDOUT:
        return "连接超时 (" + std::string(std::strerror(code)) + ")";
    case ECONNRESET:
        return "连接被服务器断开 (" + std::string(std::strerror(code)) + ")";
    case EACCES:
        // The usual cause on a fresh installation: serial devices belong to group dialout.
        return std::string(std::strerror(code)) + " (is the user in the dialout group?)";
    default:
        // Positive codes are taken as errno values; an unlisted -99 would read "error -99".
        return code > 0 ? std::strerror(code) : "error " + std::to_string(code);
    }
}

// ETIMEDOUT, an error of the connection, counts as gone, while CommResult::TimedOut does not.
// ECONNREFUSED is left out as well and gives false.
bool IsDeviceGone(int code)
{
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
