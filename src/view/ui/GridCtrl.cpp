/*
 * Sets up the grid as a table widget, fills its cells and looks after column widths, scrolling and
 * tips. Callers count the header as row 0, so the methods take off one to reach the table's own
 * rows and add one on the way back. AutoSize measures the texts, ExpandColumnsToFit keeps the
 * resulting widths as a base, and SpreadOverViewport lays that base over the viewport, again
 * whenever resizeEvent finds another width. SetGridSize has to come before the texts, and the
 * texts before AutoSize.
 */
#include "view/ui/GridCtrl.h"

#include "view/ColumnSpread.h"
#include "view/ui/GridCellDelegate.h"
#include "view/ui/GridFonts.h"
#include "view/ui/GridHeader.h"
#include "view/ui/PlainTip.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

CGridCtrl::CGridCtrl(AppState &app, Prompts &prompts, QWidget *parent)
    : QTableWidget(parent)
    , m_app(app)
    , m_prompts(prompts)
{
    setHorizontalHeader(new CGridHeader(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lets AutoSize bring rows down to the bare text height; a larger minimum would hold them
    // taller.
    verticalHeader()->setMinimumSectionSize(1);
    setItemDelegate(new CGridCellDelegate(this));
    setFont(GridDataFont());
    horizontalHeader()->setFont(GridHeaderFont());
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    // Qt's own editing stays off: edits open through BeginCellEdit, which places a CCellEditor
    // over the cell.
    setEditTriggers(NoEditTriggers);
    setSortingEnabled(false);
    setDragDropMode(NoDragDrop);
    setTabKeyNavigation(false);
    setWordWrap(false);
    // The grid scrolls only where the user expects it to; moving the focus alone never does.
    setAutoScroll(false);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
    viewport()->setMouseTracking(true);
    // The editor is a child of the viewport, not part of a column, so it has to be moved when a
    // column changes width.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &CGridCtrl::PlaceEditor);
}

CGridCtrl::~CGridCtrl()
{
    // An open editor must not report to a grid that is going away.
    if (m_editor) {
        m_editor->disconnect(this);
        delete m_editor;
    }
}

// rows includes the header: 10 makes 9 table rows, and 0 or 1 makes none. clear() also drops the
// header items, so each column gets a new one here; without it SetHeaderText would do nothing.
void CGridCtrl::SetGridSize(int rows, int columns)
{
    clear();
    setColumnCount(columns);
    setRowCount(std::max(0, rows - 1));
    for (int column = 0; column < columns; ++column)
        setHorizontalHeaderItem(column, new QTableWidgetItem);
}

// Gives null where no item has been set, which the callers test for. Row 1 is the table's row 0.
QTableWidgetItem *CGridCtrl::Item(int row, int column) const
{
    return row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
}

void CGridCtrl::SetHeaderText(int column, const std::string &text)
{
    if (QTableWidgetItem *header = horizontalHeaderItem(column))
        header->setText(QString::fromStdString(text));
}

// Replaces the whole item, so colour, tip and flags of the former cell do not linger; the table
// owns the new item and deletes the old one. In the header row only the text is taken.
void CGridCtrl::SetCell(int row, int column, const GridCell &cell)
{
    if (row == 0) {
        SetHeaderText(column, cell.text);
        return;
    }
    auto *item = new QTableWidgetItem(QString::fromStdString(cell.text));
    if (cell.colour.isValid())
        item->setForeground(cell.colour);
    item->setData(kEllipsisRole, cell.ellipsis);
    if (!cell.tip.empty())
        item->setToolTip(QString::fromStdString(cell.tip));
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A new item is editable by default, so the flags are built up from none. IsCellReadOnly reads
    // the answer back from ItemIsEditable.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!cell.readOnly)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    setItem(row - 1, column, item);
}

void CGridCtrl::SetCellText(int row, int column, const std::string &text)
{
    if (QTableWidgetItem *cell = Item(row, column))
        cell->setText(QString::fromStdString(text));
}

std::string CGridCtrl::CellText(int row, int column) const
{
    const QTableWidgetItem *cell = Item(row, column);
    return cell ? cell->text().toStdString() : std::string();
}

bool CGridCtrl::IsCellReadOnly(int row, int column) const
{
    const QTableWidgetItem *cell = row == 0 ? nullptr : Item(row, column);
    return !cell || !(cell->flags() & Qt::ItemIsEditable);
}

void CGridCtrl::AutoSize()
{
    const QFontMetrics metrics(font());
    for (int column = 0; column < columnCount(); ++column) {
        // The heading's own hint is the least width. A cell text 60 pixels wide asks for 60 + 2 *
        // 4 = 68, and the widest demand in the column wins.
        int width = horizontalHeader()->sectionSizeHint(column);
        for (int row = 0; row < rowCount(); ++row) {
            if (const QTableWidgetItem *cell = item(row, column))
                width = std::max(width, metrics.horizontalAdvance(cell->text()) + 2 * kCellMarginX);
        }
        setColumnWidth(column, width);
    }
    verticalHeader()->setDefaultSectionSize(metrics.height() + 2 * kCellMarginY);
    ExpandColumnsToFit();
}

// Takes the widths of the moment as the new base, so the columns should stand at their natural
// widths here. Called after a spread, it would make the spread widths the base.
void CGridCtrl::ExpandColumnsToFit()
{
    m_unspreadWidths.clear();
    for (int column = 0; column < columnCount(); ++column)
        m_unspreadWidths.push_back(columnWidth(column));
    SpreadOverViewport();
}

// With a frame of 1, a scroll bar of 16 and base widths of 68 and 100, this gives 2 + 16 + 72 +
// 104 = 194. Before the first ExpandColumnsToFit it counts only the frame and the bar.
int CGridCtrl::NaturalWidth() const
{
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    // A column exactly as wide as its text's rounded advance may still draw it cut on a painter
    // that places glyphs at fractions of a pixel: a margin's worth more each.
    for (int natural : m_unspreadWidths)
        width += natural + kCellMarginX;
    return width;
}

// Spreading always starts from the widths the columns had before, so spreading again after a
// scroll bar came or went gives what one spread over the final width would have given.
void CGridCtrl::SpreadOverViewport()
{
    m_spreadWidth = viewport()->width();
    // A column keeps at least its margins, so it never vanishes from a narrow window.
    const std::vector<int> widths
        = SpreadColumnWidths(m_unspreadWidths, m_spreadWidth, 2 * kCellMarginX);
    // The column count may have changed since the base was taken, so the smaller of the two counts
    // ends the loop.
    for (int column = 0; column < columnCount() && column < static_cast<int>(widths.size());
         ++column)
        setColumnWidth(column, widths[column]);
}

int CGridCtrl::FocusRow() const
{
    const QModelIndex focus = currentIndex();
    return focus.isValid() ? focus.row() + 1 : -1;
}

int CGridCtrl::FocusColumn() const
{
    const QModelIndex focus = currentIndex();
    return focus.isValid() ? focus.column() : -1;
}

// A cell outside the data rows clears the current index, after which FocusRow and FocusColumn give
// -1. NoUpdate leaves the selection as it is; SelectCells sets that separately.
void CGridCtrl::SetFocusCell(int row, int column)
{
    if (row < 1 || row >= RowCount() || column < 0 || column >= ColumnCount()) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    selectionModel()->setCurrentIndex(model()->index(row - 1, column),
                                      QItemSelectionModel::NoUpdate);
}

void CGridCtrl::SelectCells(int row, int firstColumn, int lastColumn)
{
    if (row < 1 || row >= RowCount())
        return;
    const QItemSelection cells(model()->index(row - 1, firstColumn),
                               model()->index(row - 1, lastColumn));
    selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
}

// Qt puts off the layout after changes to the table, and until it runs the scroll bar may hold an
// old range; the scroll methods below force it for the same reason. As the bar moves per item, its
// value is the index of the top table row: 0 means data row 1.
int CGridCtrl::TopRow()
{
    executeDelayedItemsLayout();
    return verticalScrollBar()->value() + 1;
}

void CGridCtrl::ScrollLineUp()
{
    executeDelayedItemsLayout();
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

void CGridCtrl::ScrollLineDown()
{
    executeDelayedItemsLayout();
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void CGridCtrl::ScrollToTop()
{
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void CGridCtrl::ScrollToBottom()
{
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

bool CGridCtrl::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (m_titleTips)
            ShowCellTip(help->pos(), help->globalPos());
        // Tip events end here even with tips switched off, or Qt would show the item's tool tip by
        // itself.
        return true;
    }
    return QTableWidget::viewportEvent(event);
}

// The header draws its own tips; without them its tip events are kept from it here.
void CGridCtrl::SetTitleTips(bool on)
{
    m_titleTips = on;
    if (on)
        horizontalHeader()->viewport()->removeEventFilter(this);
    else
        horizontalHeader()->viewport()->installEventFilter(this);
}

bool CGridCtrl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && watched == horizontalHeader()->viewport())
        return true;
    return QTableWidget::eventFilter(watched, event);
}

// A column of 80 pixels has room for 72, so a text of 90 is shown in full, with the cell's note on
// the next line if there is one. Off the cells both stay empty and a tip still showing is hidden.
void CGridCtrl::ShowCellTip(const QPoint &position, const QPoint &globalPosition)
{
    const QModelIndex cell = indexAt(position);
    const QString text = cell.isValid() ? cell.data().toString() : QString();
    const int room = cell.isValid() ? columnWidth(cell.column()) - 2 * kCellMarginX : 0;
    QString tip = QFontMetrics(font()).horizontalAdvance(text) > room ? text : QString();
    const QString note = cell.isValid() ? cell.data(Qt::ToolTipRole).toString() : QString();
    if (!note.isEmpty())
        tip = tip.isEmpty() ? note : tip + QLatin1Char('\n') + note;
    if (!tip.isEmpty())
        QToolTip::showText(globalPosition, PlainTip(tip), viewport(), visualRect(cell));
    else
        QToolTip::hideText();
}

// Until the first spread m_spreadWidth is -1 and the columns are left alone.
void CGridCtrl::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // A scroll bar that comes or goes changes the width the columns have to fill.
    if (m_spreadWidth >= 0 && viewport()->width() != m_spreadWidth)
        SpreadOverViewport();
}

void CGridCtrl::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    // Must follow the base call, since visualRect gives the cell's new place only once the view
    // has scrolled.
    PlaceEditor();
}
