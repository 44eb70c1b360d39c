/*
 * Lays a print plan out on paper from top to bottom. PrintPages sets up the painter's unit and
 * scale for each sheet and calls DrawPage, which hands a running y through the drawing steps:
 * those that take up height return the y where the next one starts. The vertical rules of the list
 * come last, because their length is known only once the rows are drawn. The order of the steps is
 * therefore the order on the page.
 */
#include "view/ui/ParamPrinter.h"

#include "params/TextIds.h"
#include "params/TextTable.h"
#include "ui/PrintDrawing.h"
#include "view/PrintLayout.h"
#include "view/ui/PrintColumnClip.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <utility>

namespace {

// Left edge of the text; the offsets in the title block count from here.
constexpr int X = kPrintLeft;
constexpr int kRowHeight = kPrintRowHeight;
constexpr int kRuleGap = kPrintRuleGap;
// The compare title takes the height of the spacing font (16) and 4 units of space.
constexpr int kCompareTitleHeight = kPrintCompareTitleHeight;

void TableRule(QPainter &painter, PrintPen pen, int y)
{
    DrawHRule(painter, pen, kTableLeft, kTableRight, y);
}

// Defaults are red and settings blue, as in the grid.
PrintInk InkOf(GridColumn column)
{
    if (column == GridColumn::Default)
        return PrintInk::Red;
    if (column == GridColumn::Setting)
        return PrintInk::Blue;
    return PrintInk::Black;
}

} // namespace

CParamPrinter::CParamPrinter(PrintPlan plan)
    : m_plan(std::move(plan))
{}

qreal CParamPrinter::FitScale(const QPaintDevice &device) const
{
    // The needed height depends on the title block and on the lines per page, so both go into the
    // scale.
    return PrintFitScale(WidthInHundredths(device), HeightInHundredths(device), m_plan.title,
                         m_plan.linesPerPage);
}

bool CParamPrinter::PrintPages(QPagedPaintDevice &device, int first, int last) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const qreal scale = FitScale(device);
    // The painter is scaled, so the width is handed over in unscaled units: 700 hundredths at a
    // scale of 0.8 become 875 units, which print 700 wide again. Right-aligned text thus still
    // ends at the edge of the printable area.
    const qreal width = WidthInHundredths(device) / scale;
    for (int page = first; page <= last; ++page) {
        // Beginning the painter already opened the first page; a new page before it would leave a
        // blank sheet.
        if (page != first)
            device.newPage();
        // Unit and scale hold for one page only; the restore below stops them from carrying over
        // to the next.
        painter.save();
        UseHundredthsOfInch(painter);
        painter.scale(scale, scale);
        DrawPage(painter, page, width);
        painter.restore();
    }
    // Ending the painter finishes the output, so its result counts as part of success.
    return painter.end();
}

void CParamPrinter::DrawPage(QPainter &painter, int page, qreal printableWidth) const
{
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    int y = DrawHeadline(painter, printableWidth);
    // The page number is printed once: inside the title block, or else at the right of the
    // headline, where it takes no height and leaves y alone.
    if (m_plan.title)
        y = DrawTitleBlock(painter, page, y);
    else
        DrawPageNumber(painter, page, printableWidth);
    y = DrawCompareTitle(painter, y);
    const int headerTop = y;
    y = DrawColumnHeader(painter, y);
    y = DrawLines(painter, page, y);
    // DrawLines returns a y one gap below its last rule; taking the gap off makes the verticals
    // end on that rule. On a page without rows they end on the rule under the column header.
    DrawRules(painter, headerTop - 1, y - kRuleGap);
    painter.restore();
}

int CParamPrinter::DrawHeadline(QPainter &painter, qreal printableWidth) const
{
    UsePrintFont(painter, PrintFont::Headline);
    DrawTextAt(painter, 50, 30, PrintHeadline());
    DrawHRule(painter, PrintPen::Thin, 30, printableWidth, 46);
    return kPrintHeadlineHeight;
}

void CParamPrinter::DrawPageNumber(QPainter &painter, int page, qreal printableWidth) const
{
    UsePrintFont(painter, PrintFont::Body);
    DrawTextRightAlignedAt(painter, printableWidth, 30,
                           Text(TextId::PageLabel) + PageOfPages(page, m_plan.pageCount));
    DrawHRule(painter, PrintPen::Thin, 30, printableWidth, 46);
}

int CParamPrinter::DrawTitleBlock(QPainter &painter, int page, int y) const
{
    UsePrintFont(painter, PrintFont::Body);
    TableRule(painter, PrintPen::Thick, y);
    const int blockTop = y + kRuleGap;
    y = DrawTitleRows(painter, page, blockTop);
    // Each divider stands 10 units left of the text it precedes, which DrawTitleRows puts at X +
    // 120, X + 550 and X + 630.
    for (int x : {X + 110, X + 540, X + 620})
        DrawVRule(painter, PrintPen::Thin, x, blockTop - 1, y);
    const int remarksTop = y + kRuleGap;
    const int blockBottom = DrawRemarks(painter, remarksTop);
    DrawVRule(painter, PrintPen::Thin, X + 60, remarksTop - 1, blockBottom);
    TableRule(painter, PrintPen::Thick, blockBottom);
    // The outer frame is drawn last, when the height of both the title rows and the remarks is
    // known.
    DrawVRule(painter, PrintPen::Thick, kTableLeft, blockTop - 1, blockBottom);
    DrawVRule(painter, PrintPen::Thick, kTableRight, blockTop - 1, blockBottom);
    // Leaves 13 units of space before the compare title.
    return blockBottom + 13;
}

// Title, company and programmer on the left, version, date and page number on the right.
// Gives the y of the rule under the third row.
int CParamPrinter::DrawTitleRows(QPainter &painter, int page, int y) const
{
    const auto &texts = m_plan.titleTexts;
    const std::string rows[3][4] = {
        {Text(TextId::TitleLabel), texts[0], Text(TextId::VersionLabel), texts[3]},
        {Text(TextId::CompanyLabel), texts[1], Text(TextId::DateLabel), texts[4]},
        {Text(TextId::ProgrammerLabel), texts[2], Text(TextId::PageLabel),
         PageOfPages(page, m_plan.pageCount)},
    };
    for (int row = 0; row < 3; ++row) {
        // The gap follows a rule, so it is added before the second and third rows only; the
        // returned y then lies on the last rule, not below it.
        if (row > 0)
            y += kRuleGap;
        DrawTextAt(painter, X, y, rows[row][0]);
        DrawTextAt(painter, X + 120, y, rows[row][1]);
        DrawTextAt(painter, X + 550, y, rows[row][2]);
        DrawTextAt(painter, X + 630, y, rows[row][3]);
        y += kRowHeight;
        TableRule(painter, PrintPen::Thin, y);
    }
    return y;
}

// Three remark lines with the label beside the middle one. Gives the block bottom.
int CParamPrinter::DrawRemarks(QPainter &painter, int y) const
{
    for (int line = 0; line < 3; ++line) {
        if (line > 0) {
            // The line starts right of the label cell, so the label has one undivided cell beside
            // all three remarks.
            DrawHRule(painter, PrintPen::Thin, X + 60, kTableRight, y);
            y += kRuleGap;
        }
        if (line == 1)
            DrawTextAt(painter, X, y, Text(TextId::RemarksLabel));
        // Entries 5 to 7 are the remarks; 0 to 4 are used by DrawTitleRows, so the plan needs at
        // least eight texts.
        DrawTextAt(painter, X + 70, y, m_plan.titleTexts[5 + line]);
        y += kRowHeight;
    }
    return y;
}

int CParamPrinter::DrawCompareTitle(QPainter &painter, int y) const
{
    UsePrintFont(painter, PrintFont::Body);
    DrawTextAt(painter, X, y, PrintCompareTitle(m_plan.compareMode));
    y += kCompareTitleHeight;
    TableRule(painter, PrintPen::Thick, y);
    return y + kRuleGap;
}

int CParamPrinter::DrawColumnHeader(QPainter &painter, int y) const
{
    // Set before the loop, outside the clip's save and restore, so the font holds for all
    // headings.
    UsePrintFont(painter, PrintFont::Body);
    for (const PrintField &field : PrintFields(m_plan.compareMode)) {
        const CPrintColumnClip clip(painter, m_plan.compareMode, field.x, y, kRowHeight);
        DrawTextAt(painter, field.x, y,
                   PrintHeaderText(m_plan.compareMode, m_plan.columnTitles, field.column));
    }
    y += kRowHeight;
    TableRule(painter, PrintPen::Thick, y);
    return y + kRuleGap;
}

int CParamPrinter::DrawLines(QPainter &painter, int page, int y) const
{
    const int first = m_plan.FirstLineOf(page);
    const int count = m_plan.LineCountOf(page);
    // w counts through the whole plan, not the page. With 10 rows at 4 a page, only row 9 on the
    // third page gets the thick closing rule; the earlier pages end in a thin one.
    for (int w = first; w < first + count; ++w) {
        DrawLine(painter, m_plan.lines[w], y);
        y += kRowHeight;
        TableRule(painter, w == m_plan.RowCount() - 1 ? PrintPen::Thick : PrintPen::Thin, y);
        y += kRuleGap;
    }
    return y;
}

void CParamPrinter::DrawLine(QPainter &painter, const PrintLine &line, int y) const
{
    for (const PrintField &field : PrintFields(m_plan.compareMode)) {
        const std::string &text = Field(line, field.column);
        const CPrintColumnClip clip(painter, m_plan.compareMode, field.x, y, kRowHeight);
        if (field.column == GridColumn::Description) {
            // The font is chosen anew for each field, since the clip restores the painter, font
            // included, at the end of each pass.
            UsePrintFont(painter, PrintFont::Description);
            DrawTextAt(painter, field.x, y, CutDescription(text));
        } else {
            UsePrintFont(painter, PrintFont::Body);
            DrawTextAt(painter, field.x, y, text, InkOf(field.column));
        }
    }
}

void CParamPrinter::DrawRules(QPainter &painter, int top, int bottom) const
{
    for (const PrintRule &rule : PrintRules(m_plan.compareMode))
        DrawVRule(painter, rule.thick ? PrintPen::Thick : PrintPen::Thin, rule.x, top, bottom);
}
