// Editing a setting in the grid: opening the editor, and storing what it hands back.

#include "view/ui/GridCtrl.h"

#include "comm/prompt/Prompts.h"
#include "document/KestrinDoc.h"
#include "document/OperationScope.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"
#include "view/EditRules.h"

bool CGridCtrl::EditableSetting(int row) const
{
    return ::EditableSetting(CellText(row, 1), InCustomDialog, m_app);
}

void CGridCtrl::PlaceEditor()
{
    if (m_editor)
        m_editor->setGeometry(visualRect(model()->index(m_editor->Row() - 1, m_editor->Column())));
}

void CGridCtrl::BeginCellEdit(int row, int column, const CellEditStart &start)
{
    if (m_editor || row < 1 || row >= RowCount() || column < 0 || column >= ColumnCount())
        return;
    const QModelIndex cell = model()->index(row - 1, column);
    scrollTo(cell);
    if (!m_editable || IsCellReadOnly(row, column)
        || !viewport()->rect().intersects(visualRect(cell)))
        return;
    const ParamId id = IdOfCodeText(CellText(row, 1));
    if (id < 0 || !m_doc || (id == 52 && !EditableSetting(row)))
        return;
    m_editor
        = new CCellEditor(viewport(), row, column, QString::fromStdString(CellText(row, column)),
                          Flags(id), m_doc->WidthById[id]);
    const int alignment = Item(row, column)->textAlignment() & Qt::AlignHorizontal_Mask;
    m_editor->setAlignment(Qt::Alignment(alignment) | Qt::AlignVCenter);
    connect(m_editor, &CCellEditor::EditEnded, this, &CGridCtrl::OnEditEnded);
    PlaceEditor();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->Start(start);
}

void CGridCtrl::OnEditEnded(int row, int column, const QString &text, EditEndKey lastKey)
{
    CCellEditor *editor = m_editor;
    m_editor = nullptr;
    if (lastKey != EditEndKey::None)
        setFocus(Qt::OtherFocusReason);
    if (editor) {
        editor->hide();
        editor->deleteLater();
    }
    EditRejected = lastKey == EditEndKey::Esc;
    CommitCellEdit(row, column, text.toStdString());
    viewport()->update();
    if (lastKey == EditEndKey::Tab)
        BeginCellEdit(FocusRow(), FocusColumn(), CellEditStart::Key(Qt::Key_Tab));
}

bool CGridCtrl::PassesRangeTest(int id, int value)
{
    const std::optional<std::string> message
        = RangeCheck(id, value, m_doc->MinById[id], m_doc->MaxById[id]);
    if (!message)
        return true;
    OperationScope operation(m_app);
    m_prompts.ShowMessageBox(PromptOwner::View, *message, Text(TextId::ErrorCaption),
                             PromptIcon::Information, PromptButtons::Ok);
    setFocus(Qt::OtherFocusReason);
    return false;
}

void CGridCtrl::CommitCellEdit(int row, int column, const std::string &text)
{
    const std::string oldText = CellText(row, column);
    const ParamId id = IdOfCodeText(CellText(row, 1));
    if (!m_doc || id < 0)
        return;
    const std::uint8_t flags = Flags(id);
    const int value = ParseValue(flags, text);
    // Esc keeps the old value, so there is nothing to test: an old value outside its range
    // (from a file) must not bring up a message for a key that cancels.
    if (!EditRejected && !PassesRangeTest(id, value))
        EditRejected = true;
    if (EditRejected)
        return;
    int &stored = m_doc->Values[IndexOfId(id)];
    const int oldValue = stored;
    // Taken for every accepted commit, also an unchanged one: a later undo of it must not
    // clear the modified flag of changes made before.
    WasModified = m_doc->IsModified();
    if (text != oldText) {
        stored = value;
        m_doc->SetModifiedFlag(true);
        SetCellText(row, column, FormatValue(flags, value));
    }
    if ((InCustomDialog || m_app.Settings.OnLineEdit) && CompareMode == 0) {
        UndoText = oldText;
        UndoValue = oldValue;
        UndoRow = row;
        UndoColumn = column;
        // F52 = 0 asks the drive for nothing, so nothing is sent.
        if (!(id == 52 && value == 0))
            emit SettingCommitted(id);
    }
}
