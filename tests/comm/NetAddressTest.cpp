/*
 * Parses network port addresses and sorts address strings by their scheme. Good addresses go
 * through NetAddress::Parse and back through Text, which must give the same string; malformed ones
 * fail Parse but still count as network names. That split keeps a mistyped network address from
 * being treated as a tty path.
 */
#include "comm/port/NetAddress.h"
#include "comm/port/LinePorts.h"

#include <gtest/gtest.h>

namespace {

using Kind = NetAddress::Kind;

TEST(NetAddressTest, WellFormedAddresses)
{
    struct Case
    {
        const char *name;
        Kind kind;
        const char *host;
        int port;
    };
    // The bracketed IPv6 host is compared without its brackets, so Text has to put them back.
    // 65535 is the highest port that parses; 65536 is among the refused ones below.
    for (const Case &c : {Case{"tcp://192.168.1.20:4001", Kind::Raw, "192.168.1.20", 4001},
                          Case{"rfc2217://moxa-7.plant:950", Kind::Rfc2217, "moxa-7.plant", 950},
                          Case{"tcp://[fe80::1%eth0]:23", Kind::Raw, "fe80::1%eth0", 23},
                          Case{"rfc2217://localhost:65535", Kind::Rfc2217, "localhost", 65535},
                          Case{"modbus-tcp://10.0.0.9:502", Kind::ModbusTcp, "10.0.0.9", 502}}) {
        SCOPED_TRACE(c.name);
        const auto address = NetAddress::Parse(c.name);
        ASSERT_TRUE(address);
        EXPECT_EQ(address->kind, c.kind);
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->Text(), c.name) << "composed back as it was written";
    }
}

TEST(NetAddressTest, MalformedAddressesAreRefusedButStayNetworkNames)
{
    // The port is absent, empty, zero, too large or not a number, or the host is empty or badly
    // formed.
    for (const char *name :
         {"tcp://host", "tcp://host:", "tcp://host:0", "tcp://host:65536", "tcp://:4001",
          "tcp://a b:4001", "tcp://host:40x1", "tcp://h:1:2", "rfc2217://[fe80::1:23",
          "tcp://[host]:23", "tcp://user@host:23", "tcp://host/x:23", "modbus-tcp://host"}) {
        EXPECT_FALSE(NetAddress::Parse(name)) << name;
        EXPECT_TRUE(NetAddress::IsNetworkName(name)) << name;
        EXPECT_NE(KindOfAddress(name), PortKind::Tty) << name;
    }
}

TEST(NetAddressTest, KindOfAnAddress)
{
    EXPECT_EQ(KindOfAddress("/dev/ttyUSB0"), PortKind::Tty);
    EXPECT_EQ(KindOfAddress("TCP://host:1"), PortKind::Tty) << "a scheme is written in lower case";
    EXPECT_EQ(KindOfAddress("tcp://host:1"), PortKind::RawTcp);
    EXPECT_EQ(KindOfAddress("rfc2217://host:1"), PortKind::Rfc2217);
    EXPECT_EQ(KindOfAddress("rfc2217://host"), PortKind::Rfc2217);
    EXPECT_EQ(KindOfAddress("modbus-tcp://host:502"), PortKind::ModbusTcp);
    // Parse refuses this same address for its missing port, yet the scheme alone settles the kind.
    EXPECT_EQ(KindOfAddress("modbus-tcp://host"), PortKind::ModbusTcp);
}

} // namespace
