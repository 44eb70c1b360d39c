#pragma once

#include "comm/LinkChoice.h"

#include <QDialog>

#include <map>

class QButtonGroup;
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

    const LinkChoice &Choice() const { return m_choice; }
    // The control of a resource number: 1162 the port list, 1047..1057 the line-setting radio
    // buttons, 1013 defaults, 1058 / 1059 single or all, 1010 the station text, 1 / 1011 / 2.
    QWidget *Control(int id) const;
    // The device of the chosen port: the serial devices present, or a path typed in.
    QComboBox *DeviceList() const { return m_devices; }
    // The stable by-id name of the chosen device, or the device a by-id name stands for.
    QLabel *StableName() const { return m_stableName; }
    // Local echo of the adapter: "关闭" (LocalEchoMode::Off) or "自动" (Automatic).
    QComboBox *EchoList() const { return m_echo; }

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
    QLineEdit *m_stationText = nullptr;
    bool m_refreshing = false;
};
