#include "view/ui/KestrinView.h"

#include "comm/prompt/Prompts.h"
#include "document/KestrinDoc.h"
#include "document/OperationScope.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"
#include "view/ui/CellEditor.h"
#include "view/ui/FindGotoDialog.h"
#include "view/ui/GridCtrl.h"

#include <QHeaderView>
#include <QMetaMethod>
#include <QPointer>
#include <QResizeEvent>

#include <cstdio>
#include <utility>

namespace {

const QColor kDefaultColour(255, 0, 0);
const QColor kSettingColour(0, 0, 255);

// Only the Latin letters: the names are Chinese with Latin terms such as AIN in them.
std::string UpperLatin(std::string text)
{
    for (char &c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string FillIn(std::string format, const std::string &value)
{
    if (const auto at = format.find("%s"); at != std::string::npos)
        format.replace(at, 2, value);
    return format;
}

QColor ColourOf(GridColumn column)
{
    if (column == GridColumn::Default)
        return kDefaultColour;
    if (column == GridColumn::Setting)
        return kSettingColour;
    return {};
}

} // namespace

CKestrinView::CKestrinView(CKestrinDoc &doc, AppState &app, Prompts &prompts, QWidget *parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_app(app)
    , m_prompts(prompts)
{
    m_grid = new CGridCtrl(app, prompts, this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->SetDocument(&doc);
    setFocusProxy(m_grid);
    connect(m_grid, &CGridCtrl::SettingCommitted, this, &CKestrinView::OnGridValueCommitted,
            Qt::QueuedConnection);
    // Guarded, so a document that outlives its view refreshes nothing.
    m_doc.RefreshParameterView = [view = QPointer<CKestrinView>(this)] {
        if (view)
            view->RefreshValues();
    };
    FillGrid();
}

void CKestrinView::FinishEdit()
{
    m_grid->FinishEdit();
}

void CKestrinView::CopyDocumentLayout()
{
    CompareMode = m_doc.CompareMode;
    ColumnShown = m_doc.ColumnShown;
    ColumnTitle = m_doc.ColumnTitle;
    m_columns = ParamGridColumns(CompareMode);
    LastColumn = static_cast<int>(m_columns.size()) - 1;
}

void CKestrinView::FillGrid()
{
    CopyDocumentLayout();
    PrepareGrid();
    SetHeaderRow();
    WriteDataRows();
    m_grid->AutoSize();
}

void CKestrinView::PrepareGrid()
{
    m_grid->CompareMode = CompareMode;
    m_grid->SetEditable(true);
    m_grid->SetGridSize(static_cast<int>(ParamGridRows(m_doc).size()) + 1,
                        static_cast<int>(m_columns.size()));
}

void CKestrinView::SetHeaderRow()
{
    for (int column = 0; column <= LastColumn; ++column)
        m_grid->SetHeaderText(column, ParamGridHeader(m_doc, m_columns[column]));
}

void CKestrinView::WriteDataRows()
{
    int row = 1;
    for (const int index : ParamGridRows(m_doc)) {
        for (int column = 0; column <= LastColumn; ++column) {
            const GridColumn kind = m_columns[column];
            GridCell cell;
            cell.text = ParamGridText(m_doc, kind, index);
            cell.colour = ColourOf(kind);
            cell.ellipsis = EndsInEllipsis(kind);
            cell.readOnly = !IsSettingEditable(kind, CompareMode, index);
            if (const auto note = m_rowNotes.find(index); note != m_rowNotes.end())
                cell.tip = note->second;
            m_grid->SetCell(row, column, cell);
        }
        ++row;
    }
}

void CKestrinView::SetRowNotes(std::map<int, std::string> notes)
{
    m_rowNotes = std::move(notes);
    FillGrid();
}

// New values from a drive arrive in the same parameter document. Should the grid hold another
// layout (it was built for a compare document), rewriting two columns by row number would show
// values under the wrong parameters, so the grid is built anew instead.
void CKestrinView::RefreshValues()
{
    const bool sameLayout = m_grid->CompareMode == 0 && m_doc.CompareMode == 0
                            && m_grid->RowCount() == kParamRows + 1;
    CopyDocumentLayout();
    if (!sameLayout) {
        FillGrid();
        return;
    }
    for (int row = 1; row <= kParamRows; ++row) {
        const ParamId id = IdOfIndex(row - 1);
        m_grid->SetCellText(row, 3, DefaultText(id, m_doc.Model));
        m_grid->SetCellText(row, 4, FormatValue(Flags(id), m_doc.Values[row - 1]));
    }
    m_grid->viewport()->update();
}

QSize CKestrinView::sizeHint() const
{
    // Height for a screenful of rows; the window that holds the view bounds it anyway.
    constexpr int kRowsShown = 20;
    return {m_grid->NaturalWidth(),
            m_grid->horizontalHeader()->sizeHint().height()
                + kRowsShown * m_grid->verticalHeader()->defaultSectionSize()
                + 2 * m_grid->frameWidth()};
}

void CKestrinView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_grid->setGeometry(rect());
    m_grid->AutoSize();
}

void CKestrinView::OnGridValueCommitted(int id)
{
    const ParamIndex index = IndexOfId(id);
    if (index < 0 || CompareMode != 0)
        return;
    if (isSignalConnected(QMetaMethod::fromSignal(&CKestrinView::ValueCommitted))) {
        emit ValueCommitted(id, EditedGridOf());
        return;
    }
    m_grid->SetCellText(index + 1, 4, FormatValue(Flags(id), m_doc.Values[index]));
    m_grid->viewport()->update();
}

EditedGrid CKestrinView::EditedGridOf()
{
    EditedGrid grid;
    grid.UndoText = m_grid->UndoText;
    grid.UndoValue = m_grid->UndoValue;
    grid.UndoRow = m_grid->UndoRow;
    grid.UndoColumn = m_grid->UndoColumn;
    grid.WasModified = m_grid->WasModified;
    // Guarded: a failed write shows a box, and the view may be gone when it is answered.
    QPointer<CGridCtrl> target(m_grid);
    grid.SetCellText = [target](int row, int column, const std::string &text) {
        if (target)
            target->SetCellText(row, column, text);
    };
    // Tab has opened the next cell's editor by the time the write is done: the focus goes back
    // to it, so that the user types on and that cell is not committed (and written) unasked.
    grid.SetFocus = [target] {
        if (!target)
            return;
        if (target->Editor())
            target->Editor()->setFocus();
        else
            target->setFocus();
    };
    grid.Redraw = [target] {
        if (target)
            target->viewport()->update();
    };
    return grid;
}

// Find and go to ------------------------------------------------------------------------------

void CKestrinView::OnFind()
{
    OpenFindDialog(CFindGotoDialog::FindPage);
}

void CKestrinView::OnGoto()
{
    OpenFindDialog(CFindGotoDialog::GotoPage);
}

void CKestrinView::OpenFindDialog(int page)
{
    OperationScope operation(m_app);
    if (!m_findDialog) {
        m_findDialog = new CFindGotoDialog(this);
        connect(m_findDialog, &CFindGotoDialog::Request, this, &CKestrinView::OnFindGotoRequest,
                Qt::QueuedConnection);
    }
    m_findDialog->ShowPage(page);
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

void CKestrinView::OnFindGotoRequest(int kind)
{
    if (!m_findDialog)
        return;
    if (kind == CFindGotoDialog::FindNextRequest)
        FindNext();
    else if (kind == CFindGotoDialog::GotoRequest)
        GoTo();
}

void CKestrinView::FocusFoundRow(int row)
{
    m_grid->setFocus(Qt::OtherFocusReason);
    m_grid->SetFocusCell(row, FocusColumnOfRows());
    m_grid->SelectCells(row, 0, LastColumn);
}

// The list moves under the focus by as many lines as the search went, so the hit appears
// where the focus was, or at the top when the search began without a focus.
void CKestrinView::FindNext()
{
    const std::string wanted = UpperLatin(m_findDialog->FindText);
    const bool down = m_findDialog->SearchDown;
    const int rows = m_grid->RowCount();
    const int focus = m_grid->FocusRow();
    int steps = 0;
    int row = focus + (down ? 1 : -1);
    if (focus < 0) {
        if (down)
            m_grid->ScrollToTop();
        else
            m_grid->ScrollToBottom();
        steps = -1;
        row = down ? 1 : rows - 1;
    }
    for (; row >= 1 && row <= rows - 1; row += down ? 1 : -1) {
        ++steps;
        if (UpperLatin(m_grid->CellText(row, 0)).find(wanted) == std::string::npos)
            continue;
        FocusFoundRow(row);
        for (int step = 0; step < steps; ++step) {
            if (down)
                m_grid->ScrollLineDown();
            else
                m_grid->ScrollLineUp();
        }
        // When the old focus row was scrolled away, following it would leave the hit unseen.
        m_grid->scrollTo(m_grid->currentIndex());
        m_grid->viewport()->update();
        return;
    }
    ShowNotFound(TextId::FindTab, TextId::FindNotFound, m_findDialog->FindText);
}

void CKestrinView::GoTo()
{
    char code[8];
    std::snprintf(code, sizeof code, "%c%02d", m_findDialog->GotoGroup == 0 ? 'F' : 'C',
                  m_findDialog->GotoNumber);
    for (int row = 1; row < m_grid->RowCount(); ++row) {
        if (m_grid->CellText(row, 1).find(code) == std::string::npos)
            continue;
        m_grid->ScrollToTop();
        for (int step = 1; step < row; ++step)
            m_grid->ScrollLineDown();
        FocusFoundRow(row);
        m_grid->viewport()->update();
        return;
    }
    ShowNotFound(TextId::GoToTab, TextId::GoToNotFound, code);
}

void CKestrinView::ShowNotFound(int caption, int text, const std::string &what)
{
    OperationScope operation(m_app);
    m_prompts.ShowMessageBox(PromptOwner::View, FillIn(Text(text), what), Text(caption),
                             PromptIcon::Information, PromptButtons::Ok);
}
