#include "comm/protocol/ReplyMatch.h"
#include "comm/protocol/Framing.h"

#include <gtest/gtest.h>

// Whether a reply answers its request: by station, function or its exception form, the byte
// count of a read, and what a write or a loopback names.

namespace {

// ":" and the hex of the bytes, with LRC and CR LF.
std::string Frame(const std::string &hex)
{
    std::string frame = ":" + hex;
    FinishFrame(frame);
    return frame;
}

struct MatchCase
{
    const char *name;
    std::string request;
    std::string reply;
    bool answers;
};

class ReplyMatchTest : public testing::TestWithParam<MatchCase>
{};

TEST_P(ReplyMatchTest, Decides)
{
    const MatchCase &c = GetParam();
    EXPECT_EQ(AnswersRequest(c.request.data(), static_cast<int>(c.request.size()), c.reply.data(),
                             static_cast<int>(c.reply.size())),
              c.answers);
}

// The read of F16 at station 1 and the loopback are the worked examples of the frame layout.
const std::string kReadF16 = ":01030092000169\r\n";
const std::string kLoopback = ":01080000A5371B\r\n";
const std::string kReadLimits = Frame("010300080002");
const std::string kWriteC01 = ":05100065000102012C56\r\n";
const std::string kCommand = Frame("010600E60001");

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyMatchTest,
    testing::Values(
        MatchCase{"ReadOfOne", kReadF16, ":01030200AB4F\r\n", true},
        MatchCase{"ReadFromAnotherStation", kReadF16, Frame("02030200AB"), false},
        MatchCase{"ReadAnsweredByAWrite", kReadF16, Frame("01060092000C"), false},
        MatchCase{"ReadAnsweredByTheLoopback", kReadF16, kLoopback, false},
        MatchCase{"ReadOfOneGivenTwo", kReadF16, Frame("0103040001000C"), false},
        MatchCase{"ReadOfTwo", kReadLimits, Frame("0103041388000A"), true},
        MatchCase{"ReadOfTwoGivenOne", kReadLimits, Frame("0103021388"), false},
        MatchCase{"ReadOfTwoLengthBelies", kReadLimits, Frame("0103021388000A"), false},
        MatchCase{"ReadException", kReadF16, ":0183522A\r\n", true},
        MatchCase{"ExceptionOfAnotherFunction", kReadF16, Frame("018652"), false},
        MatchCase{"ExceptionOfAnotherStation", kReadF16, Frame("028352"), false},
        MatchCase{"ParameterWrite", kWriteC01, Frame("051000650001"), true},
        MatchCase{"ParameterWriteOtherRegister", kWriteC01, Frame("051000660001"), false},
        MatchCase{"ParameterWriteOtherCount", kWriteC01, Frame("051000650002"), false},
        MatchCase{"ParameterWriteOtherStation", kWriteC01, Frame("061000650001"), false},
        MatchCase{"ParameterWriteException", kWriteC01, Frame("059054"), true},
        MatchCase{"RegisterWrite", kCommand, kCommand, true},
        MatchCase{"RegisterWriteOtherValue", kCommand, Frame("010600E60002"), false},
        MatchCase{"RegisterWriteOtherRegister", kCommand, Frame("010600E70001"), false},
        MatchCase{"Loopback", kLoopback, kLoopback, true},
        MatchCase{"LoopbackOtherWord", kLoopback, Frame("010800001234"), false}),
    [](const testing::TestParamInfo<MatchCase> &info) { return info.param.name; });

} // namespace
