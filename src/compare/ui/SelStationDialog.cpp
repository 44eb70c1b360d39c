/*
 * Asks for a station and a frequency and keeps both in m_choice. The constructor turns the initial
 * choice into list positions, and accept() turns the positions back, so the two conversions must
 * stay each other's inverse. Cancel goes to reject() and leaves m_choice as it was passed in.
 */
#include "compare/ui/SelStationDialog.h"

#include "comm/job/StationList.h"
#include "ui/HelpTopic.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CSelStationDialog::CSelStationDialog(const DriveCompareChoice &initial, QWidget *parent)
    : QDialog(parent)
    , m_choice(initial)
{
    SetHelpTopic(this, QStringLiteral("compare.html#drive"));
    setWindowTitle(QStringLiteral("变频器与默认值比较"));
    m_stations = new QComboBox(this);
    for (int station = kFirstStation; station <= kLastStation; ++station)
        m_stations->addItem(QString::number(station));
    // List index 0 is kFirstStation, so with stations 1..254 a preset of 12 selects index 11, and
    // 300 is clamped to 254, index 253.
    m_stations->setCurrentIndex(std::clamp(m_choice.Station, kFirstStation, kLastStation)
                                - kFirstStation);
    auto *stationRow = new QFormLayout;
    stationRow->addRow(QStringLiteral("站号:"), m_stations);

    auto *defaults = new QGroupBox(QStringLiteral("默认值"), this);
    m_frequencies = new QComboBox(defaults);
    m_frequencies->addItems({QStringLiteral("50 Hz"), QStringLiteral("60 Hz")});
    m_frequencies->setCurrentIndex(FrequencyListIndex(m_choice.Freq50Hz));
    auto *frequencyRow = new QFormLayout(defaults);
    frequencyRow->addRow(QStringLiteral("频率:"), m_frequencies);

    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    ok->setDefault(true);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(ok);
    buttonRow->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(stationRow);
    layout->addWidget(defaults);
    layout->addLayout(buttonRow);

    m_controls = {
        {kStationList, m_stations}, {kFrequencyList, m_frequencies}, {kOk, ok}, {kCancel, cancel}};
    // The connection calls the virtual accept(), so a click runs the override below and stores the
    // choice before the dialog closes.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Null for a number that is not in the map.
QWidget *CSelStationDialog::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

void CSelStationDialog::accept()
{
    m_choice.Station = m_stations->currentIndex() + kFirstStation;
    m_choice.Freq50Hz = Freq50OfListIndex(m_frequencies->currentIndex());
    QDialog::accept();
}
