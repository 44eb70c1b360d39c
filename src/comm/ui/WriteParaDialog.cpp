/*
 * Edits a private copy of the caller's WriteChoice in two ways. The mode, the groups and the
 * differences option go into m_choice as soon as they are clicked, while the station text stays in
 * its line edit until accept() stores and parses it. The parsed stations in Choice() are therefore
 * current only after OK.
 */
#include "comm/ui/WriteParaDialog.h"

#include "ui/HelpTopic.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CWriteParaDialog::CWriteParaDialog(const WriteChoice &initial, QWidget *parent)
    : QDialog(parent)
    , m_choice(initial)
{
    SetHelpTopic(this, QStringLiteral("readwrite.html#write"));
    setWindowTitle(QStringLiteral("写"));
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    ok->setDefault(true);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(ok);
    buttonRow->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    // Both boxes must exist before the initial state is set below, because OnSingle() and
    // ShowGroups() use the widgets created here.
    layout->addWidget(CreateStationBox());
    layout->addWidget(CreateGroupBox());
    layout->addLayout(buttonRow);
    m_controls.insert({{kOk, ok}, {kCancel, cancel}});

    m_stationText->setText(QString::number(m_choice.Stations.InitialStation));
    // The dialog opens in single mode with the initial station as its text, even if the choice
    // passed in had all drives set.
    OnSingle();
    ShowGroups();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget *CWriteParaDialog::CreateStationBox()
{
    auto *box = new QGroupBox(QStringLiteral("站号"), this);
    m_single = new QRadioButton(QStringLiteral("单站:"), box);
    m_all = new QRadioButton(QStringLiteral("所有变频器"), box);
    // The button group makes the two radio buttons exclusive; box owns it, so it needs no member.
    auto *group = new QButtonGroup(box);
    group->addButton(m_single);
    group->addButton(m_all);
    m_stationText = new QLineEdit(box);
    auto *row = new QHBoxLayout;
    row->addWidget(m_single);
    row->addWidget(m_stationText);
    row->addWidget(new QLabel(QStringLiteral("(单站或范围 ,例如: 1,3,5-12)"), box));
    auto *column = new QVBoxLayout(box);
    column->addLayout(row);
    column->addWidget(m_all);
    m_controls.insert({{kSingle, m_single}, {kAllDrives, m_all}, {kStationText, m_stationText}});
    connect(m_single, &QRadioButton::clicked, this, &CWriteParaDialog::OnSingle);
    connect(m_all, &QRadioButton::clicked, this, &CWriteParaDialog::OnAllDrives);
    return box;
}

QWidget *CWriteParaDialog::CreateGroupBox()
{
    auto *box = new QGroupBox(QStringLiteral("选项"), this);
    m_groupF = new QCheckBox(QStringLiteral("基本功能(Fxx)"), box);
    m_groupC = new QCheckBox(QStringLiteral("高级功能(Cxx)"), box);
    m_onlyDifferences = new QCheckBox(QStringLiteral("只写不同的参数(&D)"), box);
    m_onlyDifferences->setChecked(m_choice.OnlyDifferences);
    auto *column = new QVBoxLayout(box);
    column->addWidget(m_groupF);
    column->addWidget(m_groupC);
    column->addWidget(m_onlyDifferences);
    m_controls.insert(
        {{kGroupF, m_groupF}, {kGroupC, m_groupC}, {kOnlyDifferences, m_onlyDifferences}});
    // The groups listen to clicked because ShowGroups() sets these boxes from code. The
    // differences box is not written back by a handler, so it can follow toggled and take the new
    // state directly.
    connect(m_groupF, &QCheckBox::clicked, this, &CWriteParaDialog::OnGroupF);
    connect(m_groupC, &QCheckBox::clicked, this, &CWriteParaDialog::OnGroupC);
    connect(m_onlyDifferences, &QCheckBox::toggled, this,
            [this](bool on) { m_choice.OnlyDifferences = on; });
    return box;
}

QWidget *CWriteParaDialog::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

void CWriteParaDialog::accept()
{
    // The text must be stored before Parse() works on it, and both must happen before the base
    // call ends the dialog, or the caller would read stations from before the edit.
    m_choice.Stations.StationText = m_stationText->text().toStdString();
    m_choice.Stations.Parse();
    QDialog::accept();
}

void CWriteParaDialog::OnSingle()
{
    m_choice.Stations.AllDrives = false;
    m_stationText->setEnabled(true);
    // After a click the button is already checked; this is for the constructor's call, where no
    // click came first. setChecked() does not emit clicked, so the handler is not entered again.
    m_single->setChecked(true);
}

void CWriteParaDialog::OnAllDrives()
{
    m_choice.Stations.AllDrives = true;
    // The text is disabled but not cleared, so going back to single mode brings the typed list
    // back.
    m_stationText->setEnabled(false);
    m_all->setChecked(true);
}

void CWriteParaDialog::OnGroupF()
{
    // Groups decides what the click does, and ShowGroups() brings both boxes in line with it, even
    // where that reverses the click.
    m_choice.Groups.ToggleF();
    ShowGroups();
}

void CWriteParaDialog::OnGroupC()
{
    m_choice.Groups.ToggleC();
    ShowGroups();
}

void CWriteParaDialog::ShowGroups()
{
    m_groupF->setChecked(m_choice.Groups.F);
    m_groupC->setChecked(m_choice.Groups.C);
}
