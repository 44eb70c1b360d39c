// A line held by this program serves the user's other programs through its socket: their
// transactions on its line, a peer of another user or one that sends garbage turned away, and
// a socket folder that others could write in refused.
#include "comm/job/LineHolder.h"
#include "comm/job/LineOwner.h"
#include "comm/port/HeldPort.h"
#include "comm/port/HolderSocket.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"
#include "sim/SimulatedLine.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kF07 = 7;

// A connection to the holder's socket, as any program could make one; -1 when refused.
int Connect(const std::string &path)
{
    // Zeroing the whole address matters: strncpy below copies at most one byte less than sun_path
    // holds, so the last byte stays NUL even when a long path is cut short.
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::strncpy(where.sun_path, path.c_str(), sizeof(where.sun_path) - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&where), sizeof(where)) == 0)
        return fd;
    // A refused connect still leaves an open descriptor, which has to be closed here because the
    // caller only gets -1.
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Whether the holder ends the connection within a few seconds without a word.
bool Dropped(int fd)
{
    pollfd watch{fd, POLLIN, 0};
    char byte = 0;
    // poll also wakes for a hang-up, and read then returns 0 at the end of the stream. A byte from
    // the holder gives 1, a failed read gives -1 and a time-out makes poll return 0, so none of
    // these counts as dropped.
    return ::poll(&watch, 1, 5000) == 1 && ::read(fd, &byte, 1) == 0;
}

// Plays the holding program: m_owner runs the jobs that use m_holderProtocol, and each test puts a
// LineHolder on top of the two after Hold() has opened the line. The clients are separate
// CDriveProtocol objects in the same process, which reach the simulated drive through the socket
// once ThroughHolders has been applied to them.
class LineHolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1);
        SimLineConfig config;
        SimDriveConfig drive;
        drive.station = 1;
        config.drives = {drive};
        m_line = std::make_unique<SimulatedLine>(config);
        std::string error;
        ASSERT_TRUE(m_line->Start(&error)) << error;
        m_line->SetRegister(1, RegisterOf(kF07), 4321);
    }

    // The holder's line open on its owner, as a connect leaves it.
    void Hold()
    {
        // Starts as a failure, so a job that never ran cannot pass the check below. SetState's
        // result replaces Open's, so one check covers both. A failing ASSERT leaves only this
        // function, and the calling test goes on.
        int opened = -1;
        m_owner.Run([&] {
            opened = m_holderProtocol.Open(m_line->SlavePath(), 2048, 2048);
            if (opened == 0)
                opened = m_holderProtocol.SetState(38400, 8, 0, 0);
        });
        ASSERT_EQ(opened, 0);
    }

    std::string SocketPath() const { return HolderSocket::PathFor(m_line->SlavePath(), nullptr); }

    // Another program's line: through the holder when the device is locked.
    static void ThroughHolders(CDriveProtocol &protocol)
    {
        protocol.SetHeldPortMaker([](const std::string &device) -> std::unique_ptr<LinePort> {
            auto held = std::make_unique<HeldPort>();
            // A null port tells the protocol that no holder serves the device, and its Open then
            // reports EBUSY, as the folder test expects.
            if (held->Open(device, 0, 0) != 0)
                return nullptr;
            return held;
        });
    }

    TempFolder m_runtime{"qx725-run"};
    std::unique_ptr<SimulatedLine> m_line;
    ScriptedPrompts m_prompts;
    CDriveProtocol m_holderProtocol{m_prompts};
    // Declared last and so destroyed first, while the protocol and the prompts that its jobs use
    // still exist.
    LineOwner m_owner{"qx-holder"};
};

// Follows one value through both programs: the client reads the 4321 set in SetUp and writes 4550,
// which must then show in the simulator's register and in the holder's own read.
TEST_F(LineHolderTest, AnotherProgramsRequestsRunOnTheHeldLine)
{
    Hold();
    const LineHolder holder(m_owner, m_holderProtocol);
    struct stat st
    {};
    ASSERT_EQ(::stat(SocketPath().c_str(), &st), 0);
    // The mask strips the file type bits from st_mode and leaves only the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the socket is the user's alone";

    ScriptedPrompts clientPrompts;
    CDriveProtocol client(clientPrompts);
    EXPECT_EQ(client.Open(m_line->SlavePath(), 2048, 2048), EBUSY) << "no holder asked for";
    ThroughHolders(client);
    ASSERT_EQ(client.Open(m_line->SlavePath(), 2048, 2048), 0);
    EXPECT_FALSE(client.HoldsDevice());
    std::uint16_t value = 0;
    ASSERT_EQ(client.ReadRegister(1, RegisterOf(kF07), &value), ReplyOk);
    EXPECT_EQ(value, 4321);
    ASSERT_EQ(client.WriteParameterValue(1, kF07, 4550), ReplyOk);
    EXPECT_EQ(m_line->Register(1, RegisterOf(kF07)), 4550);
    // The holder's own requests go on between.
    int ownResult = -1;
    m_owner.Run([&] { ownResult = m_holderProtocol.ReadRegister(1, RegisterOf(kF07), &value); });
    EXPECT_EQ(ownResult, ReplyOk);
    EXPECT_EQ(value, 4550);

    // The holder lets go of the device: its socket goes with it.
    m_owner.Run([&] { m_holderProtocol.Close(); });
    EXPECT_NE(::stat(SocketPath().c_str(), &st), 0);
    // The failing request comes first, then the question whether the device was lost: it is this
    // request that runs into the closed connection.
    EXPECT_NE(client.ReadRegister(1, RegisterOf(kF07), &value), ReplyOk);
    EXPECT_TRUE(client.DeviceLost()) << "a holder gone is a lost link";
}

TEST_F(LineHolderTest, APeerThatSendsGarbageIsDroppedAndOthersAreServed)
{
    Hold();
    const LineHolder holder(m_owner, m_holderProtocol);
    const std::string tooLong("\xFF\xFF\xFF\x7F", 4);
    // The explicit length is needed because the literal contains NUL bytes: built without it, the
    // string would end after its first byte.
    const std::string unknownKind("\x01\x00\x00\x00Z", 5);
    const std::string shortExchange("\x02\x00\x00\x00X\x01", 6);
    for (const std::string &garbage : {tooLong, unknownKind, shortExchange}) {
        // Each piece of garbage gets a connection of its own, since the holder is expected to end
        // it. One LineHolder lives through all three and must still serve the proper client
        // afterwards.
        const int fd = Connect(SocketPath());
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, garbage.data(), garbage.size()), ssize_t(garbage.size()));
        EXPECT_TRUE(Dropped(fd)) << garbage.size() << " bytes";
        ::close(fd);
    }
    ScriptedPrompts clientPrompts;
    CDriveProtocol client(clientPrompts);
    ThroughHolders(client);
    ASSERT_EQ(client.Open(m_line->SlavePath(), 2048, 2048), 0);
    std::uint16_t value = 0;
    EXPECT_EQ(client.ReadRegister(1, RegisterOf(kF07), &value), ReplyOk);
}

TEST_F(LineHolderTest, APeerOfAnotherUserIsRefused)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root, to be another user";
    Hold();
    const LineHolder holder(m_owner, m_holderProtocol);
    // Only the holder's check of the peer stands in the way now.
    const std::string path = SocketPath();
    // Connecting needs search permission on both folders and write permission on the socket. The
    // path was taken before these changes because PathFor gives an empty one for a folder opened
    // to others, such as 0755.
    ASSERT_EQ(::chmod(m_runtime.Path().c_str(), 0711), 0);
    ASSERT_EQ(::chmod((m_runtime.Path() + "/qx725").c_str(), 0711), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    // The child gives up its group before its user, since without root it could no longer change
    // the group. Its verdict travels back in the exit code, as gtest's checks in the child would
    // not reach the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        // Calls a child of a threaded process may make, only.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        // Copies the terminating NUL too. The string was built before the fork, so the child
        // allocates nothing.
        std::memcpy(where.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr *>(&where), sizeof(where)))
            ::_exit(2);
        const char hello[] = {1, 0, 0, 0, 'H'};
        if (::write(fd, hello, sizeof(hello)) != ssize_t(sizeof(hello)))
            ::_exit(0); // closed before it could ask
        pollfd watch{fd, POLLIN, 0};
        char byte = 0;
        // Only a byte that arrives counts as a greeting; an end of stream or a failed read gives
        // exit code 0.
        const bool greeted = ::poll(&watch, 1, 5000) == 1 && ::read(fd, &byte, 1) == 1;
        ::_exit(greeted ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: greeted, 2: could not connect, 3: no setuid";
}

struct FolderCase
{
    const char *name;
    mode_t mode;
    bool asLink;
    bool otherOwner;
};

TEST_F(LineHolderTest, ASocketFolderOthersCouldWriteInIsRefused)
{
    const FolderCase cases[] = {
        {"0700, the user's", 0700, false, false},
        {"open to the group and others", 0755, false, false},
        {"writable by all", 0777, false, false},
        {"a link to a folder of the user's", 0700, true, false},
        {"another user's", 0700, false, true},
    };
    // Each case gets a fresh runtime folder and points XDG_RUNTIME_DIR at it, so PathFor judges
    // the folder prepared here and not the one from SetUp.
    for (const FolderCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.otherOwner && ::getuid() != 0)
            continue;
        TempFolder runtime("qx725-run");
        ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
        const std::string folder = runtime.Path() + "/qx725";
        const std::string real = c.asLink ? runtime.Path() + "/elsewhere" : folder;
        ASSERT_EQ(::mkdir(real.c_str(), 0700), 0);
        // mkdir's mode is cut by the umask, so chmod sets it exactly: under umask 022 a folder
        // made with 0777 would end up as 0755 and repeat the case before it.
        ASSERT_EQ(::chmod(real.c_str(), c.mode), 0);
        if (c.asLink) {
            ASSERT_EQ(::symlink(real.c_str(), folder.c_str()), 0);
        }
        if (c.otherOwner) {
            ASSERT_EQ(::chown(real.c_str(), 65534, 65534), 0);
        }
        // Of the five cases only the first meets all three conditions; every other row breaks
        // exactly one of them, so a wrong result points to one check.
        const bool accepted = c.mode == 0700 && !c.asLink && !c.otherOwner;
        std::string why;
        EXPECT_EQ(!HolderSocket::PathFor(m_line->SlavePath(), &why).empty(), accepted) << why;
        if (accepted)
            continue;
        EXPECT_FALSE(why.empty());
        // The holder serves nobody there, and a client finds no holder: the port stays busy.
        Hold();
        {
            // The inner scope ends the client and the holder before the device is closed below.
            const LineHolder holder(m_owner, m_holderProtocol);
            ScriptedPrompts clientPrompts;
            CDriveProtocol client(clientPrompts);
            ThroughHolders(client);
            EXPECT_EQ(client.Open(m_line->SlavePath(), 2048, 2048), EBUSY);
        }
        // Lets go of the device so that Hold() can open it again for the next case.
        m_owner.Run([&] { m_holderProtocol.Close(); });
    }
}

} // namespace
