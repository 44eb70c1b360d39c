/*
 * Feeds the command line tool a table of faulty command lines and checks how it refuses them. A
 * row pairs the arguments with a piece of text that must turn up on stderr. The loop runs the rows
 * one after another and looks at three things: exit code 2, that piece of text, and no trace of
 * the missing device's name. A last check after the loop makes sure that the file named by the
 * first row was not created along the way.
 */
#include "cli/SimCtlFixture.h"

// Every command checks all its arguments before it opens a port or a file, and says which one is
// wrong. The port named here does not exist: a command that opened it first would fail with 1
// and name the device instead.

namespace {

// Adds nothing to SimCtlFixture; it gives the test a suite name of its own.
class ArgumentCheckTest : public SimCtlFixture
{};

// The checks in the loop are EXPECTs, so one bad row does not hide the rows after it.
TEST_F(ArgumentCheckTest, TheWrongArgumentIsNamedBeforeAnythingIsOpened)
{
    // The leading blank lets a row append it directly. Rows such as "scan --port" leave it out
    // because --port itself is the faulty argument there.
    const std::string port = " --port /dev/qx725-no-such-port";
    // Nothing here creates this file, so a write row that loaded it before checking --stations
    // would meet a missing file first.
    const std::string file = "'" + File("set.qx7") + "'";
    // The rows with no/such/x.qx7 and no/x.mqx name an output in a folder that does not exist.
    // Exit code 2 with that path in the message shows that the output is tried before the port.
    const struct
    {
        std::string arguments;
        // Looked up with find, so it can be a fragment; the rest of the message may change without
        // touching the row.
        std::string named;
    } cases[] = {
        {"new --model 11 -o " + file, "--model 11: takes a model code, 0..10"},
        {"new --model 3", "-o FILE.qx7"},
        {"params --freq 55", "--freq 55: takes 50 or 60"},
        {"params --model", "--model: needs a value"},
        {"show", "FILE: is missing"},
        {"show a.qx7 b.qx7", "b.qx7: is one file too many"},
        {"show -x a.qx7", "-x: is not an option of show"},
        {"pdf " + file, "1 file(s)"},
        {"scan --baud 1234" + port, "--baud 1234: takes 4800, 9600, 19200 or 38400"},
        {"scan --frobnicate" + port, "--frobnicate: is not an option of scan"},
        {"scan --port", "--port: needs COMn"},
        {"read -o x.qx7 --stations 1-x" + port, "--stations 1-x: takes stations 1..254"},
        {"read -o x.qx7 --groups X" + port, "--groups X: takes F, C or F,C"},
        {"read --stations 1,2 -o x.qx7" + port, "-o x.qx7: several stations need {station}"},
        {"read -o '" + File("no/such/x.qx7") + "'" + port, File("no/such/x.qx7")},
        {"write " + file + " --stations 1.5" + port, "--stations 1.5"},
        {"write " + file + " --stations a" + port, "--stations a"},
        {"write " + file + " --stations 0" + port, "--stations 0"},
        {"write " + file + " --stations ALL" + port, "--stations ALL"},
        {"write " + file + " --stations 1,,3" + port, "--stations 1,,3"},
        {"write " + file + " --on-error maybe" + port, "--on-error maybe: takes continue or abort"},
        {"write" + port, "FILE.qx7: is missing"},
        {"monitor --stations 1 --interval x" + port, "--interval x: takes milliseconds"},
        {"monitor" + port, "--stations LIST: is missing"},
        {"listen --count 0" + port, "--count 0: takes a number of lines"},
        {"listen --stations 1" + port, "--stations: is not an option of listen"},
        {"listen --port tcp://127.0.0.1:1", "takes a serial device"},
        {"compare --drive --station 300 --freq 50" + port, "--station 300: takes a station"},
        {"compare --drive --station 1 --freq 50 -o '" + File("no/x.mqx") + "'" + port,
         File("no/x.mqx")},
        {"history --since yesterday", "--since yesterday: takes a UTC time"},
        {"history --since 2026-12-31T08:00+01:00", "--since 2026-12-31T08:00+01:00: takes a UTC"},
        {"history --code F99", "--code F99: takes a parameter code"},
        {"history --station 0", "--station 0: takes a station"},
        {"history --port", "--port: needs a value"},
        {"history --limit 3", "--limit: is not an option of history"},
        {"publish --broker tcp://b --topic p --line L1 --every 1 --stations 1" + port,
         "--broker tcp://b: takes mqtt://HOST[:PORT]"},
        {"publish --broker mqtt://b --topic p/# --line L1 --every 1 --stations 1" + port,
         "--topic p/#: cannot hold the wildcards"},
        {"publish --broker mqtt://b --topic p --line L/1 --every 1 --stations 1" + port,
         "--line L/1: is one level of a topic"},
        {"publish --broker mqtt://b --topic p --line L1 --every 0 --stations 1" + port,
         "--every 0: takes seconds, 0.1..3600"},
        {"publish --broker mqtt://b --topic p --line L1 --stations 1" + port, "--every: is needed"},
        {"publish --broker mqtt://b --topic p --line L1 --every 1 --stations 1 --password-file x"
             + port,
         "--password-file: goes with --username"},
        {"publish --broker mqtt://b --topic p --line L1 --every 1 --stations 1 --cafile x" + port,
         "need an mqtts:// broker"},
        {"publish --broker mqtts://b --topic p --line L1 --every 1 --stations 1 --cert x" + port,
         "--cert, --key: go together, and with --cafile"},
        {"publish --config '" + File("no-such.conf") + "'" + port, File("no-such.conf")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        const CtlResult result = Run(c.arguments);
        // 2 stands for bad arguments; a device that fails to open would give 1.
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
        // The device's name must not appear even beside the right message, so a refusal cannot
        // echo the whole command line.
        EXPECT_EQ(result.err.find("qx725-no-such-port"), std::string::npos) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(File("set.qx7")));
}

} // namespace
