// The port of a line bound to its owner's thread: the owner uses it as before, a use from any
// other thread stops a debug build, so that a port call left on the wrong thread fails the
// first test that reaches it.

#include "support/ScriptedPrompts.h"

#include "comm/job/LineOwner.h"
#include "comm/protocol/DriveProtocol.h"
#include "document/AppState.h"

#include <gtest/gtest.h>

namespace {

TEST(BoundPortTest, APortBoundToItsOwnerStopsADebugBuildWhenUsedFromAnotherThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScriptedPrompts prompts;
    AppState state;
    CDriveProtocol protocol(prompts);
    // Not bound yet: any thread may use it.
    EXPECT_FALSE(protocol.IsOpen());
    LineOwner owner;
    bool open = true;
    owner.Run([&] {
        protocol.BindPortToThisThread();
        open = protocol.IsOpen();
    });
    EXPECT_FALSE(open);
    EXPECT_DEBUG_DEATH(static_cast<void>(protocol.IsOpen()), "port used off the thread");
    EXPECT_DEBUG_DEATH(protocol.SetSilenceLimit(std::chrono::milliseconds(10)),
                       "port used off the thread");
}

} // namespace
