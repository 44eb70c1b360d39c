/*
 * Shows a long list of station titles through a small fixed set of line edits. m_titles holds the
 * working copy of all titles, and row r of the edits stands for entry m_firstShown + r. The scroll
 * bar is the one source of that position: keys and wheel only move it, and its valueChanged signal
 * makes OnScrolled store the visible texts, shift the position and fill the rows again. Until a
 * scroll or OK stores them, the visible edits are newer than m_titles.
 */
#include "view/ui/StationTitleDialog.h"

#include "params/TextIds.h"
#include "params/TextTable.h"
#include "ui/HelpTopic.h"
#include "view/ui/TitleEditLimit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// One notch of a mouse wheel.
constexpr int kWheelNotch = 120;

QLabel *PlainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

CStationTitleDialog::CStationTitleDialog(const StationTitleTexts &titles, QWidget *parent)
    : QDialog(parent)
    , m_titles(titles)
    , m_scrollBar(new QScrollBar(Qt::Vertical, this))
    , m_clear(new QPushButton(QStringLiteral("清空(&C)"), this))
    , m_ok(new QPushButton(QStringLiteral("确定"), this))
    , m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    SetHelpTopic(this, QStringLiteral("edit.html#titles"));
    setWindowTitle(QStringLiteral("站标题"));
    // This range is what bounds m_firstShown, and so keeps m_firstShown + row inside the array of
    // titles.
    m_scrollBar->setRange(0, kLastFirstShown);
    m_scrollBar->setSingleStep(1);
    // A page moves by all visible rows, so no title is skipped or shown twice except where the
    // range ends.
    m_scrollBar->setPageStep(kRows);
    m_scrollBar->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_clear);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    m_ok->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(MakeRows());
    layout->addLayout(buttons);

    ShowRows();
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &CStationTitleDialog::OnScrolled);
    connect(m_clear, &QPushButton::clicked, this, &CStationTitleDialog::OnClear);
    connect(m_ok, &QPushButton::clicked, this, &CStationTitleDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLayout *CStationTitleDialog::MakeRows()
{
    auto *grid = new QGridLayout;
    grid->addWidget(PlainLabel(QString::fromStdString(Text(TextId::Station)), this), 0, 0);
    grid->addWidget(PlainLabel(QString::fromStdString(Text(TextId::DescriptionColumn)), this), 0,
                    1);
    for (int row = 0; row < kRows; ++row) {
        m_labels[row] = PlainLabel({}, this);
        m_labels[row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Room for four digits from the start, so the column keeps its width as the numbers grow
        // during scrolling.
        m_labels[row]->setMinimumWidth(m_labels[row]->fontMetrics().horizontalAdvance("0000"));
        m_edits[row] = new QLineEdit(this);
        m_edits[row]->setMinimumWidth(m_edits[row]->fontMetrics().averageCharWidth() * 48);
        m_limits[row] = new CTitleEditLimit(m_edits[row], kMaxBytes);
        // Sends wheel events over the edit to eventFilter, as for the scroll bar.
        m_edits[row]->installEventFilter(this);
        grid->addWidget(m_labels[row], row + 1, 0);
        grid->addWidget(m_edits[row], row + 1, 1);
    }
    // Starts in row 1, below the headings, and runs along all the edit rows.
    grid->addWidget(m_scrollBar, 1, 2, kRows, 1);
    return grid;
}

// Lays the visible edits over a copy of m_titles, so the result is current even before TakeRows
// has run.
StationTitleTexts CStationTitleDialog::Titles() const
{
    StationTitleTexts titles = m_titles;
    for (int row = 0; row < kRows; ++row)
        titles[m_firstShown + row] = m_limits[row]->Text();
    return titles;
}

void CStationTitleDialog::ShowRows()
{
    for (int row = 0; row < kRows; ++row) {
        // Stations count from 1 while the array counts from 0: with m_firstShown at 10, row 2
        // shows entry 12 under the number 13.
        m_labels[row]->setText(QString::number(m_firstShown + row + 1));
        m_limits[row]->SetText(m_titles[m_firstShown + row]);
    }
}

void CStationTitleDialog::TakeRows()
{
    m_titles = Titles();
}

void CStationTitleDialog::OnScrolled(int firstShown)
{
    // Must run while m_firstShown still has the old value; otherwise the visible texts would be
    // stored under the stations being scrolled to.
    TakeRows();
    m_firstShown = firstShown;
    ShowRows();
}

void CStationTitleDialog::OnWheel(int angleDelta)
{
    // Fine-grained wheels and touch pads send parts of a notch; they add up to whole rows.
    m_wheelRemainder += angleDelta * kWheelLines;
    // At three rows a notch, a delta of 120 gives 360 / 120 = 3 rows. A delta of 30 gives 90, so
    // no row yet; the next 30 makes 180, which moves one row and keeps 60.
    const int rows = m_wheelRemainder / kWheelNotch;
    // Division and remainder both round towards zero, so the rest keeps its sign and downward
    // turns add up in the same way.
    m_wheelRemainder %= kWheelNotch;
    // Turning the wheel away from the user moves towards the first station.
    m_scrollBar->setValue(m_scrollBar->value() - rows);
}

void CStationTitleDialog::OnClear()
{
    // Clears the titles of all stations, not just the visible ones. The edits must be emptied too,
    // or the next TakeRows would write their old texts back.
    m_titles.fill({});
    for (CTitleEditLimit *limit : m_limits)
        limit->SetText({});
}

// The rows in view have not been stored by a scroll, so they are taken over before the dialog
// closes.
void CStationTitleDialog::accept()
{
    TakeRows();
    QDialog::accept();
}

// Moving the scroll bar leads to OnScrolled, which does the actual paging. The event still goes to
// QDialog, which handles Enter and Escape.
void CStationTitleDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_PageUp)
        m_scrollBar->triggerAction(QAbstractSlider::SliderPageStepSub);
    else if (event->key() == Qt::Key_PageDown)
        m_scrollBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QDialog::keyPressEvent(event);
}

void CStationTitleDialog::wheelEvent(QWheelEvent *event)
{
    // Only the vertical part counts; a sideways wheel adds 0.
    OnWheel(event->angleDelta().y());
    event->accept();
}

bool CStationTitleDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel scrolls the rows by three a notch wherever the mouse is over them; the scroll
    // bar on its own would follow the desktop's setting instead.
    if (event->type() == QEvent::Wheel && watched != this) {
        // Called directly, so parts of a notch add up in one remainder whichever widget the mouse
        // is over.
        wheelEvent(static_cast<QWheelEvent *>(event));
        // Stops the event here, so the scroll bar does not move a second time on its own.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
