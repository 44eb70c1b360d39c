/*
 * Collects all that a print job needs into one PrintPlan. PrintedRows picks the parameter indexes,
 * LineOf turns each into texts through the grid's own functions, and MakePrintPlan adds titles and
 * page figures. Pages are then cut from the lines by FirstLineOf and LineCountOf.
 */
#include "view/PrintPlan.h"

#include "document/KestrinDoc.h"

#include <algorithm>

namespace {

PrintLine LineOf(const CKestrinDoc &doc, int index)
{
    PrintLine line;
    // Columns outside the compare mode stay empty strings.
    for (GridColumn column : ParamGridColumns(doc.CompareMode))
        line[static_cast<int>(column)] = ParamGridText(doc, column, index);
    return line;
}

std::vector<int> PrintedRows(const CKestrinDoc &doc, const PrintChoice &choice)
{
    if (doc.CompareMode != 0)
        return choice.AnyGroup() ? ParamGridRows(doc) : std::vector<int>{};
    std::vector<int> rows;
    for (int index = 0; index < kParamRows; ++index) {
        if (index < kBasicRows ? choice.fxx : choice.cxx)
            rows.push_back(index);
    }
    return rows;
}

} // namespace

int PrintPlan::LineCountOf(int page) const
{
    // With 100 rows and 44 per page, page 3 starts at 88 and holds 12; page 4 would give -32,
    // clamped to 0.
    return std::clamp(RowCount() - FirstLineOf(page), 0, linesPerPage);
}

std::vector<PrintLine> MakePrintLines(const CKestrinDoc &doc, const PrintChoice &choice)
{
    std::vector<PrintLine> lines;
    for (int index : PrintedRows(doc, choice))
        lines.push_back(LineOf(doc, index));
    return lines;
}

int LinesPerPage(bool landscape, bool title)
{
    if (landscape)
        return title ? 27 : 33;
    return title ? 44 : 50;
}

int PageCount(int rowCount, int linesPerPage)
{
    // Rounds up: 100 rows at 44 per page make 3 pages.
    return std::max(1, (rowCount + linesPerPage - 1) / linesPerPage);
}

PrintPlan MakePrintPlan(const CKestrinDoc &doc, const PrintChoice &choice, bool landscape)
{
    PrintPlan plan;
    plan.compareMode = doc.CompareMode;
    plan.title = choice.title;
    plan.titleTexts = doc.PrintTitleTexts;
    plan.columnTitles = doc.ColumnTitle;
    plan.lines = MakePrintLines(doc, choice);
    plan.linesPerPage = LinesPerPage(landscape, choice.title);
    // Needs the lines and linesPerPage set above.
    plan.pageCount = PageCount(plan.RowCount(), plan.linesPerPage);
    return plan;
}
