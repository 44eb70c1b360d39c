/*
 * Undoes one grid edit from the state saved in its EditedGrid; callbacks left empty are skipped.
 */
#include "comm/job/EditedGrid.h"

#include "document/KestrinDoc.h"
#include "params/ParamCatalogue.h"

void RestoreLastEdit(CKestrinDoc *doc, int id, const EditedGrid &grid)
{
    const ParamIndex index = IndexOfId(id);
    if (doc == nullptr || index < 0)
        return;
    doc->Values[index] = grid.UndoValue;
    if (grid.SetCellText)
        grid.SetCellText(grid.UndoRow, grid.UndoColumn, grid.UndoText);
    // A document already modified before the edit stays modified.
    if (!grid.WasModified)
        doc->SetModifiedFlag(false);
    if (grid.SetFocus)
        grid.SetFocus();
}
