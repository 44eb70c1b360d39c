#pragma once

#include "view/ui/CellEditor.h"

#include <QColor>
#include <QPointer>
#include <QTableWidget>

#include <string>
#include <vector>

struct AppState;
class CKestrinDoc;
class Prompts;

// What one cell shows and whether it may be edited.
struct GridCell
{
    std::string text;
    QColor colour; // invalid: the grid's normal text colour
    bool ellipsis = false;
    bool readOnly = true;
    std::string tip; // said beside the text when the pointer rests on the cell
};

// The parameter grid: one fixed header row and rows of parameters, of which only the setting
// cells may be edited. Rows are counted as the user sees them: row 0 is the header, data rows
// start at 1. The focus cell stays in one column (the setting column of a parameter document,
// the code column of a compare document), so that whatever was clicked, typing edits the
// value of that row; it is Qt's current index, and no focus cell means no current index.
//
// The grid stores an accepted edit in the document at once and then reports it through
// SettingCommitted, for whoever sends values to a drive.
class CGridCtrl : public QTableWidget
{
    Q_OBJECT

public:
    CGridCtrl(AppState &app, Prompts &prompts, QWidget *parent = nullptr);
    ~CGridCtrl() override;

    // The document edits go to; without one no edit opens.
    void SetDocument(CKestrinDoc *doc) { m_doc = doc; }

    void SetGridSize(int rows, int columns);
    int RowCount() const { return rowCount() + 1; }
    int ColumnCount() const { return columnCount(); }
    void SetHeaderText(int column, const std::string &text);
    void SetCell(int row, int column, const GridCell &cell);
    void SetCellText(int row, int column, const std::string &text);
    std::string CellText(int row, int column) const;
    bool IsCellReadOnly(int row, int column) const;
    void SetEditable(bool editable) { m_editable = editable; }
    bool IsEditable() const { return m_editable; }
    // Whether a cut cell or heading shows its whole text in a tip; on unless switched off.
    void SetTitleTips(bool on);

    // Fits every row and column to its content, then spreads the columns over the width.
    void AutoSize();
    void ExpandColumnsToFit();
    // The width that shows every column at the width its texts asked for, with the frame and
    // a vertical scroll bar: what a window needs so that no column is squeezed.
    int NaturalWidth() const;

    int FocusRow() const; // -1 without a focus cell
    int FocusColumn() const;
    void SetFocusCell(int row, int column);
    void SelectCells(int row, int firstColumn, int lastColumn);
    int TopRow(); // the first data row in view
    void ScrollLineUp();
    void ScrollLineDown();
    void ScrollToTop();
    void ScrollToBottom();

    bool EditableSetting(int row) const;
    void BeginCellEdit(int row, int column, const CellEditStart &start);
    void CommitCellEdit(int row, int column, const std::string &text);
    CCellEditor *Editor() const { return m_editor; }
    // Commits a value still being typed, before the document is saved or its window closes.
    void FinishEdit()
    {
        if (m_editor)
            m_editor->Finish();
    }

    // What the drive tool adds to a grid; the online edit reads and restores the undo fields.
    int CompareMode = 0;
    bool InCustomDialog = false;
    bool EditRejected = false;
    bool WasModified = false;
    std::string UndoText;
    int UndoValue = 0;
    int UndoRow = 0;
    int UndoColumn = 0;

signals:
    // A setting was committed (also unchanged) and the value may go to a drive. Connect it
    // queued, so the receiver runs after the editor has closed.
    void SettingCommitted(int id);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int FocusColumnOfRows() const { return CompareMode == 0 ? 4 : 1; }
    QTableWidgetItem *Item(int row, int column) const;
    int DataRowAt(const QPoint &position) const;
    void MoveFocusTo(int row);
    void MoveFocusBy(int rows);
    void PageFocus(int direction);
    void ShowFocusRow();
    bool StartsEdit(const QKeyEvent *event) const;
    void UpdateCursor(const QPoint &position);
    // The cell's text where its column cuts it, and the cell's own tip.
    void ShowCellTip(const QPoint &position, const QPoint &globalPosition);
    void SpreadOverViewport();
    void PlaceEditor();
    void OnEditEnded(int row, int column, const QString &text, EditEndKey lastKey);
    bool PassesRangeTest(int id, int value);

    AppState &m_app;
    Prompts &m_prompts;
    CKestrinDoc *m_doc = nullptr;
    QPointer<CCellEditor> m_editor;
    bool m_editable = true;
    bool m_titleTips = true;
    bool m_editArmed = false; // the press was on the focus cell: its release edits
    bool m_dragging = false;
    std::vector<int> m_unspreadWidths; // the widths before the last spreading
    int m_spreadWidth = -1;            // the width the columns were last spread over
};
