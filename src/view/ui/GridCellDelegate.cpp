/*
 * Paints one grid cell and measures it. paint() first asks whether the cell is the view's current
 * one, lets that outrank the selection, and picks background, text colour and frame from the two.
 * The text comes from ShownText, which shortens it only where the item's ellipsis role asks for
 * it. All input comes from the style option and the index's roles, so nothing is kept between
 * cells.
 */
#include "view/ui/GridCellDelegate.h"

#include <QAbstractItemView>
#include <QPainter>

namespace {

// Asks the view for its current index instead of testing State_HasFocus, which Qt sets only while
// the view has the keyboard focus. The cell so keeps its frame when the focus is elsewhere.
bool IsFocusCell(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    return view && view->currentIndex() == index;
}

QColor TextColour(const QStyleOptionViewItem &option, const QModelIndex &index, bool highlighted)
{
    if (highlighted)
        return option.palette.color(QPalette::HighlightedText);
    const QVariant colour = index.data(Qt::ForegroundRole);
    return colour.isValid() ? colour.value<QColor>() : option.palette.color(QPalette::Text);
}

} // namespace

CGridCellDelegate::CGridCellDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

QString CGridCellDelegate::ShownText(const QFontMetrics &metrics, const QModelIndex &index,
                                     int width)
{
    QString text = index.data(Qt::DisplayRole).toString();
    if (!index.data(kEllipsisRole).toBool())
        return text;
    // width is the whole cell's, so both margins come off: 100 pixels leave 100 - 2 * 4 = 92, the
    // same room paint() gives the text.
    return metrics.elidedText(text, Qt::ElideRight, width - 2 * kCellMarginX);
}

void CGridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const bool focus = IsFocusCell(option, index);
    const bool highlighted = (option.state & QStyle::State_Selected) && !focus;
    painter->save();
    // The row's selection is already drawn under the cell; the focus cell covers it again.
    if (focus)
        painter->fillRect(option.rect, option.palette.brush(QPalette::Base));
    else if (highlighted)
        painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
    painter->setFont(option.font);
    painter->setPen(TextColour(option, index, highlighted));
    const QRect textRect = option.rect.adjusted(kCellMarginX, 0, -kCellMarginX, 0);
    const int alignment = index.data(Qt::TextAlignmentRole).toInt();
    painter->setClipRect(option.rect);
    painter->drawText(textRect, alignment | Qt::TextSingleLine,
                      ShownText(option.fontMetrics, index, option.rect.width()));
    if (focus) {
        painter->setPen(option.palette.color(QPalette::Text));
        // A one-pixel pen draws one pixel past the rectangle's right and bottom, so it is made one
        // smaller to stay inside the cell.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize CGridCellDelegate::sizeHint(const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    return {option.fontMetrics.horizontalAdvance(text) + 2 * kCellMarginX,
            option.fontMetrics.height() + 2 * kCellMarginY};
}
