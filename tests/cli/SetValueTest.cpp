#include "cli/SimCtlFixture.h"

#include "comm/protocol/RegisterMap.h"

// qx725ctl set takes a value only in the parameter's own form and refuses anything else before
// it sends a byte.

namespace {

constexpr int kF07 = 7;

class SetValueTest : public SimCtlFixture
{
protected:
    CtlResult Set(const std::string &words) { return Ctl("set --station 1 --yes " + words); }
};

TEST_F(SetValueTest, RefusesEveryTextOutsideTheParameterFormAndSendsNothing)
{
    StartLine({Drive(1)});
    const struct
    {
        const char *code;
        const char *text;
    } cases[] = {
        {"F07", "-1"},     {"F07", "1e2"},  {"F07", "12a"}, {"F07", "1 2"},  {"F07", "1-2"},
        {"F07", "1,5"},    {"F07", "--3"},  {"F07", "=5"},  {"F07", ""},     {"F07", "."},
        {"F07", "50.001"}, {"F07", "0x10"}, {"F07", "+5"},  {"F07", "５０"}, {"F07", "50.00.0"},
        {"F07", " 50"},    {"F07", "1000"}, {"F11", "0x1"}, {"F11", "1A"},   {"F11", "1.0"},
        {"F11", "123"},    {"F52", "abc"},  {"F52", "5"},   {"F52", "10.0"},
    };
    for (const auto &c : cases) {
        const std::string word = std::string(c.code) + "=" + c.text;
        SCOPED_TRACE(word);
        const CtlResult run = Set("'" + word + "'");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(word + ": "), std::string::npos) << run.err;
        // The message says what the parameter takes: its range or its list.
        EXPECT_NE(run.err.find(c.code == std::string("F52") ? "10" : "范围"), std::string::npos)
            << run.err;
    }
    // A good value beside a bad one is not written either: all are checked first.
    EXPECT_EQ(Set("F07=45.5 F08=1e2").exitCode, 2);
    EXPECT_TRUE(m_line->Requests().empty());
}

TEST_F(SetValueTest, WritesWhatTheParameterFormSays)
{
    StartLine({Drive(1)});
    const struct
    {
        const char *word;
        int id;
        int raw;
        const char *shown;
    } cases[] = {
        {"F07=45.5", kF07, 4550, "F07=45.50"}, {"F07=200.00", kF07, 20000, "F07=200.00"},
        {"F01=.5", 1, 5, "F01=0.5"},           {"F11=07", 11, 7, "F11=7"},
        {"F52=10", 52, 10, "F52=10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        const CtlResult run = Set(c.word);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, std::string(c.shown) + "\n");
        if (c.id != 52) { // the simulated reset puts the factory values back at once
            EXPECT_EQ(m_line->Register(1, RegisterOf(c.id)), c.raw);
        }
    }
}

} // namespace
