#pragma once

#include <QStyledItemDelegate>

// Item data the grid keeps beside the text: whether a cut text ends in an ellipsis.
inline constexpr int kEllipsisRole = Qt::UserRole + 1;

// Margins around a cell's text, in pixels; the auto-sizing of the grid counts them too.
inline constexpr int kCellMarginX = 4;
inline constexpr int kCellMarginY = 1;

// Draws one cell of the grid. Names and codes end in an ellipsis when they are cut, values do
// not; the focus cell, where an edit opens, keeps its own colours inside a frame, while the rest
// of its row shows the selection.
class CGridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CGridCellDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The text as the cell shows it within its width.
    static QString ShownText(const QFontMetrics &metrics, const QModelIndex &index, int width);
};
