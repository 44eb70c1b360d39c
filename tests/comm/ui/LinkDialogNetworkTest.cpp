/*
 * Drives the network part of the link dialog through its own widgets and reads the outcome from
 * dialog.Choice(), from the address text and from which controls are enabled. Ticking the use box
 * hands the link over to the server and disables the COM port list; clearing it gives the list
 * back. Each test builds its own dialog, so no state passes between them.
 */
#include "comm/ui/LinkDialog.h"
#include "comm/ui/NetworkLineBox.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

// A serial server on the network is chosen in the link dialog beside the COM ports.

namespace {

// Control() finds widgets by these numbers, so they must stay equal to the ids the dialog gives
// its connect button and its port list.
constexpr int kConnectButton = 1;
constexpr int kPortList = 1162;

TEST(LinkDialogNetwork, ShowsTheKeptServerAndHandsBackTheChoice)
{
    LinkChoice initial;
    initial.Network = {true, "10.0.0.5", 950, NetworkLine::Rfc2217};
    CLinkDialog dialog(initial, false);
    CNetworkLineBox *network = dialog.NetworkBox();
    EXPECT_TRUE(network->UseBox()->isChecked());
    EXPECT_EQ(network->HostEdit()->text(), "10.0.0.5");
    EXPECT_EQ(network->PortBox()->value(), 950);
    EXPECT_EQ(network->KindList()->currentText(), "RFC 2217");
    EXPECT_FALSE(dialog.Control(kPortList)->isEnabled()) << "the server replaces the COM port";

    network->KindList()->setCurrentIndex(0);
    network->PortBox()->setValue(4001);
    // The blanks around the name are dropped in the choice, which holds "moxa-2".
    network->HostEdit()->setText(" moxa-2 ");
    EXPECT_EQ(dialog.Choice().Network, (NetworkLine{true, "moxa-2", 4001, NetworkLine::Raw}));
    network->UseBox()->setChecked(false);
    EXPECT_FALSE(dialog.Choice().Network.Use);
    EXPECT_TRUE(dialog.Control(kPortList)->isEnabled());
    EXPECT_FALSE(network->HostEdit()->isEnabled());
}

TEST(LinkDialogNetwork, AServerWithoutAnAddressCannotBeConnectedTo)
{
    CLinkDialog dialog(LinkChoice{}, false);
    CNetworkLineBox *network = dialog.NetworkBox();
    EXPECT_FALSE(network->UseBox()->isChecked());
    network->UseBox()->setChecked(true);
    // The host is still empty here, and a blank inside the name, as in "a b" below, blocks
    // connecting too.
    EXPECT_FALSE(dialog.Control(kConnectButton)->isEnabled());
    network->HostEdit()->setText("a b");
    EXPECT_FALSE(dialog.Control(kConnectButton)->isEnabled());
    network->HostEdit()->setText("192.168.7.40");
    EXPECT_TRUE(dialog.Control(kConnectButton)->isEnabled());
    EXPECT_EQ(network->Address(), "tcp://192.168.7.40:4001");
    // Only the scheme follows the kind; host and port 4001 stay.
    network->KindList()->setCurrentIndex(network->KindList()->findData(NetworkLine::ModbusTcp));
    EXPECT_EQ(network->Address(), "modbus-tcp://192.168.7.40:4001");
}

TEST(LinkDialogNetwork, CannotBeChangedWhileConnected)
{
    LinkChoice initial;
    initial.Network = {true, "srv", 23, NetworkLine::Raw};
    CLinkDialog dialog(initial, true);
    CNetworkLineBox *network = dialog.NetworkBox();
    for (QWidget *control :
         {static_cast<QWidget *>(network->UseBox()), static_cast<QWidget *>(network->HostEdit()),
          static_cast<QWidget *>(network->PortBox()), static_cast<QWidget *>(network->KindList())})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_FALSE(dialog.Control(kConnectButton)->isEnabled());
}

} // namespace
