#pragma once

#include <functional>
#include <string>

class CKestrinDoc;

// A parameter grid as the online edit sees it: the undo fields of the last edit it passed on
// (the cell before the edit and the document's modified flag then), and what the edit does to
// the grid. The view and the custom parameter dialog each fill one for their grid.
struct EditedGrid
{
    std::string UndoText;
    int UndoValue = 0;
    int UndoRow = 0;
    int UndoColumn = 0;
    bool WasModified = false;

    std::function<void(int row, int column, const std::string &text)> SetCellText;
    std::function<void()> SetFocus;
    std::function<void()> Redraw;
};

// Puts the grid's last edit back: the value into `doc` (the active view's document; nothing
// happens without one), the text into its cell, and the modified flag cleared again when it
// was clear before the edit.
void RestoreLastEdit(CKestrinDoc *doc, int id, const EditedGrid &grid);
