/*
 * Adds a model and a frequency list to the shared file slots and hands the picked defaults back
 * through m_choice. The lists start from the caller's choice, and m_choice changes only in
 * accept(), so a cancelled dialog still holds the initial values.
 */
#include "compare/ui/FileWithDefDialog.h"

#include "params/DriveModels.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "ui/HelpTopic.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>

namespace {} // namespace

CFileWithDefDialog::CFileWithDefDialog(const DefaultsChoice &initial, ShellServices &shell,
                                       Prompts &prompts, QWidget *parent)
    : CCompareFilesDialog(QStringLiteral("多文件与默认值比较"), kColumnCount, shell, prompts,
                          parent)
    , m_choice(initial)
{
    SetHelpTopic(this, QStringLiteral("compare.html#defaults"));
    // Comes before AddSection(), whose map copies the two list pointers that this call sets; they
    // are null until then.
    QWidget *defaults = MakeDefaultsGroup();
    AddSection(defaults, {{kModelList, m_models}, {kFrequencyList, m_frequencies}});
}

QWidget *CFileWithDefDialog::MakeDefaultsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("默认"), this);
    m_models = new QComboBox(group);
    // Codes are added in ascending order from 0, so a list index is itself the model code accept()
    // reads back.
    for (int code = 0; code <= kMaxModelCode; ++code)
        m_models->addItem(QString::fromStdString(Text(TextId::FirstModelName + code)));
    m_models->setCurrentIndex(CompareModelCode(m_choice.Model));
    m_frequencies = new QComboBox(group);
    m_frequencies->addItems({QStringLiteral("50 Hz"), QStringLiteral("60 Hz")});
    m_frequencies->setCurrentIndex(FrequencyListIndex(m_choice.Freq50Hz));
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("机型:"), m_models);
    form->addRow(QStringLiteral("频率:"), m_frequencies);
    return group;
}

void CFileWithDefDialog::accept()
{
    if (LoadedSlots() == 0)
        return;
    m_choice.Model = CompareModelCode(m_models->currentIndex());
    m_choice.Freq50Hz = Freq50OfListIndex(m_frequencies->currentIndex());
    QDialog::accept();
}
