/*
 * Renders frames and line events as one line of text each. EventMeaning picks the wording by the
 * event's kind; requests and replies are decoded by FrameBytes into station, function and data,
 * then worded by the shared ReadText and WriteText. The decoded bytes of a whole frame still end
 * with the LRC. A word that is not there travels as -1, and values that are not there as an empty
 * list or a null pointer, so a short frame still gets a text. Nothing is kept between calls.
 */
#include "comm/log/TrafficMeaning.h"

#include "comm/log/RegisterWords.h"
#include "comm/port/CommResult.h"
#include "comm/protocol/Framing.h"
#include "comm/protocol/FunctionCodes.h"
#include "comm/protocol/RegisterMap.h"
#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int kOutputsCount = 9;
constexpr int kStatusCount = 3;
constexpr int kOutputsShown = 5; // the rest of the block are the drive's own

// Byte n of a frame without decoding the rest: the log counts every event by its station.
int FrameByte(const std::string &frame, std::size_t n)
{
    const std::size_t at = 1 + 2 * n;
    if (frame.empty() || frame[0] != ':' || at + 1 >= frame.size())
        return -1;
    // Every pair up to the wanted one must be valid, so a broken station digit also makes the
    // function code -1. For n = 1 the pairs at 1 and 3 are checked.
    for (std::size_t i = 1; i <= at; i += 2) {
        if (!IsUpperHex(frame[i]) || !IsUpperHex(frame[i + 1]))
            return -1;
    }
    return HexDigitValue(frame[at]) * 16 + HexDigitValue(frame[at + 1]);
}

int Word(const std::vector<int> &bytes, std::size_t at)
{
    // High byte first: 0x13 and 0x88 give 19 * 256 + 136 = 5000. A real word is 0 to 65535, so -1
    // can only mean that one of its two bytes is not there.
    return at + 1 < bytes.size() ? bytes[at] * 256 + bytes[at + 1] : -1;
}

std::string ParamLabel(int id, bool withName)
{
    return withName ? CodeText(id) + " " + NameText(id) : CodeText(id);
}

std::string Join(const std::vector<std::string> &items)
{
    std::string text;
    for (const std::string &item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

// "NAME VALUE" of `count` monitor registers from `start`, the values from `values`.
std::vector<std::string> NamedReadings(int start, int count, const std::vector<int> &values)
{
    std::vector<std::string> items;
    for (int n = 0; n < count; ++n) {
        // The values are indexed without a check, so the caller must pass at least `count` of
        // them.
        const RegisterWords words = WordsOfRegister(static_cast<std::uint16_t>(start + n),
                                                    values[static_cast<std::size_t>(n)]);
        items.push_back(words.name + " " + words.value);
    }
    return items;
}

std::string OutputsText(const std::vector<int> &values)
{
    return Join(NamedReadings(DriveRegister::StatusBlock2, kOutputsShown, values));
}

std::string StatusText(const std::vector<int> &values)
{
    // The status word says itself without its name: "运行 正转".
    std::vector<std::string> items
        = NamedReadings(DriveRegister::StatusBlock1, kStatusCount, values);
    // Replaces the first "NAME VALUE" item by its value alone; values must not be empty here.
    items.front() = WordsOfRegister(DriveRegister::StatusBlock1, values[0]).value;
    return Join(items);
}

// "读 ..." of a block of registers, with the values when a reply gave them.
std::string ReadText(int start, int count, const std::vector<int> *values)
{
    // A block gets its own heading only when both start and count match exactly. A read of part of
    // it, or of more, falls through to the list of single registers below. Matching the count also
    // ensures that the block texts find all the values they index.
    if (start == DriveRegister::StatusBlock2 && count == kOutputsCount)
        return values ? "读 运行数据: " + OutputsText(*values) : "读 运行数据";
    if (start == DriveRegister::StatusBlock1 && count == kStatusCount)
        return values ? "读 运行状态: " + StatusText(*values) : "读 运行状态";
    if (start == DriveRegister::CommandWord && count == 1)
        return values ? "读 命令字 = " + HexWordText((*values)[0]) : "读 命令字";
    std::vector<std::string> items;
    for (int n = 0; n < count; ++n) {
        const auto reg = static_cast<std::uint16_t>(start + n);
        // A negative id means that no parameter has this register: it is then shown by its address
        // in hex and its value as a plain decimal, since there are no flags to format it with.
        const int id = ParamOfRegister(reg);
        std::string item = id >= 0 ? ParamLabel(id, true) : "寄存器 " + HexWordText(reg);
        if (values)
            item += " = "
                    + (id >= 0 ? FormatValue(Flags(id), (*values)[n])
                               : std::to_string((*values)[n]));
        items.push_back(item);
    }
    return "读 " + Join(items);
}

std::string WriteText(int reg, int value)
{
    // The command word and the frequency command have wordings of their own, so they are tested
    // before the parameter lookup.
    if (reg == DriveRegister::CommandWord)
        return "写 命令字 = " + HexWordText(value);
    if (reg == DriveRegister::FrequencyCommand)
        return "写 频率命令 = " + WordsOfRegister(DriveRegister::FrequencyCommand, value).value;
    const int id = ParamOfRegister(static_cast<std::uint16_t>(reg));
    // Writes name a parameter by its code alone, while reads add its name.
    if (id >= 0)
        return "写 " + ParamLabel(id, false) + " = " + FormatValue(Flags(id), value);
    return "写 寄存器 " + HexWordText(reg) + " = " + std::to_string(value);
}

std::string FunctionText(int function)
{
    char text[16];
    std::snprintf(text, sizeof text, "功能 %02X", static_cast<unsigned>(function));
    return text;
}

// The register values of a read reply: byte count, then the words.
std::vector<int> ReadValues(const std::vector<int> &reply, int count)
{
    std::vector<int> values;
    for (int n = 0; n < count; ++n) {
        const int value = Word(reply, 3 + 2 * static_cast<std::size_t>(n));
        // All or nothing: one missing word empties the whole list, so a list that is not empty
        // holds exactly `count` values and ReadText can index it freely. A count of 0 or -1 gives
        // an empty list too.
        if (value < 0)
            return {};
        values.push_back(value);
    }
    return values;
}

} // namespace

std::vector<int> FrameBytes(const std::string &frame)
{
    std::vector<int> bytes;
    if (frame.empty() || frame[0] != ':')
        return bytes;
    // Stops at the first pair that is not two upper-case digits, which in a whole frame is the
    // closing CR LF. A damaged frame therefore yields the bytes before the damage.
    for (std::size_t i = 1;
         i + 1 < frame.size() && IsUpperHex(frame[i]) && IsUpperHex(frame[i + 1]); i += 2)
        bytes.push_back(HexDigitValue(frame[i]) * 16 + HexDigitValue(frame[i + 1]));
    return bytes;
}

std::string ExceptionMeaning(const std::string &reply)
{
    const std::vector<int> bytes = FrameBytes(reply);
    if (bytes.size() < 3)
        return "异常应答";
    char code[16];
    // Byte 2, after station and function, is the exception code; the number is shown even when
    // there is no text for it.
    std::snprintf(code, sizeof code, "异常 %02X", static_cast<unsigned>(bytes[2]));
    const std::string text = reply.size() >= 7 ? ExceptionText(reply.c_str()) : std::string();
    return text.empty() ? code : std::string(code) + ": " + text;
}

int FrameStation(const std::string &frame)
{
    return FrameByte(frame, 0);
}

int FrameFunction(const std::string &frame)
{
    return FrameByte(frame, 1);
}

std::string PrintableFrame(const std::string &bytes)
{
    std::string_view shown(bytes);
    // Only a complete CR LF is dropped. A lone CR or LF stays visible as <0D> or <0A>, which shows
    // how a broken frame ended.
    if (shown.ends_with("\r\n"))
        shown.remove_suffix(2);
    std::string text;
    for (const char c : shown) {
        // Where char is signed, a byte such as 0xE6 would be negative and print as FFFFFFE6; the
        // cast keeps it at two digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "<%02X>", byte);
            text += escaped;
        }
    }
    return text;
}

std::string RequestMeaning(const std::string &request)
{
    const std::vector<int> bytes = FrameBytes(request);
    if (bytes.size() < 2)
        return {};
    switch (bytes[1]) {
    case FunctionCode::ReadRegisters:
        return ReadText(Word(bytes, 2), Word(bytes, 4), nullptr);
    case FunctionCode::WriteRegister:
        return WriteText(Word(bytes, 2), Word(bytes, 4));
    case FunctionCode::WriteRegisters: {
        // Start, count, byte count, then a value a register.
        const std::string prefix = "写 ";
        std::vector<std::string> items;
        // The values start at byte 7, after station, function, start, count and byte count, so
        // value n is at 7 + 2n. A count of 0 or -1 still tries one value, and the loop ends at the
        // first word that is not there, whatever count the frame claims.
        for (int n = 0; n < std::max(Word(bytes, 4), 1); ++n) {
            const int value = Word(bytes, 7 + 2 * static_cast<std::size_t>(n));
            if (value < 0)
                break;
            // WriteText puts the prefix before each item; it is cut off here so that it stands
            // once in front of the joined list.
            items.push_back(WriteText(Word(bytes, 2) + n, value).substr(prefix.size()));
        }
        return prefix + Join(items);
    }
    case FunctionCode::Loopback:
        return "回路测试";
    default:
        return FunctionText(bytes[1]);
    }
}

std::string ReplyMeaning(const std::string &request, const std::string &reply)
{
    const std::vector<int> asked = FrameBytes(request);
    const std::vector<int> answer = FrameBytes(reply);
    if (asked.size() < 2 || answer.size() < 2)
        return {};
    std::string text;
    if (asked[1] == FunctionCode::ReadRegisters) {
        const int count = Word(asked, 4);
        // A read reply carries no register address, so start and count come from the request. If
        // the reply is too short for that count, the text names the registers without values.
        const std::vector<int> values = ReadValues(answer, count);
        text = values.empty() ? ReadText(Word(asked, 2), count, nullptr)
                              : ReadText(Word(asked, 2), count, &values);
    } else if (asked[1] == FunctionCode::Loopback) {
        text = "回路测试 正常";
    } else {
        // For the other functions the text comes from the request alone; the reply's data is not
        // looked at.
        text = RequestMeaning(request) + " 完成";
    }
    // A reply may carry another station's address; its values then belong to that station.
    if (answer[0] != asked[0])
        text += " (站 " + std::to_string(answer[0]) + " 应答)";
    return text;
}

std::string BadFrameReason(const std::string &reply)
{
    // Expects a reply that has already failed the check: what is neither too short nor holds a bad
    // digit is reported as an LRC error without comparing the two. At least four characters are
    // needed because the received LRC is read at count - 4 and count - 3.
    const int count = static_cast<int>(reply.size());
    if (count < 4)
        return "帧太短";
    // The bound is worked out as an int before the cast: for count 4, (4 - 5) / 2 is 0 and the
    // loop is skipped, where unsigned arithmetic would give a huge bound. Digits come before the
    // LRC because ComputeLrc counts a bad digit as 0.
    for (std::size_t j = 1; j <= static_cast<std::size_t>((count - 5) / 2); ++j) {
        if (!IsUpperHex(reply[2 * j - 1]) || !IsUpperHex(reply[2 * j]))
            return "含非法字符";
    }
    char text[48];
    std::snprintf(text, sizeof text, "LRC 错误: 收到 %c%c, 应为 %02X", reply[count - 4],
                  reply[count - 3], ComputeLrc(reply.data(), count) & 0xFFu);
    return text;
}

std::string EventMeaning(const CommEvent &event)
{
    switch (event.kind) {
    case CommEventKind::Request:
        return RequestMeaning(event.request);
    case CommEventKind::Reply:
        return ReplyMeaning(event.request, event.bytes);
    case CommEventKind::Exception:
        return ExceptionMeaning(event.bytes);
    case CommEventKind::BadFrame:
        return "校验错误: " + BadFrameReason(event.bytes);
    case CommEventKind::Mismatch:
        return "应答与请求不符 (" + std::to_string(event.bytes.size()) + " 字节)";
    case CommEventKind::Resync:
        return "重新同步: 先发回送测试, 收到其回送后再发请求";
    case CommEventKind::LateReply:
        return "迟到的应答, 已丢弃 (" + std::to_string(event.bytes.size()) + " 字节)";
    case CommEventKind::Timeout:
        return event.bytes.empty()
                   ? "超时: 无应答"
                   : "超时: 无有效应答 (" + std::to_string(event.bytes.size()) + " 字节)";
    case CommEventKind::Retry:
        return "重试: 第 " + std::to_string(event.attempt) + " 次发送";
    case CommEventKind::EchoRemoved:
        return "已去除本地回显";
    case CommEventKind::PortError:
        return "端口错误: " + event.device + ": " + CommResultLogText(event.error);
    }
    // Reached only by a kind that is none of the cases above.
    return {};
}
