/*
 * Builds the message for an exception reply, trying the drive's own text first and falling back to
 * the two code characters with their standard meaning.
 */
#include "comm/protocol/ExceptionReport.h"

#include "comm/protocol/Framing.h"

#include <cstdio>

namespace {

// The exception codes of the Modbus standard.
const char *StandardMeaning(int code)
{
    switch (code) {
    case 0x01:
        return "非法功能";
    case 0x02:
        return "非法数据地址";
    case 0x03:
        return "非法数据值";
    case 0x04:
        return "从站设备故障";
    case 0x05:
        return "确认, 处理需要较长时间";
    case 0x06:
        return "从站设备忙";
    case 0x08:
        return "存储奇偶性差错";
    case 0x0A:
        return "网关路径不可用";
    case 0x0B:
        return "网关目标设备未响应";
    default:
        return nullptr;
    }
}

} // namespace

std::string ExceptionReport(const char *reply)
{
    std::string text = ExceptionText(reply);
    if (!text.empty())
        return text;
    // The code's hex digits stand at 5 and 6, so the reply must hold at least seven characters.
    // "0B" gives 0 * 16 + 11 = 11, the last case of StandardMeaning.
    const int code = HexDigitValue(reply[5]) * 16 + HexDigitValue(reply[6]);
    char number[32];
    std::snprintf(number, sizeof number, "异常代码 %c%c", reply[5], reply[6]);
    text = number;
    if (const char *meaning = StandardMeaning(code))
        text += std::string(": ") + meaning;
    return text;
}
