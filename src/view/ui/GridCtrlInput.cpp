// The grid's keys and mouse: the focus stays in the setting column (the code column of a
// compare document) whatever the user clicks, and typing on it opens the editor.

#include "view/ui/GridCtrl.h"

#include "view/ui/GridCursors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

void CGridCtrl::MoveFocusTo(int row)
{
    if (RowCount() <= 1)
        return;
    row = std::clamp(row, 1, RowCount() - 1);
    SetFocusCell(row, FocusColumnOfRows());
    SelectCells(row, 0, ColumnCount() - 1);
}

void CGridCtrl::ShowFocusRow()
{
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

// Without a focus cell the first move lands in the top row in view, where the user is looking.
void CGridCtrl::MoveFocusBy(int rows)
{
    MoveFocusTo(FocusRow() < 0 ? TopRow() : FocusRow() + rows);
    ShowFocusRow();
}

// The focus keeps its place on the screen while the page turns; at either end of the list,
// where nothing turns, it goes to the first or last row.
void CGridCtrl::PageFocus(int direction)
{
    if (FocusRow() < 0) {
        MoveFocusBy(0);
        return;
    }
    executeDelayedItemsLayout();
    const int before = verticalScrollBar()->value();
    verticalScrollBar()->triggerAction(direction > 0 ? QAbstractSlider::SliderPageStepAdd
                                                     : QAbstractSlider::SliderPageStepSub);
    const int scrolled = verticalScrollBar()->value() - before;
    if (scrolled == 0)
        MoveFocusTo(direction > 0 ? RowCount() - 1 : 1);
    else
        MoveFocusTo(FocusRow() + scrolled);
}

bool CGridCtrl::StartsEdit(const QKeyEvent *event) const
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Backspace)
        return true;
    return !event->text().isEmpty() && event->text().front().isPrint();
}

bool CGridCtrl::event(QEvent *event)
{
    // The grid keeps Tab: it neither moves the focus cell nor leaves the grid.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            keyPressEvent(static_cast<QKeyEvent *>(event));
            return true;
        }
    }
    return QTableWidget::event(event);
}

void CGridCtrl::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    switch (event->key()) {
    case Qt::Key_Up:
        MoveFocusBy(-1);
        break;
    case Qt::Key_Down:
        MoveFocusBy(1);
        break;
    case Qt::Key_PageUp:
        PageFocus(-1);
        break;
    case Qt::Key_PageDown:
        PageFocus(1);
        break;
    case Qt::Key_Home:
        MoveFocusTo(1);
        ScrollToTop();
        break;
    case Qt::Key_End:
        MoveFocusTo(RowCount() - 1);
        ScrollToBottom();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        break;
    default:
        if (StartsEdit(event) && FocusRow() > 0)
            BeginCellEdit(FocusRow(), FocusColumn(),
                          CellEditStart::Key(event->key(), event->text()));
        else
            event->ignore();
    }
}

// Qt would make the first cell current on any focus that is not a click; here no focus cell
// stays no focus cell until the user moves to a row.
void CGridCtrl::focusInEvent(QFocusEvent *event)
{
    // Past QAbstractItemView on purpose: its handler is the one that makes a cell current.
    QAbstractScrollArea::focusInEvent(event); // NOLINT(bugprone-parent-virtual-call)
    viewport()->update();
}

// Mouse --------------------------------------------------------------------------------------

int CGridCtrl::DataRowAt(const QPoint &position) const
{
    const int row = rowAt(position.y());
    return row < 0 ? -1 : row + 1;
}

void CGridCtrl::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (!cell.isValid())
        return;
    m_editArmed = cell == currentIndex();
    m_dragging = true;
    MoveFocusTo(cell.row() + 1);
}

void CGridCtrl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        UpdateCursor(position);
        return;
    }
    int row = DataRowAt(position);
    if (position.y() < 0)
        row = FocusRow() - 1;
    else if (position.y() >= viewport()->height())
        row = FocusRow() + 1;
    if (row > 0 && row != FocusRow()) {
        m_editArmed = false;
        MoveFocusTo(row);
        ShowFocusRow();
    }
}

void CGridCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    const bool armed = m_editArmed && event->button() == Qt::LeftButton;
    m_editArmed = false;
    m_dragging = false;
    if (armed && indexAt(event->position().toPoint()) == currentIndex())
        BeginCellEdit(FocusRow(), FocusColumn(), CellEditStart::MouseButton());
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_editArmed = false;
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !cell.isValid())
        return;
    MoveFocusTo(cell.row() + 1);
    BeginCellEdit(FocusRow(), FocusColumn(), CellEditStart::MouseButton());
}

void CGridCtrl::UpdateCursor(const QPoint &position)
{
    const QModelIndex cell = indexAt(position);
    if (CompareMode != 0 || !cell.isValid() || cell.column() != 4) {
        viewport()->unsetCursor();
        return;
    }
    viewport()->setCursor(EditableSetting(cell.row() + 1) ? EditCursor() : NoEditCursor());
}
