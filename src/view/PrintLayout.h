#pragma once

#include "document/FileLayout.h"
#include "view/ParamGridLayout.h"

#include <array>
#include <string>
#include <vector>

// Where things go on a printed page, in hundredths of an inch from the top-left corner of the
// printable area. The table runs from kTableLeft to kTableRight; texts start at kPrintLeft.
inline constexpr int kPrintLeft = 40;
inline constexpr int kTableLeft = kPrintLeft - 10;
inline constexpr int kTableRight = kPrintLeft + 730;

// Row heights of the page, top down: the headline with its rule, the title block, the compare
// title with its rule, then the column header and each list line, 18 high and a rule with 2
// units of space under it.
inline constexpr int kPrintHeadlineHeight = 62;
inline constexpr int kPrintTitleBlockHeight = 133;
inline constexpr int kPrintCompareTitleHeight = 20;
inline constexpr int kPrintRowHeight = 18;
inline constexpr int kPrintRuleGap = 2;

// How far the drawing of a page reaches: to the outer edge of the table's thick right rule, and
// down to the one under its last line.
int PrintPageWidth();
int PrintPageHeight(bool title, int lines);

// The scale that fits a page of up to `lines` lines onto a printable area of the given size:
// 1 where it fits as it is, less (smaller type, narrower columns) on a sheet with wider margins
// than the layout was made for, so no column is cut at the paper's edge.
double PrintFitScale(double printableWidth, double printableHeight, bool title, int lines);

// One text column of the list and its left edge.
struct PrintField
{
    GridColumn column;
    int x;
};

// The columns of a compare mode, the description first.
std::vector<PrintField> PrintFields(int compareMode);

// A vertical rule of the list, from the column header down to the last line.
struct PrintRule
{
    int x;
    bool thick;
};
std::vector<PrintRule> PrintRules(int compareMode);
// The rule that ends the column of a field starting at x.
int PrintColumnEnd(int compareMode, int x);

// The column header of a field. File names as column titles are cut so they stay inside their
// column: 21 bytes in a file-with-file compare, 8 bytes with three columns.
std::string PrintHeaderText(int compareMode, const std::array<std::string, kColumnCount> &titles,
                            GridColumn column);
std::string CutColumnTitle(const std::string &title, int compareMode);

// The line above the column header that names the kind of comparison; empty in mode 0.
std::string PrintCompareTitle(int compareMode);

// A description of 55 bytes or more would run into the code column: it keeps its first 51
// bytes, never half a character, and ends in "...".
std::string CutDescription(const std::string &text);

// "QX725 -- 参数列表".
std::string PrintHeadline();
// "%d/%d" of the page and the page count.
std::string PageOfPages(int page, int pageCount);
