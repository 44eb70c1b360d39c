#include "view/PrintPlan.h"
#include "view/PrintLayout.h"

#include "params/Gbk.h"
#include "params/ValueCodec.h"

#include "view/ui/PrintFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

std::vector<int> LinesOnEachPage(const PrintPlan &plan)
{
    std::vector<int> counts;
    for (int page = 1; page <= plan.pageCount; ++page)
        counts.push_back(plan.LineCountOf(page));
    return counts;
}

std::string Repeat(const std::string &text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

struct PagingCase
{
    const char *name;
    bool landscape;
    PrintChoice choice;
    std::vector<int> linesOnEachPage;
    const char *firstCode;
    const char *lastCode;
};

void PrintTo(const PagingCase &c, std::ostream *out)
{
    *out << c.name;
}

class PrintPaging : public ::testing::TestWithParam<PagingCase>
{};

TEST_P(PrintPaging, ParameterDocumentSplitsIntoPages)
{
    const PagingCase &c = GetParam();
    AppState app;
    const auto doc = NewParameterDocument(app);
    const PrintPlan plan = MakePrintPlan(*doc, c.choice, c.landscape);
    EXPECT_EQ(LinesOnEachPage(plan), c.linesOnEachPage);
    ASSERT_FALSE(plan.lines.empty());
    EXPECT_EQ(Field(plan.lines.front(), GridColumn::Code), c.firstCode);
    EXPECT_EQ(Field(plan.lines.back(), GridColumn::Code), c.lastCode);
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, PrintPaging,
    ::testing::Values(
        PagingCase{"PortraitTitle", false, {true, true, true}, {44, 44, 23}, "F00", "C55"},
        PagingCase{"Portrait", false, {false, true, true}, {50, 50, 11}, "F00", "C55"},
        PagingCase{"LandscapeTitle", true, {true, true, true}, {27, 27, 27, 27, 3}, "F00", "C55"},
        PagingCase{"Landscape", true, {false, true, true}, {33, 33, 33, 12}, "F00", "C55"},
        PagingCase{"OnlyBasic", false, {true, true, false}, {44, 11}, "F00", "F54"},
        PagingCase{"OnlyAdvanced", false, {false, false, true}, {50, 6}, "C00", "C55"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PrintPlan, CompareDocumentPrintsItsDifferingRowsWhateverTheGroups)
{
    AppState app;
    const auto doc = NewCompareDocument(app, 1, 7);
    for (const PrintChoice choice : {PrintChoice{true, true, false}, PrintChoice{true, false, true},
                                     PrintChoice{true, true, true}}) {
        const PrintPlan plan = MakePrintPlan(*doc, choice, false);
        EXPECT_EQ(plan.RowCount(), 7);
        EXPECT_EQ(LinesOnEachPage(plan), std::vector<int>{7});
    }
    EXPECT_EQ(MakePrintPlan(*doc, {true, false, false}, false).RowCount(), 0);
}

TEST(PrintPlan, CompareDocumentWithoutDifferencesStillHasOnePage)
{
    AppState app;
    const auto doc = NewCompareDocument(app, 3, 0);
    const PrintPlan plan = MakePrintPlan(*doc, {}, false);
    EXPECT_EQ(plan.RowCount(), 0);
    EXPECT_EQ(plan.pageCount, 1);
    EXPECT_EQ(plan.LineCountOf(1), 0);
}

// The paper shows what the grid shows: a file-with-file compare prints its two value columns
// where the grid has them and no default.
TEST(PrintPlan, FileCompareLinesCarryBothValueColumns)
{
    AppState app;
    const auto doc = NewCompareDocument(app, 2, 3);
    const PrintPlan plan = MakePrintPlan(*doc, {}, false);
    ASSERT_EQ(plan.RowCount(), 3);
    const PrintLine &line = plan.lines[1]; // F01
    EXPECT_EQ(Field(line, GridColumn::Code), "F01");
    EXPECT_EQ(Field(line, GridColumn::Value1), FormatValue(Flags(1), doc->Values[1]));
    EXPECT_EQ(Field(line, GridColumn::Value2), FormatValue(Flags(1), doc->Values2[1]));
    EXPECT_NE(Field(line, GridColumn::Value1), Field(line, GridColumn::Value2));
    EXPECT_EQ(Field(line, GridColumn::Default), "");
}

TEST(PrintLayout, LongDescriptionsAreCutAfter51BytesOnACharacterBoundary)
{
    const std::string han = "变"; // two bytes in GBK
    struct Case
    {
        std::string text;
        std::string printed;
    } cases[] = {
        {std::string(54, 'a'), std::string(54, 'a')},
        {std::string(55, 'a'), std::string(51, 'a') + "..."},
        {Repeat(han, 27), Repeat(han, 27)},                     // 54 bytes
        {Repeat(han, 28), Repeat(han, 25) + "..."},             // 51 would split a character
        {"a" + Repeat(han, 27), "a" + Repeat(han, 25) + "..."}, // 55 bytes, cut at 51
        {"ab" + Repeat(han, 26), "ab" + Repeat(han, 26)},       // 54 bytes
    };
    for (const Case &c : cases)
        EXPECT_EQ(CutDescription(c.text), c.printed) << c.text;
}

TEST(PrintLayout, ColumnTitlesAreCutToTheirColumn)
{
    const std::string name = "/home/tech/parameters/pump_A.qx7";
    EXPECT_EQ(CutColumnTitle(name, 2), name.substr(0, 21));
    EXPECT_EQ(CutColumnTitle(name, 3), name.substr(0, 8));
    EXPECT_EQ(CutColumnTitle("泵站参数文件", 3), "泵站参数");
    EXPECT_EQ(CutColumnTitle("a泵站参数文件", 3), "a泵站参");
    EXPECT_EQ(CutColumnTitle(name, 1), name);
    const std::array<std::string, kColumnCount> titles{name, "b", "c"};
    EXPECT_EQ(PrintHeaderText(3, titles, GridColumn::Value1), name.substr(0, 8));
    EXPECT_EQ(PrintHeaderText(3, titles, GridColumn::Default), "默认值");
}

} // namespace
