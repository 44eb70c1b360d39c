#pragma once

#include "comm/job/EditedGrid.h"

#include "document/FileLayout.h"
#include "view/ParamGridLayout.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct AppState;
class CFindGotoDialog;
class CGridCtrl;
class CKestrinDoc;
class Prompts;

// The parameter view: the open document as a grid, one row per parameter, covering the whole
// document window. A parameter document lists all parameters and its setting column is edited
// here; a compare document lists only the rows that differ and is read-only.
//
// The document must stay while the view can be used: the grid stores edits into it. The view
// hooks itself into the document's refresh after a read from a drive.
class CKestrinView : public QWidget
{
    Q_OBJECT

public:
    CKestrinView(CKestrinDoc &doc, AppState &app, Prompts &prompts, QWidget *parent = nullptr);

    CKestrinDoc &Document() const { return m_doc; }
    CGridCtrl *Grid() const { return m_grid; }
    CFindGotoDialog *FindDialog() const { return m_findDialog; }

    // Commits a value still being typed; the shell calls it before a save or a close, so the
    // save prompt sees the value and the file holds it.
    void FinishEdit();

    void FillGrid();
    void SetHeaderRow();
    // Rewrites the default and setting columns after new values came from a drive.
    void RefreshValues();
    // Notes on rows of a compare (by parameter index), shown when the pointer rests on the
    // row: who last wrote a parameter that differs. They are no part of the document or its file.
    void SetRowNotes(std::map<int, std::string> notes);

    int CompareMode = 0;
    int LastColumn = 4;
    std::array<int, kColumnCount> ColumnShown{};
    std::array<std::string, kColumnCount> ColumnTitle;
    bool Previewing = false; // set by the print preview while it shows

    // The grid's undo fields and cell access as the online edit works with them.
    EditedGrid EditedGridOf();

signals:
    // A committed setting for whoever takes it further (online editing writes it to the drive
    // and may put the edit back). With nobody connected the cell shows what the document now
    // holds.
    void ValueCommitted(int id, const EditedGrid &grid);

public slots:
    // The find and go-to commands: open the dialog on its find or its go-to page.
    void OnFind();
    void OnGoto();
    // A setting was committed in the grid. Online editing takes it further; offline the cell
    // shows what the document now holds.
    void OnGridValueCommitted(int id);
    // Find next (1) or go to (2), as the find dialog asks.
    void OnFindGotoRequest(int kind);

    // Wide enough for every column of the grid at its natural width.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void CopyDocumentLayout();
    void PrepareGrid();
    void WriteDataRows();
    void OpenFindDialog(int page);
    void FindNext();
    void GoTo();
    int FocusColumnOfRows() const { return CompareMode == 0 ? 4 : 1; }
    void FocusFoundRow(int row);
    void ShowNotFound(int caption, int text, const std::string &what);

    CKestrinDoc &m_doc;
    AppState &m_app;
    Prompts &m_prompts;
    CGridCtrl *m_grid = nullptr;
    CFindGotoDialog *m_findDialog = nullptr; // a child of the view, made at first use
    std::vector<GridColumn> m_columns;
    std::map<int, std::string> m_rowNotes;
};
