#pragma once

#include "document/FileLayout.h"
#include "view/ParamGridLayout.h"
#include "view/PrintChoice.h"

#include <array>
#include <string>
#include <vector>

class CKestrinDoc;

// One list line on paper: a text per table column, indexed by GridColumn, so the paper takes
// each text from the grid column of the same kind.
inline constexpr int kPrintTableColumns = 8;
using PrintLine = std::array<std::string, kPrintTableColumns>;

inline const std::string &Field(const PrintLine &line, GridColumn column)
{
    return line[static_cast<int>(column)];
}

// Everything a print job or a preview shows, taken from the document when the job begins. It
// holds copies, so a preview can stay open while the document changes or goes away.
struct PrintPlan
{
    int compareMode = 0;
    bool title = true;
    std::array<std::string, kPrintTitleCount> titleTexts;
    std::array<std::string, kColumnCount> columnTitles;
    std::vector<PrintLine> lines;
    int linesPerPage = 50;
    int pageCount = 1;

    int RowCount() const { return static_cast<int>(lines.size()); }
    // The index in `lines` of the first line of a page (1-based) and how many it holds.
    int FirstLineOf(int page) const { return linesPerPage * (page - 1); }
    int LineCountOf(int page) const;
};

// The lines of a parameter document are the chosen groups, F00..F54 before C00..C55. A compare
// document prints every row its grid lists, whatever the groups, as long as one is chosen.
std::vector<PrintLine> MakePrintLines(const CKestrinDoc &doc, const PrintChoice &choice);

// 27 landscape with the title block, 33 landscape, 44 portrait with it, 50 portrait. The paper
// size does not enter: the layout is made for the printable area of an A4 sheet.
int LinesPerPage(bool landscape, bool title);
// At least one page, so an empty compare still prints its headline and column header.
int PageCount(int rowCount, int linesPerPage);

PrintPlan MakePrintPlan(const CKestrinDoc &doc, const PrintChoice &choice, bool landscape);
