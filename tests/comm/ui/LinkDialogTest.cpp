/*
 * Exercises the serial side of the link dialog: a LinkChoice goes in, widgets found by id are
 * clicked or edited, and dialog.Choice() and dialog.result() are read back. The fixture clears the
 * environment variable that can override the device of port 3, because several tests open on that
 * port. The second constructor argument says whether a drive is connected, which decides whether
 * the settings or the disconnect button can be used.
 */
#include "comm/ui/LinkDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>

namespace {

// The line-setting radio buttons and the code each stands for.
const std::pair<int, int> kSpeedButtons[] = {{CLinkDialog::kSpeed4800, 4800},
                                             {CLinkDialog::kSpeed9600, 9600},
                                             {CLinkDialog::kSpeed19200, 19200},
                                             {CLinkDialog::kSpeed38400, 38400}};

// The cast yields null when the id belongs to some other kind of widget, and the callers use the
// result without a check, so pass ids of radio buttons only.
QRadioButton *Radio(const CLinkDialog &dialog, int id)
{
    return qobject_cast<QRadioButton *>(dialog.Control(id));
}

// As with Radio(), an id that is not a push button gives null.
QPushButton *Button(const CLinkDialog &dialog, int id)
{
    return qobject_cast<QPushButton *>(dialog.Control(id));
}

// The ids of the checked line-setting buttons.
std::vector<int> Checked(const CLinkDialog &dialog)
{
    std::vector<int> ids;
    // The loop needs the ids from kSpeed4800 to kStop2 to be consecutive and to belong to radio
    // buttons without a gap. The result is in id order, so expected lists are written as speed,
    // data bits, parity, stop bits.
    for (int id = CLinkDialog::kSpeed4800; id <= CLinkDialog::kStop2; ++id) {
        if (Radio(dialog, id)->isChecked())
            ids.push_back(id);
    }
    return ids;
}

class LinkDialogTest : public testing::Test
{
protected:
    // A value left in the environment would replace the device of port 3, and the tests that
    // expect /dev/ttyS2 or an editable device list would fail.
    void SetUp() override { ::unsetenv("QX725_COM3"); }
};

TEST_F(LinkDialogTest, OpensOnTheKeptSettingsAndStation)
{
    LinkChoice initial;
    initial.ComPort = 3;
    initial.BaudRate = 9600;
    initial.DataLengthBits = 7;
    initial.ParityBit = 1;
    initial.StopBits = 2;
    initial.Stations.InitialStation = 17;
    CLinkDialog dialog(initial, false);

    EXPECT_EQ(dialog.windowTitle(), "连接");
    auto *ports = qobject_cast<QComboBox *>(dialog.Control(CLinkDialog::kPortList));
    ASSERT_EQ(ports->count(), 8);
    EXPECT_EQ(ports->itemText(7), "8");
    // List indexes start at 0 and port numbers at 1, so port 3 is index 2. The on-board device
    // name counts from 0 as well, which gives /dev/ttyS2.
    EXPECT_EQ(ports->currentIndex(), 2);
    EXPECT_EQ(dialog.DeviceList()->currentText(), "/dev/ttyS2");
    EXPECT_EQ(Checked(dialog), (std::vector<int>{CLinkDialog::kSpeed9600, CLinkDialog::kData7,
                                                 CLinkDialog::kParityOdd, CLinkDialog::kStop2}));
    EXPECT_EQ(qobject_cast<QLineEdit *>(dialog.Control(CLinkDialog::kStationText))->text(), "17");
    EXPECT_TRUE(Radio(dialog, CLinkDialog::kSingle)->isChecked());
    EXPECT_FALSE(Button(dialog, CLinkDialog::kDisconnect)->isEnabled()) << "nothing to disconnect";
    EXPECT_TRUE(Button(dialog, CLinkDialog::kConnect)->isDefault());
}

TEST_F(LinkDialogTest, SettingsItCannotShowShowAsTheDefaultsAndConnectWithThem)
{
    LinkChoice initial;
    initial.BaudRate = 1234;
    initial.DataLengthBits = 6;
    initial.ParityBit = 5;
    // The stop bit codes are 0 for kStop1 and 2 for kStop2, so 1 is a code without a button, not
    // one stop bit.
    initial.StopBits = 1;
    // The list ends at port 8, so 12 falls back to index 0, which is port 1.
    initial.ComPort = 12;
    CLinkDialog dialog(initial, false);
    EXPECT_EQ(Checked(dialog), (std::vector<int>{CLinkDialog::kSpeed38400, CLinkDialog::kData8,
                                                 CLinkDialog::kParityNone, CLinkDialog::kStop1}));
    EXPECT_EQ(qobject_cast<QComboBox *>(dialog.Control(CLinkDialog::kPortList))->currentIndex(), 0);
    Button(dialog, CLinkDialog::kConnect)->click();
    EXPECT_EQ(dialog.result(), LinkDialogResult::Connect);
    // The choice now holds what the buttons showed, and none of the unusable initial values comes
    // through: 1234 has become 38400 and stop code 1 has become 0.
    EXPECT_EQ(dialog.Choice().BaudRate, 38400);
    EXPECT_EQ(dialog.Choice().DataLengthBits, 8);
    EXPECT_EQ(dialog.Choice().ParityBit, 0);
    EXPECT_EQ(dialog.Choice().StopBits, 0);
    EXPECT_EQ(dialog.Choice().ComPort, 1);
}

TEST_F(LinkDialogTest, ButtonsSetTheirSettingAndDefaultsKeepThePort)
{
    LinkChoice initial;
    initial.ComPort = 3;
    CLinkDialog dialog(initial, false);
    // Choice() follows each click at once, without Connect being pressed.
    for (auto [id, baud] : kSpeedButtons) {
        Radio(dialog, id)->click();
        EXPECT_EQ(dialog.Choice().BaudRate, baud);
    }
    Radio(dialog, CLinkDialog::kData7)->click();
    Radio(dialog, CLinkDialog::kParityEven)->click();
    Radio(dialog, CLinkDialog::kStop2)->click();
    EXPECT_EQ(dialog.Choice().DataLengthBits, 7);
    EXPECT_EQ(dialog.Choice().ParityBit, 2) << "偶 is even";
    EXPECT_EQ(dialog.Choice().StopBits, 2);
    Radio(dialog, CLinkDialog::kParityOdd)->click();
    EXPECT_EQ(dialog.Choice().ParityBit, 1) << "奇 is odd";
    // Together with the clicks above this leaves speed, data bits, parity and stop bits all away
    // from their defaults, so the reset below has to change each of the four groups.
    Radio(dialog, CLinkDialog::kSpeed4800)->click();

    Button(dialog, CLinkDialog::kDefaults)->click();
    EXPECT_EQ(Checked(dialog), (std::vector<int>{CLinkDialog::kSpeed38400, CLinkDialog::kData8,
                                                 CLinkDialog::kParityNone, CLinkDialog::kStop1}));
    EXPECT_EQ(dialog.Choice().BaudRate, 38400);
    // The reset covers the line settings only; port 3 is kept although a fresh fallback would be
    // port 1.
    EXPECT_EQ(dialog.Choice().ComPort, 3);
}

TEST_F(LinkDialogTest, StationsAreParsedOnConnect)
{
    CLinkDialog dialog(LinkChoice{}, false);
    auto *text = qobject_cast<QLineEdit *>(dialog.Control(CLinkDialog::kStationText));
    text->setText("1,3,5-6");
    // The station list is checked after Connect has been clicked, which is when the text is
    // parsed. The range 5-6 is expanded, so "1,3,5-6" becomes four stations.
    Button(dialog, CLinkDialog::kConnect)->click();
    EXPECT_EQ(dialog.Choice().Stations.Stations, (std::vector<int>{1, 3, 5, 6}));

    CLinkDialog all(LinkChoice{}, false);
    Radio(all, CLinkDialog::kAllDrives)->click();
    EXPECT_FALSE(all.Control(CLinkDialog::kStationText)->isEnabled());
    EXPECT_FALSE(Radio(all, CLinkDialog::kSingle)->isChecked());
    Button(all, CLinkDialog::kConnect)->click();
    // All drives means the full address range, 1 to 254, as a list of 254 entries.
    EXPECT_EQ(all.Choice().Stations.Stations.size(), 254u);
    Radio(all, CLinkDialog::kSingle)->click();
    EXPECT_TRUE(all.Control(CLinkDialog::kStationText)->isEnabled());
    // The flag follows the radio button right away, even after an earlier Connect.
    EXPECT_FALSE(all.Choice().Stations.AllDrives);
}

TEST_F(LinkDialogTest, WhileConnectedOnlyDisconnectAndCloseWork)
{
    CLinkDialog dialog(LinkChoice{}, true);
    // The ids are listed one by one so that a failure names the control; the device list is
    // checked separately through its accessor.
    for (int id : {CLinkDialog::kPortList, CLinkDialog::kSpeed4800, CLinkDialog::kSpeed9600,
                   CLinkDialog::kSpeed19200, CLinkDialog::kSpeed38400, CLinkDialog::kData7,
                   CLinkDialog::kData8, CLinkDialog::kParityNone, CLinkDialog::kParityEven,
                   CLinkDialog::kParityOdd, CLinkDialog::kStop1, CLinkDialog::kStop2,
                   CLinkDialog::kSingle, CLinkDialog::kAllDrives, CLinkDialog::kStationText,
                   CLinkDialog::kDefaults, CLinkDialog::kConnect})
        EXPECT_FALSE(dialog.Control(id)->isEnabled()) << id;
    EXPECT_FALSE(dialog.DeviceList()->isEnabled());
    EXPECT_TRUE(dialog.Control(CLinkDialog::kDisconnect)->isEnabled());
    EXPECT_TRUE(dialog.Control(CLinkDialog::kClose)->isEnabled());
    Button(dialog, CLinkDialog::kDisconnect)->click();
    EXPECT_EQ(dialog.result(), LinkDialogResult::Disconnect);

    // A second dialog is needed because the first has already finished with Disconnect.
    CLinkDialog closing(LinkChoice{}, true);
    closing.reject(); // Escape or the title bar's close
    EXPECT_EQ(closing.result(), LinkDialogResult::Close);
}

TEST_F(LinkDialogTest, ChosenDeviceIsKeptForItsPortNumber)
{
    LinkChoice initial;
    initial.ComPort = 3;
    initial.PortDevices = {{2, "/dev/serial/by-id/usb-FTDI-if00-port0"}};
    CLinkDialog dialog(initial, false);
    dialog.DeviceList()->setEditText("/dev/ttyUSB7");
    // The typed device is filed under the selected port, here 3.
    EXPECT_EQ(dialog.Choice().PortDevices.at(3), "/dev/ttyUSB7");

    auto *ports = qobject_cast<QComboBox *>(dialog.Control(CLinkDialog::kPortList));
    // Index 1 is port 2, whose entry was given in the initial choice, so its device replaces the
    // text typed for port 3.
    ports->setCurrentIndex(1);
    EXPECT_EQ(dialog.Choice().ComPort, 2);
    EXPECT_EQ(dialog.DeviceList()->currentText(), "/dev/serial/by-id/usb-FTDI-if00-port0");

    // The port's own on-board device needs no entry.
    ports->setCurrentIndex(2);
    // The text typed for port 3 survived the switch to port 2 and back.
    EXPECT_EQ(dialog.DeviceList()->currentText(), "/dev/ttyUSB7");
    dialog.DeviceList()->setEditText("/dev/ttyS2");
    // Typing the default device of port 3 removes that port's entry instead of storing it; the
    // entry of port 2 is untouched.
    EXPECT_EQ(dialog.Choice().PortDevices.count(3), 0u);
    EXPECT_EQ(dialog.Choice().PortDevices.count(2), 1u);
}

TEST_F(LinkDialogTest, DeviceFromTheEnvironmentCannotBeChangedHere)
{
    ::setenv("QX725_COM3", "/dev/pts/77", 1);
    // The variable is set before the dialog is built, so the dialog opens with the device already
    // overridden.
    LinkChoice initial;
    initial.ComPort = 3;
    CLinkDialog dialog(initial, false);
    EXPECT_EQ(dialog.DeviceList()->currentText(), "/dev/pts/77");
    EXPECT_FALSE(dialog.DeviceList()->isEnabled());
    // The overriding device is shown but not stored, so it cannot end up among the kept devices.
    EXPECT_TRUE(dialog.Choice().PortDevices.empty());
    ::unsetenv("QX725_COM3");
}

} // namespace
