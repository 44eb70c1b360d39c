#pragma once

#include "comm/log/RegisterWords.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a listener hears on a line another master drives: every frame in both directions of the
// pair, a request and then its reply. Each reply is paired with the request before it (the
// same station and function, and the shape of a reply to it) and said as one line a register,
// in the words of the traffic's meaning; a request nobody answered, a reply without its
// request and bytes that are no frame are said as such.

enum class HeardKind { Read, Write, Loopback, Exception, Other, NoReply, NoRequest, BadFrame };

// "读", "写", "回路测试", "异常", "其他功能", "无应答", "无请求", "坏帧".
std::string HeardKindText(HeardKind kind);

struct HeardLine
{
    int station = -1; // -1 when the bytes name none
    HeardKind kind = HeardKind::BadFrame;
    RegisterWords words; // the register and its value; only the value for the lines of no register
};

// One exchange, or one frame or stretch of bytes that belongs to none.
struct HeardRecord
{
    std::chrono::steady_clock::time_point time; // when its last byte was heard
    std::vector<std::string> frames;            // as they came: the request, then the reply
    std::vector<HeardLine> lines;
};

class TrafficListener
{
public:
    using Clock = std::chrono::steady_clock;

    // A drive answers well within this; a request that waited longer went unanswered.
    static constexpr std::chrono::milliseconds kReplyWait{1000};
    // The longest pause the framing allows between two characters of a frame; bytes before a
    // longer pause are a frame cut off, or noise.
    static constexpr std::chrono::milliseconds kCharacterGap{1000};

    void Feed(std::string_view bytes, Clock::time_point now);
    // What the time alone decides: an unanswered request, a frame cut off, noise.
    void Expire(Clock::time_point now);
    // The end of listening: whatever is left is said.
    void Finish(Clock::time_point now);

    // The records made since the last call, oldest first.
    std::vector<HeardRecord> Take();

private:
    struct Request
    {
        std::string frame;
        std::vector<int> bytes; // without the LRC
        Clock::time_point time;
    };

    void EndOfFrame(Clock::time_point now);
    void Heard(const std::string &frame, Clock::time_point now);
    void Pair(const Request &request, const std::string &reply, const std::vector<int> &bytes,
              Clock::time_point now);
    void Unanswered(Clock::time_point now);
    void Bad(const std::string &bytes, const std::string &reason, Clock::time_point now);
    // The frame begun, said as cut off; the noise heard, said as such.
    void CutFrame(Clock::time_point now);
    void FlushNoise(Clock::time_point now);

    std::string m_partial; // a frame begun at its ":"
    std::string m_noise;   // bytes outside any frame
    Clock::time_point m_lastByte;
    std::optional<Request> m_request;
    std::vector<HeardRecord> m_records;
};
