/*
 * Opens the drive protocol by a COM name and checks that the number in it, here 3, is looked up in
 * the table and leads to the pseudo-terminal's path.
 */
#include "comm/PtyPair.h"

#include "comm/protocol/DriveProtocol.h"
#include "document/AppState.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

// Which port the drive protocol opens for a name.

namespace {

TEST(ProtocolPortTest, PortNamesAreMappedToDevices)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    ScriptedPrompts prompts;
    AppState state;
    CDriveProtocol protocol(prompts);
    protocol.SetPortDevices(PortNames({{3, pty.Path()}}));
    EXPECT_EQ(protocol.Open("COM3", 2048, 2048), 0);
    EXPECT_EQ(protocol.DevicePath(), pty.Path());
}

} // namespace
