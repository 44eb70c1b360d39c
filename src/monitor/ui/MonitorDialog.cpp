/*
 * Asks whether to monitor one station or a list, and keeps the answer in m_choice. The radio
 * button and combo box handlers write to m_choice as the user clicks, while the list text is read
 * only in accept(). The caller reads Choice() after the dialog was accepted.
 */
#include "monitor/ui/MonitorDialog.h"

#include "comm/job/StationList.h"
#include "ui/HelpTopic.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

CMonitorDialog::CMonitorDialog(const MonitorChoice &initial, QWidget *parent)
    : QDialog(parent)
    , m_choice(initial)
{
    SetHelpTopic(this, QStringLiteral("monitor.html#choose"));
    setWindowTitle(QStringLiteral("监控"));
    auto *group = new QGroupBox(QStringLiteral("站号"), this);
    m_single = new QRadioButton(QStringLiteral("单站:"), group);
    m_stations = new QComboBox(group);
    for (int station = kFirstStation; station <= kLastStation; ++station)
        m_stations->addItem(QString::number(station));
    m_all = new QRadioButton(QStringLiteral("所有变频器:"), group);
    m_listText = new QLineEdit(group);
    auto *hint = new QLabel(QStringLiteral("(单站或范围 ,例如: 1,3,5-12)"), group);
    hint->setTextFormat(Qt::PlainText);
    auto *grid = new QGridLayout(group);
    grid->addWidget(m_single, 0, 0);
    grid->addWidget(m_stations, 0, 1);
    grid->addWidget(m_all, 1, 0);
    grid->addWidget(m_listText, 1, 1);
    grid->addWidget(hint, 2, 0, 1, 2);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    QPushButton *cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMonitorDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMonitorDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);

    // One table serves both Control() and the object names, so a control added here can be found
    // either way.
    m_controls = {{kSingle, m_single},     {kAllDrives, m_all}, {kStationList, m_stations},
                  {kListText, m_listText}, {kOk, ok},           {kCancel, cancel}};
    for (const auto &[id, control] : m_controls)
        control->setObjectName(QString::number(id));

    // The list starts at index 0, so station 5 selects index 4. The clamp keeps a number outside
    // the range from selecting nothing. The signal is connected further down, so this does not run
    // OnStationChosen.
    m_stations->setCurrentIndex(std::clamp(m_choice.Station, kFirstStation, kLastStation) - 1);
    m_listText->setText(QString::fromStdString(m_choice.ListText));
    // The dialog opens in single mode even when the initial choice was a list, because OnSingle
    // also sets AllDrives to false.
    OnSingle();
    // The handlers call setChecked themselves. That emits toggled but not clicked, so listening to
    // clicked keeps them from calling each other.
    connect(m_single, &QRadioButton::clicked, this, &CMonitorDialog::OnSingle);
    connect(m_all, &QRadioButton::clicked, this, &CMonitorDialog::OnAllDrives);
    connect(m_stations, &QComboBox::currentIndexChanged, this, &CMonitorDialog::OnStationChosen);
}

QWidget *CMonitorDialog::Control(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void CMonitorDialog::OnSingle()
{
    m_single->setChecked(true);
    m_all->setChecked(false);
    m_stations->setEnabled(true);
    m_listText->setEnabled(false);
    m_choice.AllDrives = false;
}

void CMonitorDialog::OnAllDrives()
{
    m_single->setChecked(false);
    m_all->setChecked(true);
    m_stations->setEnabled(false);
    m_listText->setEnabled(true);
    m_choice.AllDrives = true;
}

void CMonitorDialog::OnStationChosen(int index)
{
    // Reverses the "- 1" of the constructor: index 4 is station 5.
    m_choice.Station = index + 1;
}

void CMonitorDialog::accept()
{
    // In single mode the edit is disabled and ListText keeps the text the dialog was opened with.
    if (m_choice.AllDrives)
        m_choice.ListText = m_listText->text().toStdString();
    // Must come before the base class call, which closes the dialog and lets the caller read
    // Choice().
    m_choice.Finish();
    QDialog::accept();
}
