/*
 * Carries a committed setting from the document to the drive when online editing applies, and
 * brings the grid cells into line with the outcome. Both commit paths run the same chain:
 * ConfirmFactoryReset, then Write, then ShowSetting, with RestoreLastEdit for a refusal or a
 * failed write. The value is taken from the document, so it has to be stored there before either
 * path is called.
 */
#include "comm/job/OnlineEdit.h"

#include "comm/job/EditedGrid.h"
#include "comm/protocol/DriveProtocol.h"
#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "document/OperationScope.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"

#include <cstdint>

namespace {

constexpr int kFactoryResetId = 52;
constexpr int kReset50Hz = 10;
constexpr int kReset60Hz = 20;

// The grid's callbacks are optional; one that is not set is skipped.
void Redraw(const EditedGrid &grid)
{
    if (grid.Redraw)
        grid.Redraw();
}

void Focus(const EditedGrid &grid)
{
    if (grid.SetFocus)
        grid.SetFocus();
}

} // namespace

COnlineEdit::COnlineEdit(CDriveProtocol &protocol, Prompts &prompts, AppState &state)
    : m_prompts(prompts)
    , m_state(state)
    , m_write(protocol, prompts, state)
{}

bool COnlineEdit::Online() const
{
    return m_state.Settings.OnLineEdit && m_state.Connected;
}

void COnlineEdit::OnGridValueCommitted(CKestrinDoc &doc, int id, const EditedGrid &viewGrid)
{
    const ParamIndex index = IndexOfId(id);
    // The index test must come before doc.Values is read, as an unknown id gives a negative index.
    if (index < 0 || doc.CompareMode != 0)
        return;
    if (Online()) {
        bool confirmed = false;
        {
            // The poll must not reach the drive while the question is open.
            const OperationScope operation(m_state);
            // The scope covers only the question and has ended by the time Write runs.
            confirmed = ConfirmFactoryReset(id, doc.Values[index]);
        }
        // A reset the user declined is put back as a write the drive refused is.
        if (confirmed && Write(doc, id, m_state.CurrentStation)) {
            ShowSetting(doc, id, viewGrid);
            Focus(viewGrid);
        } else {
            RestoreLastEdit(&doc, id, viewGrid);
        }
        Redraw(viewGrid);
    } else {
        ShowOffline(doc, id, viewGrid);
    }
}

void COnlineEdit::ShowOffline(const CKestrinDoc &doc, int id, const EditedGrid &viewGrid)
{
    // Checked again because this is also called directly, without the tests of the commit paths.
    if (IndexOfId(id) < 0 || doc.CompareMode != 0)
        return;
    ShowSetting(doc, id, viewGrid);
    Redraw(viewGrid);
}

void COnlineEdit::OnCustomValueCommitted(CKestrinDoc &doc, int id, int station,
                                         const EditedGrid &viewGrid, const EditedGrid *dialogGrid)
{
    const ParamIndex index = IndexOfId(id);
    if (index < 0 || doc.CompareMode != 0)
        return;
    if (!Online()) {
        ShowOffline(doc, id, viewGrid);
        return;
    }
    if (!ConfirmFactoryReset(id, doc.Values[index])) {
        if (dialogGrid) {
            RestoreLastEdit(&doc, id, *dialogGrid);
            Redraw(*dialogGrid);
        }
        return;
    }
    if (!Write(doc, id, station)) {
        if (dialogGrid) {
            RestoreLastEdit(&doc, id, *dialogGrid);
            Redraw(*dialogGrid);
        }
        return;
    }
    ShowSetting(doc, id, viewGrid);
    Redraw(viewGrid);
    // The dialog's cell still shows the reset value the drive has carried out.
    if (id == kFactoryResetId && dialogGrid) {
        // Write has already set the document's value to 0, so the cell now gets the formatted 0.
        // The row comes from UndoRow, not from index + 1 as in the view's grid.
        if (dialogGrid->SetCellText)
            dialogGrid->SetCellText(dialogGrid->UndoRow, kSettingColumn,
                                    FormatValue(Flags(id), doc.Values[index]));
        Focus(*dialogGrid);
        Redraw(*dialogGrid);
    }
}

bool COnlineEdit::ConfirmFactoryReset(int id, int value)
{
    // Only parameter 52 with 10 or 20 asks; 52 with 5, for example, returns true at once and goes
    // to the drive unasked.
    if (id != kFactoryResetId || (value != kReset50Hz && value != kReset60Hz))
        return true;
    const int text = value == kReset50Hz ? TextId::Reset50Hz : TextId::Reset60Hz;
    return m_prompts.ShowMessageBox(PromptOwner::View, Text(text), Text(TextId::WriteCaption),
                                    PromptIcon::Warning, PromptButtons::YesNo)
           == PromptButton::Yes;
}

bool COnlineEdit::Write(CKestrinDoc &doc, int id, int station)
{
    const ParamIndex index = IndexOfId(id);
    // The value goes out as an unsigned 16-bit word: -1 in the document is sent as 65535, and
    // Written is told 65535 as well.
    const auto value = static_cast<std::uint16_t>(doc.Values[index]);
    if (!m_write.Write(PromptOwner::View, station, id, value))
        return false;
    // Told only after the drive took the value, and from the local copy, so a reset is reported as
    // 10 or 20 and not as the 0 stored below.
    if (Written)
        Written(station, id, value);
    // A reset is a command, not a setting: once carried out the parameter reads 0 again.
    if (id == kFactoryResetId)
        doc.Values[index] = 0;
    return true;
}

void COnlineEdit::ShowSetting(const CKestrinDoc &doc, int id, const EditedGrid &viewGrid)
{
    const ParamIndex index = IndexOfId(id);
    // Row 0 is no parameter's row: index 0 is shown in row 1. The index is not checked here, so
    // callers must have ruled out a negative one.
    if (viewGrid.SetCellText)
        viewGrid.SetCellText(index + 1, kSettingColumn, FormatValue(Flags(id), doc.Values[index]));
}
