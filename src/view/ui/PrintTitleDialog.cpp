/*
 * Edits the title block's texts and the print choice in one dialog. Each text has a line edit and
 * a CTitleEditLimit at the same index of two parallel arrays; texts go in and come out through the
 * limiters, while the edits are what the layout places. Nothing is written back to the caller, so
 * cancelling needs no undo. OK goes through the overridden accept, which refuses a choice without
 * any parameter group.
 */
#include "view/ui/PrintTitleDialog.h"

#include "comm/prompt/Prompts.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "ui/HelpTopic.h"
#include "view/ui/PrintChoiceBoxes.h"
#include "view/ui/TitleEditLimit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Indexes into m_edits, so the order has to match kMaxBytes and PrintTitleTexts: Version is 3 and
// Date is 4, the two fields of 10 bytes.
enum TitleText { Title, Company, Programmer, Version, Date, Remark1, Remark2, Remark3 };

QLabel *Label(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Keeps Qt from reading a text that looks like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *Label(int textId, QWidget *parent)
{
    return Label(QString::fromStdString(Text(textId)), parent);
}

// The short fields (version, date) hold their whole text, "2024-05-01" included: room for as
// many digits as the field takes bytes, besides the box's own frame and margins. The long ones
// get a dozen characters or two thirds of their bytes and scroll.
constexpr int kWholeTextBytes = 10;

// For 10 bytes the width is that of "0000000000" plus the frame. For 50 bytes it is 33 average
// characters and for 80 bytes 53; the floor of 12 counts only for limits from 11 to 19 bytes.
int RoomFor(const QLineEdit &edit, int bytes)
{
    const QFontMetrics metrics = edit.fontMetrics();
    if (bytes > kWholeTextBytes)
        return metrics.averageCharWidth() * std::max(12, bytes * 2 / 3);
    // The box's own sizeHint is 17 "x" wide; what it adds besides them is frame and margins.
    const int chrome = edit.sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    // At least 8 pixels are added, even where the style's size hint leaves less or a negative
    // rest.
    return metrics.horizontalAdvance(QString(bytes, QLatin1Char('0'))) + std::max(chrome, 8);
}

} // namespace

CPrintTitleDialog::CPrintTitleDialog(const PrintTitleTexts &texts, const PrintChoice &choice,
                                     Prompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_prompts(prompts)
    , m_boxes(new CPrintChoiceBoxes(choice, this))
    , m_clear(new QPushButton(QStringLiteral("清空打印标题(&C)"), this))
    , m_ok(new QPushButton(QStringLiteral("确定"), this))
    , m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    SetHelpTopic(this, QStringLiteral("print.html#title"));
    setWindowTitle(QStringLiteral("打印标题与设置"));
    for (int i = 0; i < kPrintTitleCount; ++i) {
        m_edits[i] = new QLineEdit(this);
        m_edits[i]->setMinimumWidth(RoomFor(*m_edits[i], kMaxBytes[i]));
        // The limiter is made before the text is set, so that the initial text passes through it
        // as well.
        m_limits[i] = new CTitleEditLimit(m_edits[i], kMaxBytes[i]);
        m_limits[i]->SetText(texts[i]);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_clear);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    m_ok->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(MakeTextGrid());
    layout->addWidget(MakeSettingsBox());
    layout->addLayout(buttons);

    connect(m_clear, &QPushButton::clicked, this, &CPrintTitleDialog::OnClear);
    // Connected to the override below, not to QDialog::accept, so the button runs the check.
    connect(m_ok, &QPushButton::clicked, this, &CPrintTitleDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The title block as it is printed: title, company and programmer on the left, version, date
// and page number on the right, the remarks below.
QLayout *CPrintTitleDialog::MakeTextGrid()
{
    auto *grid = new QGridLayout;
    const int left[] = {Title, Company, Programmer};
    // Relies on the text numbers of the three labels following each other from TitleLabel in the
    // order of the array above.
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(Label(TextId::TitleLabel + row, this), row, 0);
        grid->addWidget(m_edits[left[row]], row, 1);
    }
    grid->addWidget(Label(TextId::VersionLabel, this), 0, 2);
    grid->addWidget(m_edits[Version], 0, 3);
    grid->addWidget(Label(TextId::DateLabel, this), 1, 2);
    grid->addWidget(m_edits[Date], 1, 3);
    // The page number is not a text of the user's; a "/" stands where the number is printed, to
    // keep the block's shape.
    grid->addWidget(Label(TextId::PageLabel, this), 2, 2);
    grid->addWidget(Label(QStringLiteral("/"), this), 2, 3, Qt::AlignCenter);
    // One label spans rows 3 to 5, beside the three remarks, whose edits reach across columns 1 to
    // 3.
    grid->addWidget(Label(TextId::RemarksLabel, this), 3, 0, 3, 1, Qt::AlignVCenter);
    for (int line = 0; line < 3; ++line)
        grid->addWidget(m_edits[Remark1 + line], 3 + line, 1, 1, 3);
    // Extra width goes to the long texts and the short ones in the proportion 5 to 1.
    grid->setColumnStretch(1, 5);
    grid->setColumnStretch(3, 1);
    return grid;
}

QWidget *CPrintTitleDialog::MakeSettingsBox()
{
    auto *box = new QGroupBox(QStringLiteral("打印设置"), this);
    auto *row = new QHBoxLayout(box);
    row->addWidget(m_boxes->TitleBox());
    row->addSpacing(24);
    row->addWidget(Label(QStringLiteral("参数列表:"), box));
    row->addWidget(m_boxes->FxxBox());
    row->addWidget(m_boxes->CxxBox());
    row->addStretch();
    return box;
}

// Builds a new array from the current edits on each call, so it also gives the texts while the
// dialog is still open.
PrintTitleTexts CPrintTitleDialog::Texts() const
{
    PrintTitleTexts texts;
    for (int i = 0; i < kPrintTitleCount; ++i)
        texts[i] = m_limits[i]->Text();
    return texts;
}

const PrintChoice &CPrintTitleDialog::Choice() const
{
    return m_boxes->Choice();
}

// Empties the eight texts and leaves the print choice alone. It changes only the dialog, so Cancel
// still drops it.
void CPrintTitleDialog::OnClear()
{
    for (CTitleEditLimit *limit : m_limits)
        limit->SetText({});
}

// As an override it checks every call of accept(), not just a click on OK. Returning without the
// base call keeps the dialog open with its texts and boxes as they are.
void CPrintTitleDialog::accept()
{
    if (!Choice().AnyGroup()) {
        m_prompts.ShowMessageBox(PromptOwner::View, Text(TextId::NoPrintGroup),
                                 Text(TextId::NoParamChosen), PromptIcon::Information,
                                 PromptButtons::Ok);
        return;
    }
    QDialog::accept();
}
