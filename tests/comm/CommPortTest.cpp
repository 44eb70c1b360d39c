/*
 * Runs the port on the slave side of a pseudo-terminal while the test plays the device on the
 * master side, sending bytes, collecting what was written or hanging up. The timing tests pin down
 * the three ways a read ends: its capacity is filled, the line falls quiet for about 50 ms after a
 * byte, or about 400 ms have passed in all. The others check the line settings as the terminal
 * itself reports them, the error codes with the messages shown to the user, and a port that may
 * only receive.
 */
#include "comm/PtyPair.h"

#include "comm/port/CommPort.h"
#include "comm/port/CommResult.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <termios.h>

// The serial port against a real pseudo-terminal. Time bounds are generous: the tests run
// under sanitizers on a loaded machine.

namespace {

using namespace std::chrono_literals;

// Each test starts with a fresh pair and a port already open on it, in the state Open leaves
// behind.
class CommPortTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pty.Ok());
        ASSERT_EQ(m_port.Open(m_pty.Path(), 2048, 2048), 0);
    }

    // Asks the terminal through the pair's own descriptor instead of the port. Settings belong to
    // the terminal and not to a descriptor, so this shows what really reached the line and not
    // what the port remembers.
    termios LineSettings() const
    {
        termios tio{};
        tcgetattr(m_pty.Slave(), &tio);
        return tio;
    }

    // Reads with capacity and reports the time it took.
    int TimedRead(int capacity, int *count, long *elapsedMs, int timeoutMs = -1)
    {
        // A timeoutMs of -1 sets no limit of the caller's, so the read ends by the port's own
        // time-outs.
        const auto start = SteadyClock::now();
        const int result = m_port.Read(m_buffer, capacity, count, timeoutMs);
        *elapsedMs = MsSince(start);
        return result;
    }

    // The order matters: the port is built with a reference to the prompts, so they must be
    // declared before it, and destruction in reverse order ends the port before the prompts and
    // the terminal go.
    PtyPair m_pty;
    ScriptedPrompts m_prompts;
    CCommPort m_port{m_prompts};
    char m_buffer[128] = {};
};

TEST_F(CommPortTest, SilentLineEndsAfterAbout400Ms)
{
    // Starts at -1 so that the 0 expected below proves the read sets the count even when nothing
    // arrived.
    int count = -1;
    long elapsed = 0;
    EXPECT_EQ(TimedRead(80, &count, &elapsed), 0);
    EXPECT_EQ(count, 0);
    EXPECT_GE(elapsed, 350);
    EXPECT_LE(elapsed, 900);
}

TEST_F(CommPortTest, ReadReturnsAtCapacityElseAfterTheGap)
{
    // 17 characters with the CR and LF, exactly the capacity asked for in the loop below.
    const std::string reply = ":01080000A5371B\r\n";
    int count = 0;
    long elapsed = 0;
    // The quickest of three reads, so a busy machine's scheduling delay is not taken for
    // a wait: a read that waited for the gap could never be under 50 ms.
    long quickest = 1000;
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_pty.Send(reply);
        EXPECT_EQ(TimedRead(17, &count, &elapsed), 0);
        EXPECT_EQ(std::string(m_buffer, static_cast<std::size_t>(count)), reply);
        quickest = std::min(quickest, elapsed);
    }
    EXPECT_LT(quickest, 45) << "capacity reached: no gap to wait for";

    // The same 17 bytes cannot fill a capacity of 80, so the read returns them only once the line
    // has been quiet for the gap.
    m_pty.Send(reply);
    EXPECT_EQ(TimedRead(80, &count, &elapsed), 0);
    EXPECT_EQ(std::string(m_buffer, static_cast<std::size_t>(count)), reply);
    EXPECT_GE(elapsed, 45);
    EXPECT_LT(elapsed, 350);
}

TEST_F(CommPortTest, ReadEndsAbout50MsAfterTheLastByte)
{
    SteadyClock::time_point lastByte;
    std::thread line([&] {
        m_pty.Send(":0108000");
        // The pause is shorter than the 50 ms gap, so the read must join both pieces, 8 and 9
        // characters, into one reply of 17.
        std::this_thread::sleep_for(30ms);
        lastByte
            = SteadyClock::now(); // before the send, so a delay after it cannot shorten the gap
        m_pty.Send("0A5371B\r\n");
    });
    int count = 0;
    const int result = m_port.Read(m_buffer, 80, &count, -1);
    const auto end = SteadyClock::now();
    // The join comes before lastByte is used: the other thread writes it, and only after the join
    // is it sure to be set and free to read.
    line.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(count, 17);
    EXPECT_GE(MsSince(lastByte, end), 40);
    EXPECT_LE(MsSince(lastByte, end), 250);
}

TEST_F(CommPortTest, ReadEndsAfter400MsWhileBytesKeepComing)
{
    std::atomic<bool> stop{false};
    std::thread line([&] {
        // A byte every 20 ms never leaves a 50 ms gap, and 80 bytes would take 1600 ms, so only
        // the overall limit can end this read, with about 20 bytes in hand.
        while (!stop) {
            m_pty.Send("0");
            std::this_thread::sleep_for(20ms);
        }
    });
    int count = 0;
    long elapsed = 0;
    const int result = TimedRead(80, &count, &elapsed);
    // Must be set before the join, or the sending thread would never end.
    stop = true;
    line.join();
    EXPECT_EQ(result, 0);
    EXPECT_GE(elapsed, 350);
    EXPECT_LE(elapsed, 700);
    EXPECT_GE(count, 5);
    EXPECT_LE(count, 30);
}

TEST_F(CommPortTest, ReadTimeoutModes)
{
    int count = 0;
    long elapsed = 0;
    // Without read time-outs a read waits for its capacity; only the caller's limit ends it.
    ASSERT_EQ(m_port.SetReadTimeouts(1), 0);
    m_pty.Send("abc");
    EXPECT_EQ(TimedRead(80, &count, &elapsed, 300), CommResult::TimedOut);
    // A read ended by the caller's limit reports no bytes, although three had arrived.
    EXPECT_EQ(count, 0);
    EXPECT_GE(elapsed, 250);

    EXPECT_EQ(m_port.SetReadTimeouts(2), CommResult::InvalidArgument);
    EXPECT_EQ(m_port.LastError(), CommResult::InvalidArgument);
    m_pty.Send("abc");
    EXPECT_EQ(TimedRead(80, &count, &elapsed, 300), CommResult::TimedOut)
        << "a refused mode must leave the time-outs as they were";

    ASSERT_EQ(m_port.SetReadTimeouts(0), 0);
    m_pty.Send("abc");
    EXPECT_EQ(TimedRead(80, &count, &elapsed, 300), 0);
    // Three and not nine: the bytes sent for the two reads that timed out do not turn up in a
    // later one.
    EXPECT_EQ(count, 3);
}

TEST_F(CommPortTest, OpenTwiceKeepsThePortUsable)
{
    // The second open fails with its own code and leaves the first one in force, which the write
    // and the bytes received on the other side prove.
    EXPECT_EQ(m_port.Open(m_pty.Path(), 2048, 2048), CommResult::AlreadyOpen);
    EXPECT_EQ(m_port.LastError(), CommResult::AlreadyOpen);
    int written = 0;
    EXPECT_EQ(m_port.WriteString(":01\r\n", &written, -1), 0);
    EXPECT_EQ(written, 5);
    EXPECT_EQ(m_pty.Receive("\n", 500), ":01\r\n");
}

TEST_F(CommPortTest, SecondProgramCannotOpenTheSamePort)
{
    // A second port object in the same process stands in for the other program; it is refused
    // while the fixture's port holds the device.
    CCommPort other(m_prompts);
    EXPECT_EQ(other.Open(m_pty.Path(), 2048, 2048), EBUSY);
    EXPECT_FALSE(other.IsOpen());
}

TEST_F(CommPortTest, ClosedPortReportsNotOpen)
{
    ASSERT_EQ(m_port.Close(), 0);
    // Drops what was shown so far, so that the list at the end holds only the messages of calls on
    // the closed port.
    m_prompts.Clear();
    int count = -1, written = -1;
    EXPECT_EQ(m_port.Read(m_buffer, 80, &count, -1), CommResult::NotOpen);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(m_port.Write("x", 1, &written, -1), CommResult::NotOpen);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(m_port.SetState(9600, 8, 0, 0), CommResult::NotOpen);
    EXPECT_EQ(m_port.SetHandshaking(0), CommResult::NotOpen);
    EXPECT_EQ(m_port.SetReadTimeouts(0), CommResult::NotOpen);
    EXPECT_EQ(m_port.WaitEvent(10), CommResult::NotOpen);
    EXPECT_EQ(m_port.GetBaudRate(), -1);
    EXPECT_EQ(m_port.LastError(), CommResult::NotOpen);
    // Closing a closed port is no error, so callers may close without asking first.
    EXPECT_EQ(m_port.Close(), 0);
    // Most of the calls above only return their code; just these two messages reach the user.
    EXPECT_EQ(m_prompts.MessageTexts(),
              (std::vector<std::string>{"Device is not opened!",
                                        "method called when device is not open!"}));
}

TEST_F(CommPortTest, SetStateSetsTheLineSettings)
{
    struct Case
    {
        // Parity is 0 for none, 1 for odd and 2 for even; stop bits are 0 for one and 2 for two.
        // So 19200, 8, 1, 2 must show INPCK, PARODD and CSTOPB all set.
        int baud, dataBits, parity, stopBits;
        speed_t speed;
    };
    // A pseudo-terminal forces 8 data bits and clears PARENB; the parity check (INPCK), the
    // sense of the parity, the stop bits and the speed survive and are what is read back.
    for (const Case &c : {Case{4800, 8, 0, 0, B4800}, Case{9600, 7, 2, 0, B9600},
                          Case{19200, 8, 1, 2, B19200}, Case{38400, 8, 0, 2, B38400}}) {
        SCOPED_TRACE(c.baud);
        ASSERT_EQ(m_port.SetState(c.baud, c.dataBits, c.parity, c.stopBits), 0);
        const termios tio = LineSettings();
        EXPECT_EQ(cfgetospeed(&tio), c.speed);
        EXPECT_EQ((tio.c_iflag & INPCK) != 0, c.parity != 0);
        EXPECT_EQ((tio.c_cflag & PARODD) != 0, c.parity == 1);
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.stopBits == 2);
        EXPECT_EQ(m_port.GetBaudRate(), c.baud);
        EXPECT_EQ(m_port.GetParity(), c.parity);
        EXPECT_EQ(m_port.GetStopBits(), c.stopBits);
    }
    // Reading the settings back asks the user nothing, with parity or without.
    EXPECT_TRUE(m_prompts.MessageTexts().empty());
}

TEST_F(CommPortTest, SetStateRefusesCodesOutsideTheTable)
{
    // Sets a known state with even parity first, so that the checks at the end can tell whether a
    // refused call changed the speed or the parity.
    ASSERT_EQ(m_port.SetState(9600, 8, 2, 0), 0);
    // Each row breaks a single code: the speed, the data bits, the parity, then the stop bits,
    // where 1 is not in the table although 0 and 2 are.
    for (const auto &[baud, bits, parity, stop] :
         {std::tuple{12345, 8, 0, 0}, {9600, 9, 0, 0}, {9600, 8, 3, 0}, {9600, 8, 0, 1}}) {
        EXPECT_EQ(m_port.SetState(baud, bits, parity, stop), EINVAL);
    }
    const termios tio = LineSettings();
    EXPECT_EQ(cfgetospeed(&tio), B9600);
    EXPECT_NE(tio.c_iflag & INPCK, 0u);
}

TEST_F(CommPortTest, HandshakingModes)
{
    ASSERT_EQ(m_port.GetHandshaking(), 2) << "Open leaves the hardware mode";
    ASSERT_EQ(m_port.SetHandshaking(1), 0);
    EXPECT_EQ(LineSettings().c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    EXPECT_EQ(m_port.GetHandshaking(), 1);
    // Unlike SetReadTimeouts, which refuses an unknown mode with InvalidArgument, this returns 0
    // and keeps the mode that was set.
    EXPECT_EQ(m_port.SetHandshaking(7), 0) << "an unknown mode changes nothing";
    EXPECT_EQ(m_port.GetHandshaking(), 1);
    ASSERT_EQ(m_port.SetHandshaking(2), 0);
    const termios tio = LineSettings();
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u) << "output must never wait for CTS";
    EXPECT_EQ(m_port.GetHandshaking(), 2);
    ASSERT_EQ(m_port.SetHandshaking(0), 0);
    EXPECT_EQ(m_port.GetHandshaking(), 0);
}

TEST_F(CommPortTest, OpenSetsRawMode)
{
    const termios tio = LineSettings();
    // With ICANON input would wait for a line end, with ECHO the drive's replies would be sent
    // back onto the line, and with ISIG some bytes would raise signals.
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
    // These would change or drop the carriage return or line feed that ends a frame; OPOST could
    // do the same to output.
    EXPECT_EQ(tio.c_iflag & (ICRNL | INLCR | IGNCR), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    // CLOCAL makes the terminal ignore the modem's carrier line, and CREAD switches the receiver
    // on.
    EXPECT_NE(tio.c_cflag & CLOCAL, 0u);
    EXPECT_NE(tio.c_cflag & CREAD, 0u);
}

TEST_F(CommPortTest, HangUpEndsReadAndWriteWithAnError)
{
    std::thread unplug([&] {
        // Gives the read time to start waiting, so the hang-up meets it in the middle and not
        // before it begins.
        std::this_thread::sleep_for(60ms);
        m_pty.CloseMaster();
    });
    int count = -1;
    long elapsed = 0;
    const int result = TimedRead(80, &count, &elapsed);
    unplug.join();
    EXPECT_EQ(result, EIO);
    EXPECT_EQ(count, 0);
    EXPECT_LT(elapsed, 300) << "a hang-up ends the read at once, not by the time-out";
    int written = 0;
    EXPECT_EQ(m_port.Write("x", 1, &written, -1), EIO);
    // The failed write returns EIO without a message, so only the read's message is listed, and
    // the port can still be closed normally.
    EXPECT_EQ(m_prompts.MessageTexts(), std::vector<std::string>{"Unable to read the data!"});
    EXPECT_EQ(m_port.Close(), 0);
}

TEST_F(CommPortTest, WaitEventReportsArrivingInput)
{
    // The line is quiet at first, so the wait runs out; this also shows that Open leaves no event
    // pending.
    EXPECT_EQ(m_port.WaitEvent(50), CommResult::TimedOut);
    m_pty.Send(":");
    EXPECT_EQ(m_port.WaitEvent(1000), 0);
    EXPECT_EQ(m_port.LineEventMask(), CCommPort::kEventRxChar);
}

TEST(CommPortOpenTest, FailuresLeaveThePortClosed)
{
    ScriptedPrompts prompts;
    CCommPort port(prompts);
    // A missing device is reported by the code alone, with no message, while a device that opens
    // but fails its setup, as below, also shows one.
    EXPECT_EQ(port.Open("/nonexistent/ttyUSB9", 2048, 2048), ENOENT);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(prompts.Entries().empty());
    // Not a terminal: it opens but cannot be set up.
    EXPECT_EQ(port.Open("/dev/null", 2048, 2048), ENOTTY);
    EXPECT_FALSE(port.IsOpen());
    // The path of the last attempt is kept even though the port is closed.
    EXPECT_EQ(port.DevicePath(), "/dev/null");
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{"unable to setup the COM-port!"});
}

} // namespace

// The listener's port: it reads the line as any port does, holds the lock as any port does,
// and not a byte of it reaches the line.
TEST(ReceiveOnlyPortTest, ReadsTheLineAndSendsNothing)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    ScriptedPrompts prompts;
    CCommPort port(prompts);
    // Set before Open, so that opening the line already happens in the receive-only mode.
    port.SetReceiveOnly(true);
    ASSERT_EQ(port.Open(pty.Path(), 0, 0), 0);
    EXPECT_EQ(port.SetState(9600, 8, 0, 0), 0);
    int written = -1;
    EXPECT_NE(port.Write(":010800000000F7\r\n", 17, &written, 100), 0);
    EXPECT_EQ(written, 0);
    EXPECT_NE(port.SetHandshaking(2), 0) << "RTS may switch an RS-485 driver on";
    EXPECT_EQ(pty.Receive("\n", 300), "") << "nothing reached the line";
    CCommPort other(prompts);
    EXPECT_EQ(other.Open(pty.Path(), 0, 0), EBUSY);

    // Far more than one transaction's bytes: a listener hears a busy line for hours.
    std::size_t heard = 0;
    char buffer[1024];
    for (int round = 0; round < 8; ++round) {
        pty.Send(std::string(1000, 'x'));
        // A read may return only part of the 1000 bytes, so the loop goes on until the running
        // total reaches this round's mark, 3000 after the third round. The next block is sent only
        // then, which keeps the terminal's buffer from filling up.
        while (heard < 1000u * static_cast<std::size_t>(round + 1)) {
            int count = 0;
            ASSERT_EQ(port.Read(buffer, sizeof buffer, &count, -1), 0) << "after " << heard;
            // Stops the test if the line falls silent; without it a lost byte would keep this loop
            // running forever.
            ASSERT_GT(count, 0) << "after " << heard;
            heard += static_cast<std::size_t>(count);
        }
    }
    EXPECT_EQ(heard, 8000u);
}
