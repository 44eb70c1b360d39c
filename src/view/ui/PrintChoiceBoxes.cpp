/*
 * Keeps three check boxes in step with one print choice. A click changes m_choice first, then
 * ShowChoice sets all the boxes from it, since flipping one group may change the other.
 */
#include "view/ui/PrintChoiceBoxes.h"

#include <QCheckBox>

CPrintChoiceBoxes::CPrintChoiceBoxes(const PrintChoice &choice, QWidget *parent)
    : QObject(parent)
    , m_choice(choice)
    , m_title(new QCheckBox(QStringLiteral("打印标题"), parent))
    , m_fxx(new QCheckBox(QStringLiteral("基本功能(Fxx)"), parent))
    , m_cxx(new QCheckBox(QStringLiteral("高级功能(Cxx)"), parent))
{
    ShowChoice();
    // The clicked signal does not fire on setChecked, so ShowChoice cannot trigger another flip.
    connect(m_title, &QCheckBox::clicked, this, [this] {
        m_choice.title = !m_choice.title;
        ShowChoice();
    });
    connect(m_fxx, &QCheckBox::clicked, this, [this] {
        m_choice.FlipFxx();
        ShowChoice();
    });
    connect(m_cxx, &QCheckBox::clicked, this, [this] {
        m_choice.FlipCxx();
        ShowChoice();
    });
}

void CPrintChoiceBoxes::ShowChoice()
{
    m_title->setChecked(m_choice.title);
    m_fxx->setChecked(m_choice.fxx);
    m_cxx->setChecked(m_choice.cxx);
}
