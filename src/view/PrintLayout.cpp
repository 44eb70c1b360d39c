/*
 * Holds the geometry and the fixed texts of a printed parameter list. PrintFields and PrintRules
 * give the text columns and the vertical lines of a compare mode, and PrintColumnEnd joins them by
 * finding the line that closes a column. The page size functions feed PrintFitScale, which shrinks
 * a page too large for the paper. The remaining functions build headers and cut texts by their GBK
 * byte length. Results depend on the arguments, the layout constants and the text table.
 */
#include "view/PrintLayout.h"

#include "params/Gbk.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <algorithm>

namespace {

constexpr int X = kPrintLeft;

std::string ColumnTitle(const std::array<std::string, kColumnCount> &titles, GridColumn column)
{
    switch (column) {
    case GridColumn::Value1:
        return titles[0];
    case GridColumn::Value2:
        return titles[1];
    case GridColumn::Value3:
        return titles[2];
    default:
        return {};
    }
}

// Gives 0 for the value columns, which have no fixed heading; PrintHeaderText then takes the
// document's column title.
int HeaderTextId(GridColumn column)
{
    switch (column) {
    case GridColumn::Description:
        return TextId::DescriptionColumn;
    case GridColumn::Code:
        return TextId::CodeColumn;
    case GridColumn::Range:
        return TextId::RangeColumn;
    case GridColumn::Default:
        return TextId::DefaultColumn;
    case GridColumn::Setting:
        return TextId::SettingColumn;
    default:
        return 0;
    }
}

} // namespace

std::vector<PrintField> PrintFields(int compareMode)
{
    using C = GridColumn;
    switch (compareMode) {
    case 1:
        return {
            {C::Description, X}, {C::Code, X + 330}, {C::Default, X + 380}, {C::Value1, X + 560}};
    case 2:
        return {
            {C::Description, X}, {C::Code, X + 330}, {C::Value1, X + 380}, {C::Value2, X + 560}};
    case 3:
        return {{C::Description, X},  {C::Code, X + 330},   {C::Default, X + 380},
                {C::Value1, X + 500}, {C::Value2, X + 580}, {C::Value3, X + 660}};
    default:
        return {{C::Description, X},
                {C::Code, X + 330},
                {C::Range, X + 380},
                {C::Default, X + 500},
                {C::Setting, X + 620}};
    }
}

int PrintPageWidth()
{
    // The thick rule is 2 wide about its x.
    return kTableRight + 1;
}

int PrintPageHeight(bool title, int lines)
{
    // With the title block this is 62 + 133 + 20 + 2 + 18 = 235, so 44 lines of 20 each end at
    // 1115 and the page height is 1116.
    const int headerBottom = kPrintHeadlineHeight + (title ? kPrintTitleBlockHeight : 0)
                             + kPrintCompareTitleHeight + kPrintRuleGap + kPrintRowHeight;
    return headerBottom + lines * (kPrintRuleGap + kPrintRowHeight) + 1;
}

double PrintFitScale(double printableWidth, double printableHeight, bool title, int lines)
{
    // An empty or negative area would give a scale of zero or less, so the layout keeps its full
    // size.
    if (printableWidth <= 0 || printableHeight <= 0)
        return 1;
    // One scale serves both directions, and the 1.0 stops a large sheet from enlarging the page.
    // The width is 771, so a printable width of 750 gives at most about 0.97.
    return std::min(
        {1.0, printableWidth / PrintPageWidth(), printableHeight / PrintPageHeight(title, lines)});
}

std::vector<PrintRule> PrintRules(int compareMode)
{
    // Each inner rule stands 10 units left of a field in PrintFields, such as X + 320 before the
    // code at X + 330. Moving a field means moving its rule too, or PrintColumnEnd gives the wrong
    // width.
    std::vector<PrintRule> rules{{X - 10, true}, {X + 320, false}, {X + 370, false}};
    switch (compareMode) {
    case 1:
    case 2:
        rules.push_back({X + 550, false});
        break;
    case 3:
        rules.insert(rules.end(), {{X + 490, false}, {X + 570, false}, {X + 650, false}});
        break;
    default:
        rules.insert(rules.end(), {{X + 490, false}, {X + 610, false}});
        break;
    }
    rules.push_back({X + 730, true});
    return rules;
}

int PrintColumnEnd(int compareMode, int x)
{
    // The nearest rule to the right wins: in mode 0 the range starts at 420, the rules beyond it
    // are at 530, 650 and 770, and the column ends at 530.
    int end = kTableRight;
    for (const PrintRule &rule : PrintRules(compareMode)) {
        if (rule.x > x)
            end = std::min(end, rule.x);
    }
    return end;
}

std::string PrintHeaderText(int compareMode, const std::array<std::string, kColumnCount> &titles,
                            GridColumn column)
{
    if (const int id = HeaderTextId(column))
        return Text(id);
    return CutColumnTitle(ColumnTitle(titles, column), compareMode);
}

std::string CutColumnTitle(const std::string &title, int compareMode)
{
    // Mode 1 keeps its title whole.
    if (compareMode == 2)
        return CutToGbkBytes(title, 21);
    if (compareMode == 3)
        return CutToGbkBytes(title, 8);
    return title;
}

std::string PrintCompareTitle(int compareMode)
{
    switch (compareMode) {
    case 1:
        return Text(TextId::DriveWithDefaults);
    case 2:
        return Text(TextId::FileWithFile);
    case 3:
        return Text(TextId::FilesWithDefaults);
    default:
        return {};
    }
}

std::string CutDescription(const std::string &text)
{
    // A cut at 54 bytes changes the text exactly when the text is longer than that.
    if (CutToGbkBytes(text, 54) == text)
        return text;
    // 51 bytes and three dots make at most 54, the same limit as above.
    return CutToGbkBytes(text, 51) + "...";
}

std::string PrintHeadline()
{
    return "QX725 -- " + Text(TextId::ParameterList);
}

std::string PageOfPages(int page, int pageCount)
{
    return std::to_string(page) + "/" + std::to_string(pageCount);
}
