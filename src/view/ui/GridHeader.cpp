/*
 * Draws and measures the column headings, taking their text from the model through SectionText.
 * Painting, natural size and the tip test share one font and the same side margins, so a tip
 * appears for just those headings that paintSection has to cut. A change to the margin in one of
 * them must be made in all three.
 */
#include "view/ui/GridHeader.h"

#include "view/ui/GridCellDelegate.h"
#include "view/ui/GridFonts.h"
#include "view/ui/PlainTip.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

const QColor kHeaderBackground(250, 252, 210);

} // namespace

CGridHeader::CGridHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setFont(GridHeaderFont());
    setSectionsClickable(false);
    setSortIndicatorShown(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setSectionResizeMode(QHeaderView::Interactive);
    // Lets a column shrink to one pixel, below the minimum the style would impose.
    setMinimumSectionSize(1);
    // What lies right of the last column is white, as below the last row.
    QPalette colours = palette();
    colours.setColor(QPalette::Button, Qt::white);
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

QString CGridHeader::SectionText(int logicalIndex) const
{
    // Without a model the heading is empty.
    return model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
}

void CGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, kHeaderBackground);
    painter->setPen(palette().color(QPalette::Mid));
    // Only the right and bottom edges are drawn, so neighbouring sections share one divider
    // instead of doubling it.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->setFont(font());
    const QRect textRect = rect.adjusted(kCellMarginX, 0, -kCellMarginX, 0);
    const QString shown
        = fontMetrics().elidedText(SectionText(logicalIndex), Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, shown);
    painter->restore();
}

QSize CGridHeader::sectionSizeFromContents(int logicalIndex) const
{
    return {fontMetrics().horizontalAdvance(SectionText(logicalIndex)) + 2 * kCellMarginX,
            fontMetrics().height() + 2 * kCellMarginY};
}

// A cut heading shows itself whole in a tip; column titles come from the user, so as plain text.
bool CGridHeader::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QHeaderView::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    // Right of the last column there is no section and the index is -1; the tip is then hidden.
    const int section = logicalIndexAt(help->pos());
    const QString text = section < 0 ? QString() : SectionText(section);
    if (section >= 0
        && fontMetrics().horizontalAdvance(text) > sectionSize(section) - 2 * kCellMarginX)
        QToolTip::showText(help->globalPos(), PlainTip(text), this);
    else
        QToolTip::hideText();
    // The event ends here, so the base class shows no tip of its own.
    return true;
}
