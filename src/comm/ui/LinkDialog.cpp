/*
 * Lets the user choose port, line settings and stations, and ends with a LinkDialogResult code.
 * The Create functions build the controls and enter many of them by id in m_controls, through
 * which later steps enable, check and lock them. Handlers write the user's choices into m_choice,
 * and Refresh shows the port, its device and the line format from there. While m_refreshing is
 * set, the port and device handlers do not store what the lists report, because the program itself
 * is changing them. OnConnect brings the settings into the range of the buttons and parses the
 * stations before closing.
 */
#include "comm/ui/LinkDialog.h"

#include "comm/port/PortNames.h"
#include "comm/ui/NetworkLineBox.h"
#include "document/AppSettings.h"
#include "ui/HelpTopic.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <string>

namespace {

constexpr int kDefaultBaud = 38400;

// The settings as the radio buttons can show them: anything else shows as the default.
LinkChoice Shown(LinkChoice choice)
{
    const int baud = choice.BaudRate;
    // A rate without a button, such as 115200, becomes 38400.
    choice.BaudRate = baud == 4800 || baud == 9600 || baud == 19200 ? baud : kDefaultBaud;
    choice.DataLengthBits = choice.DataLengthBits == 7 ? 7 : 8;
    if (choice.ParityBit < 0 || choice.ParityBit > 2)
        choice.ParityBit = 0;
    // The stop bit code is 0 for one bit and 2 for two, so a stored 1 becomes 0.
    choice.StopBits = choice.StopBits == 2 ? 2 : 0;
    return choice;
}

std::string EnvironmentDevice(int port)
{
    // An unset variable and an empty one both give an empty string, which the callers take as no
    // override.
    const char *path = std::getenv(("QX725_" + PortNames::PortName(port)).c_str());
    return path ? path : "";
}

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

CLinkDialog::CLinkDialog(const LinkChoice &initial, bool connected, QWidget *parent)
    : QDialog(parent)
    , m_choice(initial)
{
    SetHelpTopic(this, QStringLiteral("connect.html"));
    setWindowTitle(QStringLiteral("连接"));
    // A number from an edited settings file that the list cannot show opens as the first port.
    if (m_choice.ComPort < PortNames::kFirstPort || m_choice.ComPort > PortNames::kLastPort)
        m_choice.ComPort = PortNames::kFirstPort;
    CreateControls();
    // The dialog opens on a single station, whatever `initial` said about all drives, and the text
    // starts as the one initial station number.
    m_choice.Stations.AllDrives = false;
    m_stationText->setText(QString::number(m_choice.Stations.InitialStation));
    OnSingle();
    Refresh();
    // Set before OnNetworkChanged, which returns early on a live link. ApplyConnectedRules must
    // come last, because OnSingle and Refresh may enable controls that it has to lock.
    m_connected = connected;
    OnNetworkChanged();
    ApplyConnectedRules(connected);
}

QWidget *CLinkDialog::Control(int id) const
{
    // find leaves the map alone for an unknown id; the [] operator would add a null entry, which
    // the loop in ApplyConnectedRules would then dereference.
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

void CLinkDialog::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CreatePortBox());
    layout->addWidget(CreateSpeedBox());
    layout->addWidget(CreateFormatBox());
    layout->addWidget(CreateStationBox());
    layout->addWidget(CreateButtons());
}

QWidget *CLinkDialog::CreatePortBox()
{
    auto *box = new QGroupBox(QStringLiteral("通讯端口"), this);
    m_ports = new QComboBox(box);
    // Row 0 is kFirstPort; Refresh and OnPortChanged convert between row and port number with that
    // offset.
    for (int port = PortNames::kFirstPort; port <= PortNames::kLastPort; ++port)
        m_ports->addItem(QString::number(port));
    m_devices = new QComboBox(box);
    m_devices->setEditable(true);
    m_devices->setMinimumContentsLength(24);
    m_controls[kPortList] = m_ports;
    m_stableName = new QLabel(box);
    // Plain text keeps characters in a device path from being read as markup.
    m_stableName->setTextFormat(Qt::PlainText);
    m_echo = new QComboBox(box);
    // The mode travels as item data, so the handler below does not depend on the order of the
    // rows. The initial selection does: Automatic has to stay at row 1.
    m_echo->addItem(QStringLiteral("关闭"), LocalEchoMode::Off);
    m_echo->addItem(QStringLiteral("自动"), LocalEchoMode::Automatic);
    m_echo->setToolTip(QStringLiteral("适配器收到自己发出的请求时选“自动”"));
    m_echo->setCurrentIndex(m_choice.LocalEcho == LocalEchoMode::Automatic ? 1 : 0);
    m_blockReads = new QCheckBox(QStringLiteral("成块读写"), box);
    m_blockReads->setToolTip(QStringLiteral("一次读取多个连续的参数; 变频器不支持时自动逐个读取"));
    m_blockReads->setChecked(m_choice.BlockReads);
    auto *layout = new QVBoxLayout(box);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("COM"), box));
    row->addWidget(m_ports);
    row->addWidget(new QLabel(QStringLiteral("设备:"), box));
    row->addWidget(m_devices, 1);
    layout->addLayout(row);
    auto *second = new QHBoxLayout;
    second->addWidget(m_stableName, 1);
    second->addWidget(new QLabel(QStringLiteral("本地回显:"), box));
    second->addWidget(m_echo);
    second->addWidget(m_blockReads);
    layout->addLayout(second);
    m_network = new CNetworkLineBox(m_choice.Network, box);
    layout->addWidget(m_network);
    // The signals are connected after the lists are filled. The first addItem makes row 0 current,
    // and OnPortChanged would then run Refresh before the radio buttons exist.
    connect(m_network, &CNetworkLineBox::Changed, this, &CLinkDialog::OnNetworkChanged);
    connect(m_ports, &QComboBox::currentIndexChanged, this, &CLinkDialog::OnPortChanged);
    connect(m_devices, &QComboBox::currentTextChanged, this, &CLinkDialog::OnDeviceChosen);
    connect(m_echo, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_choice.LocalEcho = m_echo->itemData(index).toInt(); });
    connect(m_blockReads, &QCheckBox::toggled, this, [this](bool on) { m_choice.BlockReads = on; });
    return box;
}

// Makes one radio button and records it under its id, with the setting it stands for. Refresh
// compares that value with m_choice to decide which button to check.
QRadioButton *CLinkDialog::AddRadio(int id, const QString &text, QButtonGroup *group, int value,
                                    void (CLinkDialog::*handler)(int))
{
    auto *button = new QRadioButton(text, this);
    group->addButton(button);
    m_controls[id] = button;
    m_radioValues[id] = value;
    // clicked comes from the user's action and not from setChecked, so Refresh can check buttons
    // without running the handlers again.
    connect(button, &QRadioButton::clicked, this,
            [this, handler, value] { (this->*handler)(value); });
    return button;
}

QWidget *CLinkDialog::CreateSpeedBox()
{
    auto *box = new QGroupBox(QStringLiteral("波特率"), this);
    auto *group = new QButtonGroup(box);
    auto *row = new QHBoxLayout(box);
    // Refresh walks the ids from kSpeed4800 to kSpeed38400. A further speed needs an id within the
    // walked range and a place in Shown, or it would be shown as the default.
    const std::pair<int, int> speeds[]
        = {{kSpeed4800, 4800}, {kSpeed9600, 9600}, {kSpeed19200, 19200}, {kSpeed38400, 38400}};
    for (auto [id, baud] : speeds)
        row->addWidget(AddRadio(id, QString::number(baud), group, baud, &CLinkDialog::OnSpeed));
    return box;
}

QWidget *CLinkDialog::CreateFormatBox()
{
    auto *box = new QGroupBox(QStringLiteral("数据格式"), this);
    auto *row = new QHBoxLayout(box);
    // Each format group has its own QButtonGroup, so a choice excludes others only within its
    // group. Texts are matched to buttons by position, so both lists must have the same length and
    // order.
    auto addGroup = [&](const QString &title, std::initializer_list<std::pair<int, int>> buttons,
                        const QStringList &texts, void (CLinkDialog::*handler)(int)) {
        auto *inner = new QGroupBox(title, box);
        auto *group = new QButtonGroup(inner);
        auto *column = new QVBoxLayout(inner);
        int n = 0;
        for (auto [id, value] : buttons)
            column->addWidget(AddRadio(id, texts[n++], group, value, handler));
        row->addWidget(inner);
    };
    addGroup(QStringLiteral("数据位"), {{kData7, 7}, {kData8, 8}},
             {QStringLiteral("7 位"), QStringLiteral("8 位")}, &CLinkDialog::OnDataBits);
    // The codes do not follow the order on screen: even is 2 and odd is 1.
    addGroup(QStringLiteral("校验位"), {{kParityNone, 0}, {kParityEven, 2}, {kParityOdd, 1}},
             {QStringLiteral("无"), QStringLiteral("偶"), QStringLiteral("奇")},
             &CLinkDialog::OnParity);
    addGroup(QStringLiteral("停止位"), {{kStop1, 0}, {kStop2, 2}},
             {QStringLiteral("1 位"), QStringLiteral("2 位")}, &CLinkDialog::OnStopBits);
    auto *defaults = new QPushButton(QStringLiteral("默认设置(&D)"), box);
    defaults->setAutoDefault(false);
    m_controls[kDefaults] = defaults;
    row->addWidget(defaults, 0, Qt::AlignBottom);
    connect(defaults, &QPushButton::clicked, this, &CLinkDialog::OnDefaults);
    return box;
}

QWidget *CLinkDialog::CreateStationBox()
{
    auto *box = new QGroupBox(QStringLiteral("站号"), this);
    // These two buttons carry no value and bypass AddRadio. Refresh does not touch them; OnSingle
    // and OnAllDrives check them.
    auto *single = new QRadioButton(QStringLiteral("单站"), box);
    auto *all = new QRadioButton(QStringLiteral("所有变频器"), box);
    auto *group = new QButtonGroup(box);
    group->addButton(single);
    group->addButton(all);
    m_stationText = new QLineEdit(box);
    m_controls[kSingle] = single;
    m_controls[kAllDrives] = all;
    m_controls[kStationText] = m_stationText;
    auto *layout = new QVBoxLayout(box);
    auto *row = new QHBoxLayout;
    row->addWidget(single);
    row->addWidget(m_stationText);
    row->addWidget(new QLabel(QStringLiteral("(单站或范围 ,例如: 1,3,5-12)"), box));
    layout->addLayout(row);
    layout->addWidget(all);
    connect(single, &QRadioButton::clicked, this, &CLinkDialog::OnSingle);
    connect(all, &QRadioButton::clicked, this, &CLinkDialog::OnAllDrives);
    return box;
}

QWidget *CLinkDialog::CreateButtons()
{
    auto *buttons = new QWidget(this);
    auto *row = new QHBoxLayout(buttons);
    row->addStretch();
    const std::pair<int, const char *> labels[]
        = {{kConnect, "连接(&L)"}, {kDisconnect, "断开(&U)"}, {kClose, "关闭(&C)"}};
    for (auto [id, label] : labels) {
        auto *button = new QPushButton(QString::fromUtf8(label), buttons);
        // Qt makes push buttons in a dialog auto-default, so Enter would press the one with the
        // focus. With that off, Enter goes to the connect button, made the default below.
        button->setAutoDefault(false);
        m_controls[id] = button;
        row->addWidget(button);
    }
    // The casts rely on the loop above having stored a QPushButton under each of these ids.
    auto *connectButton = static_cast<QPushButton *>(m_controls[kConnect]);
    connectButton->setDefault(true);
    connect(connectButton, &QPushButton::clicked, this, &CLinkDialog::OnConnect);
    // Disconnect and close end the dialog without the clean-up and station parsing that OnConnect
    // does.
    connect(static_cast<QPushButton *>(m_controls[kDisconnect]), &QPushButton::clicked, this,
            [this] { done(LinkDialogResult::Disconnect); });
    connect(static_cast<QPushButton *>(m_controls[kClose]), &QPushButton::clicked, this,
            [this] { done(LinkDialogResult::Close); });
    return buttons;
}

void CLinkDialog::ApplyConnectedRules(bool connected)
{
    // Without a link only the disconnect button is turned off here; the connect button keeps the
    // state OnNetworkChanged gave it.
    if (!connected) {
        m_controls[kDisconnect]->setEnabled(false);
        return;
    }
    for (auto [id, control] : m_controls) {
        if (id != kDisconnect && id != kClose)
            control->setEnabled(false);
    }
    // These inputs are not in m_controls, so the loop above misses them. A new input kept out of
    // the map needs its own line here.
    m_devices->setEnabled(false);
    m_echo->setEnabled(false);
    m_network->SetLocked(true);
    m_blockReads->setEnabled(false);
}

void CLinkDialog::OnNetworkChanged()
{
    m_choice.Network = m_network->Value();
    // On a live link the value is still taken over, but the enabling below would undo the lock on
    // the controls.
    if (m_connected)
        return;
    const bool network = m_choice.Network.Use;
    // This comes before FillDevices, which enables the device list only while the port list is
    // enabled.
    m_ports->setEnabled(!network);
    m_refreshing = true;
    FillDevices(); // the device list follows the port list
    m_refreshing = false;
    // A network line needs an address before it can connect; a local line can connect at once.
    m_controls[kConnect]->setEnabled(!network || !m_network->Address().empty());
}

void CLinkDialog::reject()
{
    // Escape and the window's close button reach QDialog through reject, so they give the same
    // result as the close button here.
    done(LinkDialogResult::Close);
}

// Shows the members: one radio button of each group, the port and its device.
void CLinkDialog::Refresh()
{
    const int port = m_choice.ComPort;
    // Only a copy is adjusted, so a setting the buttons cannot show stays in m_choice until a
    // button replaces it or OnConnect runs.
    const LinkChoice shownChoice = Shown(m_choice);
    const int shown[] = {shownChoice.BaudRate, shownChoice.DataLengthBits, shownChoice.ParityBit,
                         shownChoice.StopBits};
    const std::pair<int, int> groups[] = {
        {kSpeed4800, kSpeed38400}, {kData7, kData8}, {kParityNone, kParityOdd}, {kStop1, kStop2}};
    for (int g = 0; g < 4; ++g) {
        for (int id = groups[g].first; id <= groups[g].second; ++id) {
            // With ParityBit 2, group 2 checks kParityEven, whose value is 2; the button group
            // then clears the other parity buttons.
            if (m_radioValues[id] == shown[g])
                static_cast<QRadioButton *>(m_controls[id])->setChecked(true);
        }
    }
    // Both calls below can raise change signals. The flag keeps OnPortChanged from starting
    // another Refresh and OnDeviceChosen from storing list contents as a choice.
    m_refreshing = true;
    m_ports->setCurrentIndex(port - PortNames::kFirstPort);
    FillDevices();
    m_refreshing = false;
}

void CLinkDialog::FillDevices()
{
    const int port = m_choice.ComPort;
    const std::string mapped = PortNames(m_choice.PortDevices).DevicePath(port);
    m_devices->clear();
    // The port's own device goes first, even if it is not present now, so that selecting row 0
    // below always shows the current setting. The loop then skips it to avoid a duplicate.
    m_devices->addItem(Q(mapped));
    // The by-id names sort first: they are the ones to choose, as they survive a replug.
    for (const std::string &device : PortNames::PresentDevices()) {
        if (device != mapped)
            m_devices->addItem(Q(device));
    }
    for (int i = 0; i < m_devices->count(); ++i) {
        const std::string path = m_devices->itemText(i).toStdString();
        const std::string stable = PortNames::StableNameOf(path);
        const std::string kernel = PortNames::KernelNameOf(path);
        // The tooltip gives the other name of the same device: the stable one if there is one,
        // else the current kernel name.
        if (!stable.empty())
            m_devices->setItemData(i, Q("稳定名称: " + stable), Qt::ToolTipRole);
        else if (!kernel.empty())
            m_devices->setItemData(i, Q("当前为 " + kernel), Qt::ToolTipRole);
    }
    m_devices->setCurrentIndex(0);
    ShowStableName(m_devices->currentText());
    // The environment decides over any choice made here, so offering one would mislead.
    const std::string fromEnvironment = EnvironmentDevice(port);
    // Two things turn the list off: a device set by the environment, and a network line, seen here
    // through the disabled port list.
    m_devices->setEnabled(fromEnvironment.empty() && m_ports->isEnabled());
    m_devices->setToolTip(fromEnvironment.empty()
                              ? QString()
                              : Q("QX725_" + PortNames::PortName(port) + "=" + fromEnvironment));
}

void CLinkDialog::OnSpeed(int baud)
{
    // The value must be stored first: Refresh reads m_choice and would otherwise check the earlier
    // button again. The other format handlers keep the same order.
    m_choice.BaudRate = baud;
    Refresh();
}

void CLinkDialog::OnDataBits(int bits)
{
    m_choice.DataLengthBits = bits;
    Refresh();
}

void CLinkDialog::OnParity(int code)
{
    m_choice.ParityBit = code;
    Refresh();
}

void CLinkDialog::OnStopBits(int code)
{
    m_choice.StopBits = code;
    Refresh();
}

void CLinkDialog::OnDefaults()
{
    // Only the line format is reset, to 38400 baud, 8 data bits, no parity and one stop bit (code
    // 0). Port, device and stations stay as chosen.
    m_choice.BaudRate = kDefaultBaud;
    m_choice.DataLengthBits = 8;
    m_choice.ParityBit = 0;
    m_choice.StopBits = 0;
    Refresh();
}

void CLinkDialog::OnPortChanged(int index)
{
    // Refresh sets the row itself, and a combo box reports -1 when no row is current; neither is a
    // choice of port.
    if (m_refreshing || index < 0)
        return;
    m_choice.ComPort = index + PortNames::kFirstPort;
    // Brings up the device that belongs to the new port number.
    Refresh();
}

void CLinkDialog::ShowStableName(const QString &path)
{
    // The device box can be edited, so the text may have spaces around it that would spoil the
    // lookup.
    const std::string device = path.trimmed().toStdString();
    const std::string stable = PortNames::StableNameOf(device);
    const std::string kernel = PortNames::KernelNameOf(device);
    if (!stable.empty())
        m_stableName->setText(Q("稳定名称: " + stable));
    else if (!kernel.empty())
        m_stableName->setText(Q("稳定名称, 当前为 " + kernel));
    else
        m_stableName->clear();
}

void CLinkDialog::OnDeviceChosen(const QString &path)
{
    // The label follows each text change, before the test below, so it is also right while the
    // list is being refilled.
    ShowStableName(path);
    const int port = m_choice.ComPort;
    // Runs for typed text too, so the entry follows each edit. Nothing is stored during a refill,
    // for an emptied box, or when the environment names the device.
    if (m_refreshing || path.isEmpty() || !EnvironmentDevice(port).empty())
        return;
    // The number's own on-board port needs no entry in the settings.
    const std::string device = path.trimmed().toStdString();
    // PortNames() without a mapping gives the default path. Choosing that path again removes an
    // earlier entry for this port, and other ports keep theirs.
    if (device == PortNames().DevicePath(port))
        m_choice.PortDevices.erase(port);
    else
        m_choice.PortDevices[port] = device;
}

void CLinkDialog::OnSingle()
{
    m_choice.Stations.AllDrives = false;
    m_stationText->setEnabled(true);
    // The constructor calls this without a click, so the button has to be checked here.
    static_cast<QRadioButton *>(m_controls[kSingle])->setChecked(true);
}

void CLinkDialog::OnAllDrives()
{
    m_choice.Stations.AllDrives = true;
    // The field is only disabled and keeps its text, which is there again when the user returns to
    // a single station.
    m_stationText->setEnabled(false);
    static_cast<QRadioButton *>(m_controls[kAllDrives])->setChecked(true);
}

void CLinkDialog::OnConnect()
{
    // What the buttons show is what the line gets, also for a setting they cannot show.
    m_choice = Shown(m_choice);
    // The text must be in place before Parse, which takes no argument. It is passed on for all
    // drives as well; AllDrives itself was set by the radio handlers.
    m_choice.Stations.StationText = m_stationText->text().toStdString();
    m_choice.Stations.Parse();
    done(LinkDialogResult::Connect);
}
