/*
 * Edits a private copy of the caller's ReadChoice. The handlers store each change in m_choice at
 * once, so nothing is collected when OK is pressed and Cancel does not roll anything back; the
 * dialog's result tells the caller whether the choice counts. The group boxes only display
 * m_choice.Groups, which decides what a click leads to.
 */
#include "comm/ui/ReadParaDialog.h"

#include "comm/job/StationList.h"
#include "ui/HelpTopic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CReadParaDialog::CReadParaDialog(const ReadChoice &initial, bool monitorOpen, QWidget *parent)
    : QDialog(parent)
    , m_choice(initial)
{
    SetHelpTopic(this, QStringLiteral("readwrite.html#read"));
    setWindowTitle(QStringLiteral("读"));
    // Clamped before the list is filled, since the index selected below is the station minus
    // kFirstStation; a station out of range would select no valid entry.
    m_choice.Station = std::clamp(m_choice.Station, kFirstStation, kLastStation);

    m_stations = new QComboBox(this);
    for (int station = kFirstStation; station <= kLastStation; ++station)
        m_stations->addItem(QString::number(station));
    m_stations->setCurrentIndex(m_choice.Station - kFirstStation);
    auto *stationRow = new QHBoxLayout;
    stationRow->addWidget(new QLabel(QStringLiteral("读取站号:"), this));
    stationRow->addWidget(m_stations);

    auto *options = new QGroupBox(QStringLiteral("选项"), this);
    m_groupF = new QCheckBox(QStringLiteral("基本功能(Fxx)"), options);
    m_groupC = new QCheckBox(QStringLiteral("高级功能(Cxx)"), options);
    auto *optionColumn = new QVBoxLayout(options);
    optionColumn->addWidget(m_groupF);
    optionColumn->addWidget(m_groupC);
    ShowGroups();

    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    ok->setDefault(true);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(ok);
    buttonRow->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(stationRow);
    layout->addWidget(options);
    layout->addLayout(buttonRow);

    // Control() finds widgets through this map and returns null for a number that is not in it.
    m_controls = {{kStationList, m_stations},
                  {kGroupF, m_groupF},
                  {kGroupC, m_groupC},
                  {kOk, ok},
                  {kCancel, cancel}};
    // A read would interrupt the monitor's drive at another station.
    if (monitorOpen) {
        // Disabled controls keep the values passed in, so with a monitor open the caller's initial
        // choice is also the result, apart from the clamping of the station.
        m_stations->setEnabled(false);
        m_groupF->setEnabled(false);
        m_groupC->setEnabled(false);
    }
    connect(m_stations, &QComboBox::currentIndexChanged, this, &CReadParaDialog::OnStationChanged);
    // clicked is emitted for the user's clicks but not for setChecked(), so ShowGroups() can
    // correct the boxes without calling these handlers again.
    connect(m_groupF, &QCheckBox::clicked, this, &CReadParaDialog::OnGroupF);
    connect(m_groupC, &QCheckBox::clicked, this, &CReadParaDialog::OnGroupC);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget *CReadParaDialog::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

void CReadParaDialog::OnStationChanged(int index)
{
    // Index -1 means no selection and leaves the last station in place.
    if (index >= 0)
        m_choice.Station = index + kFirstStation;
}

void CReadParaDialog::OnGroupF()
{
    // The click has already flipped the box, but its state is not read: Groups applies its own
    // rule, and ShowGroups() then sets both boxes to the outcome, undoing the flip if the group
    // had to stay chosen.
    m_choice.Groups.ToggleF();
    ShowGroups();
}

void CReadParaDialog::OnGroupC()
{
    m_choice.Groups.ToggleC();
    ShowGroups();
}

void CReadParaDialog::ShowGroups()
{
    m_groupF->setChecked(m_choice.Groups.F);
    m_groupC->setChecked(m_choice.Groups.C);
}
