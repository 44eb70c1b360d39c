#pragma once

#include "comm/job/LinkChoice.h"

#include <QDialog>

#include <map>

class CNetworkLineBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The link dialog (150): the serial port with the device it stands for, the line settings and
// the stations to look for. It only collects the choice; the connect command acts on how it
// ended (LinkDialogResult, also when the window is closed by its title bar or Escape: Close).
// While connected only "断开(&U)" and "关闭(&C)" can be used.
class CLinkDialog : public QDialog
{
    Q_OBJECT

public:
    CLinkDialog(const LinkChoice &initial, bool connected, QWidget *parent = nullptr);

    // The controls' resource numbers, for Control().
    enum ControlId : int {
        kConnect = 1,
        kClose = 2,
        kStationText = 1010,
        kDisconnect = 1011,
        kDefaults = 1013,
        kSpeed4800 = 1047,
        kSpeed9600 = 1048,
        kSpeed19200 = 1049,
        kSpeed38400 = 1050,
        kData7 = 1051,
        kData8 = 1052,
        kParityNone = 1053,
        kParityEven = 1054,
        kParityOdd = 1055,
        kStop1 = 1056,
        kStop2 = 1057,
        kSingle = 1058,
        kAllDrives = 1059,
        kPortList = 1162,
    };

    const LinkChoice &Choice() const { return m_choice; }
    // The control of a resource number: the port list, the line-setting radio buttons
    // (kSpeed4800..kStop2), defaults, single or all, the station text and the three buttons.
    QWidget *Control(int id) const;
    // The device of the chosen port: the serial devices present, or a path typed in.
    QComboBox *DeviceList() const { return m_devices; }
    // The stable by-id name of the chosen device, or the device a by-id name stands for.
    QLabel *StableName() const { return m_stableName; }
    // Local echo of the adapter: "关闭" (LocalEchoMode::Off) or "自动" (Automatic).
    QComboBox *EchoList() const { return m_echo; }
    // The serial server on the network, used instead of the COM port when checked.
    CNetworkLineBox *NetworkBox() const { return m_network; }
    // "成块读写": parameters read and written in blocks of registers (on by default).
    QCheckBox *BlockReadsBox() const { return m_blockReads; }

    void reject() override;

private:
    void CreateControls();
    QWidget *CreatePortBox();
    QWidget *CreateSpeedBox();
    QWidget *CreateFormatBox();
    QWidget *CreateStationBox();
    QWidget *CreateButtons();
    QRadioButton *AddRadio(int id, const QString &text, QButtonGroup *group, int value,
                           void (CLinkDialog::*handler)(int));
    void ApplyConnectedRules(bool connected);
    // The COM port's controls give way to the server's while the network is chosen, and a
    // server without an address cannot be connected to.
    void OnNetworkChanged();

    void Refresh();
    void FillDevices();
    void ShowStableName(const QString &path);
    void OnSpeed(int baud);
    void OnDataBits(int bits);
    void OnParity(int code);
    void OnStopBits(int code);
    void OnDefaults();
    void OnPortChanged(int index);
    void OnDeviceChosen(const QString &path);
    void OnSingle();
    void OnAllDrives();
    void OnConnect();

    LinkChoice m_choice;
    std::map<int, QWidget *> m_controls;
    std::map<int, int> m_radioValues; // resource number -> the code it stands for
    QComboBox *m_ports = nullptr;
    QComboBox *m_devices = nullptr;
    QLabel *m_stableName = nullptr;
    QComboBox *m_echo = nullptr;
    CNetworkLineBox *m_network = nullptr;
    bool m_connected = false;
    QCheckBox *m_blockReads = nullptr;
    QLineEdit *m_stationText = nullptr;
    bool m_refreshing = false;
};
