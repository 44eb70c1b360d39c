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
    case EACCES:
        // The usual cause on a fresh installation: serial devices belong to group dialout.
        return std::string(std::strerror(code)) + " (is the user in the dialout group?)";
    default:
        return code > 0 ? std::strerror(code) : "error " + std::to_string(code);
    }
}

bool IsDeviceGone(int code)
{
    return code == ENXIO || code == EIO || code == ENODEV;
}
