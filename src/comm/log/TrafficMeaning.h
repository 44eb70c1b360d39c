#pragma once

#include "comm/protocol/CommEvent.h"

#include <string>
#include <vector>

// The meaning of the frames on the line in the technician's words, read with the parameter
// catalogue and the register map: "读 F07 频率上限 (Hz) = 50.00", "写 C12 = 5.0", the exception
// texts, bad frames and time-outs. Pure functions of the bytes, so the log window, the CSV file
// and qx725ctl --trace all say the same.

// The station and the function code of a frame, or -1 when it holds no such pair.
int FrameStation(const std::string &frame);
int FrameFunction(const std::string &frame);

// The bytes of the hex pairs after ":", up to the first character that is not a digit pair;
// the last one is the LRC when the frame is whole.
std::vector<int> FrameBytes(const std::string &frame);

// A frame as one line of text: printable characters as they are, the closing CR LF left
// out, every other byte as <XX>.
std::string PrintableFrame(const std::string &bytes);

// What a request asks: "读 F07 频率上限 (Hz)", "写 C12 = 5.0", "回路测试".
std::string RequestMeaning(const std::string &request);

// What a reply that passed the check says, in the light of its request: the values read
// ("读 F07 频率上限 (Hz) = 50.00") or the write confirmed.
std::string ReplyMeaning(const std::string &request, const std::string &reply);

// An exception reply in words: "异常 52: ..." with the drive's text for its code.
std::string ExceptionMeaning(const std::string &reply);

// Why a reply failed the check: too short, a bad character, or the LRC it should carry.
std::string BadFrameReason(const std::string &reply);

// The meaning column of one event.
std::string EventMeaning(const CommEvent &event);
