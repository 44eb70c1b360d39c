/*
 * Builds the model and frequency chooser and keeps its result apart from what is being browsed.
 * Each change of the model list goes through OnModelChanged, which stores the index in
 * m_workingModel and shows that model's ratings. Only accept copies the choices into m_model and
 * m_freq50, so a cancelled dialog still answers with the constructor's values, the model already
 * brought into range.
 */
#include "app/ui/ModelTypeDialog.h"

#include "params/DriveModels.h"
#include "ui/HelpTopic.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

int ValidModel(int model)
{
    // Falls back to code 0 on either side of the range: with codes 0..10, both -1 and 11 give 0,
    // while 10 stays 10.
    return model >= 0 && model <= kMaxModelCode ? model : 0;
}

} // namespace

CModelTypeDialog::CModelTypeDialog(int model, bool freq50, QWidget *parent)
    : QDialog(parent)
    , m_workingModel(ValidModel(model))
    , m_model(m_workingModel)
    , m_freq50(freq50)
{
    SetHelpTopic(this, QStringLiteral("file.html#new"));
    setWindowTitle(QStringLiteral("选择机型"));

    m_modelList = new QComboBox(this);
    // Codes are added in ascending order from 0, so a list index is the model code itself.
    for (int code = 0; code <= kMaxModelCode; ++code)
        m_modelList->addItem(QString::fromStdString(ModelName(code)));
    m_modelList->setCurrentIndex(m_workingModel);

    m_frequencyList = new QComboBox(this);
    m_frequencyList->addItems({QStringLiteral("50 Hz"), QStringLiteral("60 Hz")});
    m_frequencyList->setCurrentIndex(freq50 ? 0 : 1);

    m_information = new QLabel(this);
    m_information->setTextFormat(Qt::PlainText);
    m_information->setFrameShape(QFrame::StyledPanel);
    m_information->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_information->setMinimumWidth(280);
    // Called by hand because the signal is connected only further down; without this the ratings
    // would stay blank until the first change.
    OnModelChanged(m_workingModel);

    auto *choices = new QFormLayout;
    choices->addRow(QStringLiteral("机型:"), m_modelList);
    choices->addRow(QStringLiteral("频率:"), m_frequencyList);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(m_information);
    layout->addWidget(buttons);

    connect(m_modelList, &QComboBox::currentIndexChanged, this, &CModelTypeDialog::OnModelChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CModelTypeDialog::OnModelChanged(int index)
{
    m_workingModel = index;
    m_information->setText(QString::fromStdString(ModelInfoText(ValidModel(index))));
}

void CModelTypeDialog::accept()
{
    m_model = ValidModel(m_workingModel);
    // Index 0 is the 50 Hz entry, matching the order in which the constructor fills the list.
    m_freq50 = m_frequencyList->currentIndex() == 0;
    QDialog::accept();
}
