/*
 * Collects the print choice in check boxes that CPrintChoiceBoxes provides and this dialog only
 * arranges. Print and preview both leave through EndWith, which holds the dialog open until at
 * least one parameter group is chosen, and the result code tells the caller which button it was.
 * Cancel skips that check.
 */
#include "view/ui/PrintSetDialog.h"

#include "comm/prompt/Prompts.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "ui/HelpTopic.h"
#include "view/ui/PrintChoiceBoxes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CPrintSetDialog::CPrintSetDialog(const PrintChoice &choice, Prompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_prompts(prompts)
    , m_boxes(new CPrintChoiceBoxes(choice, this))
    , m_preview(new QPushButton(QStringLiteral("预览(&V)"), this))
    , m_ok(new QPushButton(QStringLiteral("确定"), this))
    , m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    SetHelpTopic(this, QStringLiteral("print.html#settings"));
    setWindowTitle(QStringLiteral("打印设置"));

    auto *groups = new QGroupBox(QStringLiteral("参数"), this);
    auto *groupLayout = new QVBoxLayout(groups);
    groupLayout->addWidget(m_boxes->FxxBox());
    groupLayout->addWidget(m_boxes->CxxBox());

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_preview);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    // Enter prints; the preview needs its own button or Alt+V.
    m_ok->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_boxes->TitleBox());
    layout->addWidget(groups);
    layout->addLayout(buttons);

    connect(m_preview, &QPushButton::clicked, this, [this] { EndWith(kPreview); });
    connect(m_ok, &QPushButton::clicked, this, [this] { EndWith(Accepted); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Refers to the state inside m_boxes, so it is valid only as long as the dialog lives.
const PrintChoice &CPrintSetDialog::Choice() const
{
    return m_boxes->Choice();
}

// With no group chosen the user gets a message and the dialog stays open with its boxes unchanged.
// A caller that receives Accepted or kPreview can thus count on a choice with at least one group.
void CPrintSetDialog::EndWith(int result)
{
    if (!Choice().AnyGroup()) {
        m_prompts.ShowMessageBox(PromptOwner::View, Text(TextId::NoPrintGroup),
                                 Text(TextId::NoParamChosen), PromptIcon::Information,
                                 PromptButtons::Ok);
        return;
    }
    done(result);
}
