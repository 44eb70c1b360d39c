#include "view/PrintLayout.h"
#include "view/ui/ParamPrinter.h"

#include "params/Gbk.h"
#include "ui/PrintDrawing.h"

#include "view/ui/PrintFixture.h"
#include "view/ui/PrintRecorder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The printable area of an A4 sheet with quarter-inch margins, in hundredths of an inch.
constexpr int kWidth = 777;
constexpr int kHeight = 1119;
constexpr int X = 40;

struct PageRecord
{
    std::vector<RecordedText> texts;
    std::vector<RecordedLine> lines;

    std::vector<RecordedLine> Horizontal(qreal x1, qreal x2) const
    {
        std::vector<RecordedLine> found;
        for (const RecordedLine &l : lines) {
            if (l.line.y1() == l.line.y2() && l.line.x1() == x1 && l.line.x2() == x2)
                found.push_back(l);
        }
        return found;
    }
    std::vector<RecordedLine> Vertical() const
    {
        std::vector<RecordedLine> found;
        for (const RecordedLine &l : lines) {
            if (l.line.x1() == l.line.x2())
                found.push_back(l);
        }
        return found;
    }
    // The runs whose left edge is at x, in the order drawn, joined with those that follow on
    // the same line (a text in two fonts comes as several runs).
    std::vector<std::string> TextsAt(qreal x) const
    {
        std::vector<std::string> found;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (std::abs(texts[i].box.left() - x) > 0.01)
                continue;
            QString joined = texts[i].text;
            qreal right = texts[i].box.right();
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                if (std::abs(texts[j].box.left() - right) > 0.01
                    || std::abs(texts[j].box.bottom() - texts[i].box.bottom()) > 3)
                    break;
                joined += texts[j].text;
                right = texts[j].box.right();
            }
            found.push_back(joined.toStdString());
        }
        return found;
    }
    std::set<QRgb> ColoursAt(qreal x) const
    {
        std::set<QRgb> colours;
        for (const RecordedText &t : texts) {
            if (std::abs(t.box.left() - x) < 0.01)
                colours.insert(t.colour.rgb());
        }
        return colours;
    }
};

PageRecord Record(const PrintPlan &plan, int page)
{
    RecordingDevice device(kWidth, kHeight);
    {
        QPainter painter(&device);
        CParamPrinter(plan).DrawPage(painter, page, kWidth);
    }
    return {device.Texts(), device.Lines()};
}

std::vector<qreal> Ys(const std::vector<RecordedLine> &lines, qreal width)
{
    std::vector<qreal> ys;
    for (const RecordedLine &l : lines) {
        if (l.width == width)
            ys.push_back(l.line.y1());
    }
    std::sort(ys.begin(), ys.end());
    return ys;
}

PrintPlan ParameterPlan(bool title, bool landscape = false)
{
    AppState app;
    const auto doc = NewParameterDocument(app);
    doc->PrintTitleTexts = {"Pump line 3", "Kestrin Works", "Li Ming",    "1.2",
                            "2024-05-01",  "remark one",    "remark two", "remark three"};
    return MakePrintPlan(*doc, {title, true, true}, landscape);
}

TEST(PrintPage, TitleBlockRulesAndListLinesOnEveryPage)
{
    const PrintPlan plan = ParameterPlan(true);
    for (int page = 1; page <= 3; ++page) {
        const PageRecord record = Record(plan, page);
        const auto table = record.Horizontal(X - 10, X + 730);
        // Title block: thick at its top and bottom, thin between its three rows; then the
        // thick rules above and below the column header.
        const std::vector<qreal> thick = Ys(table, 2);
        const int lines = page < 3 ? 44 : 23;
        std::vector<qreal> expectedThick{62, 182, 215, 235};
        if (page == 3)
            expectedThick.push_back(235 + 20 * lines); // the list's last line
        EXPECT_EQ(thick, expectedThick) << "page " << page;
        const std::vector<qreal> thin = Ys(table, 1);
        ASSERT_EQ(thin.size(), 3u + (page < 3 ? lines : lines - 1)) << "page " << page;
        EXPECT_EQ(std::vector<qreal>(thin.begin(), thin.begin() + 3),
                  (std::vector<qreal>{82, 102, 122}));
        EXPECT_EQ(thin[3], 255);
        EXPECT_EQ(Ys(record.Horizontal(X + 60, X + 730), 1), (std::vector<qreal>{142, 162}));
        EXPECT_EQ(Ys(record.Horizontal(30, kWidth), 1), std::vector<qreal>{46});
        EXPECT_EQ(record.TextsAt(X + 630).at(2), std::to_string(page) + "/3");
    }
}

TEST(PrintPage, VerticalRulesOfEachCompareMode)
{
    struct Case
    {
        int mode;
        std::vector<std::pair<qreal, qreal>> rules; // x and pen width
    } cases[] = {
        {0, {{30, 2}, {360, 1}, {410, 1}, {530, 1}, {650, 1}, {770, 2}}},
        {1, {{30, 2}, {360, 1}, {410, 1}, {590, 1}, {770, 2}}},
        {2, {{30, 2}, {360, 1}, {410, 1}, {590, 1}, {770, 2}}},
        {3, {{30, 2}, {360, 1}, {410, 1}, {530, 1}, {610, 1}, {690, 1}, {770, 2}}},
    };
    for (const Case &c : cases) {
        AppState app;
        const auto doc
            = c.mode == 0 ? NewParameterDocument(app) : NewCompareDocument(app, c.mode, 5);
        const PrintPlan plan = MakePrintPlan(*doc, {false, true, true}, false);
        const PageRecord record = Record(plan, 1);
        // Without the title block the header starts at 84; the rules run from just above it
        // to the rule under the last line.
        const qreal bottom = c.mode == 0 ? 102 + 20 * 50 : 102 + 20 * 5;
        std::vector<std::pair<qreal, qreal>> rules;
        for (const RecordedLine &l : record.Vertical()) {
            EXPECT_EQ(l.line.y1(), 83) << "mode " << c.mode;
            EXPECT_EQ(l.line.y2(), bottom) << "mode " << c.mode;
            rules.emplace_back(l.line.x1(), l.width);
        }
        std::sort(rules.begin(), rules.end());
        EXPECT_EQ(rules, c.rules) << "mode " << c.mode;
    }
}

TEST(PrintPage, DefaultsRedSettingsBlueTheRestBlack)
{
    const PageRecord record = Record(ParameterPlan(false), 1);
    const QRgb black = QColor(Qt::black).rgb();
    const QRgb red = QColor(255, 0, 0).rgb();
    const QRgb blue = QColor(0, 0, 255).rgb();
    // The header row is black in every column; each list line adds its own colour.
    EXPECT_EQ(record.ColoursAt(X + 500), (std::set<QRgb>{black, red}));
    EXPECT_EQ(record.ColoursAt(X + 620), (std::set<QRgb>{black, blue}));
    EXPECT_EQ(record.ColoursAt(X + 380), std::set<QRgb>{black});
    EXPECT_EQ(record.ColoursAt(X + 330), std::set<QRgb>{black});

    AppState app;
    const auto doc = NewCompareDocument(app, 2, 4);
    const PageRecord files = Record(MakePrintPlan(*doc, {}, false), 1);
    for (const RecordedText &text : files.texts)
        EXPECT_EQ(text.colour.rgb(), black) << text.text.toStdString();
}

TEST(PrintPage, PageNumberStandsAtTheRightEdgeWithoutTheTitleBlock)
{
    const PageRecord record = Record(ParameterPlan(false), 2);
    const auto number
        = std::find_if(record.texts.begin(), record.texts.end(), [](const RecordedText &t) {
              return t.text.endsWith(QStringLiteral("2/3"));
          });
    ASSERT_NE(number, record.texts.end());
    EXPECT_NEAR(number->box.right(), kWidth, 0.5);
    EXPECT_NEAR(number->box.top(), 30, 0.5);
    EXPECT_EQ(record.TextsAt(50).at(0), "QX725 -- 参数列表");
    EXPECT_EQ(record.TextsAt(X + 120).size(), 0u); // no title block
}

TEST(PrintPage, EmptyCompareShowsHeadlineCompareTitleAndHeaderOnly)
{
    AppState app;
    const auto doc = NewCompareDocument(app, 3, 0, "/data/line_one.qx7", "/data/line_two.qx7",
                                        "/data/line_three.qx7");
    const PageRecord record = Record(MakePrintPlan(*doc, {true, true, true}, false), 1);
    EXPECT_EQ(record.TextsAt(X).at(0), "标题:");
    EXPECT_EQ(record.TextsAt(X).back(), "描述");
    EXPECT_EQ(record.TextsAt(X).at(record.TextsAt(X).size() - 2), "多文件与默认值比较");
    EXPECT_EQ(record.TextsAt(X + 330), std::vector<std::string>{"代码"});
    EXPECT_EQ(record.TextsAt(X + 380), std::vector<std::string>{"默认值"});
    EXPECT_EQ(record.TextsAt(X + 500), std::vector<std::string>{"/data/li"});
    EXPECT_EQ(record.TextsAt(X + 580), std::vector<std::string>{"/data/li"});
    EXPECT_EQ(record.TextsAt(X + 660), std::vector<std::string>{"/data/li"});
    // The list's rules close the header: they end at its thick rule.
    int rules = 0;
    for (const RecordedLine &l : record.Vertical()) {
        if (l.line.y1() > 182) {
            ++rules;
            EXPECT_EQ(l.line.y2(), 235) << l.line.x1();
        }
    }
    EXPECT_EQ(rules, 7);
}

TEST(PrintPage, LongDescriptionEndsInDotsOnPaper)
{
    PrintPlan plan;
    plan.title = false;
    PrintLine line;
    line[static_cast<int>(GridColumn::Description)]
        = std::string(30, 'x') + "多功能输入接点信号确认扫描时";
    line[static_cast<int>(GridColumn::Code)] = "F01";
    plan.lines = {line};
    const PageRecord record = Record(plan, 1);
    const std::string printed = record.TextsAt(X).back();
    EXPECT_EQ(printed, std::string(30, 'x') + "多功能输入接点信号确" + "...");
    EXPECT_EQ(GbkLength(printed.substr(0, printed.size() - 3)), 50u);
}

// Checked on pixels: whatever face stands in for the layout's, a text never covers the next
// column. Here one unit is one pixel.
// A row's texts stand on one baseline whatever their faces, and a description that mixes
// Chinese and Latin ("加速时间1 (s)") comes out in one face.
TEST(PrintPage, OneBaselineARowAndOneFaceADescription)
{
    const PageRecord page = Record(ParameterPlan(false), 1);
    std::map<qreal, std::set<qreal>> baselinesOfRow; // by the top of the row's code text
    std::set<QString> descriptionFaces;
    int rows = 0;
    for (const RecordedText &code : page.texts) {
        if (std::abs(code.box.left() - (X + 330)) > 0.01 || !code.text.startsWith('F'))
            continue;
        ++rows;
        const qreal rowTop = code.baseline - 14;
        for (const RecordedText &t : page.texts) {
            if (t.baseline > rowTop && t.baseline < rowTop + 18) {
                baselinesOfRow[code.baseline].insert(t.baseline);
                if (t.box.left() >= X - 0.01 && t.box.left() < X + 320)
                    descriptionFaces.insert(t.family);
            }
        }
    }
    ASSERT_GE(rows, 50);
    for (const auto &[row, baselines] : baselinesOfRow)
        EXPECT_EQ(baselines.size(), 1u) << "row at " << row;
    EXPECT_EQ(descriptionFaces.size(), 1u);
}

TEST(PrintPage, TextStaysInsideItsColumn)
{
    PrintPlan plan;
    plan.title = false;
    PrintLine line;
    line[static_cast<int>(GridColumn::Description)] = std::string(54, 'W');
    line[static_cast<int>(GridColumn::Code)] = "F01";
    line[static_cast<int>(GridColumn::Range)] = std::string(40, '8');
    plan.lines = {line};
    QImage image(kWidth, 200, QImage::Format_RGB32);
    image.setDotsPerMeterX(3937); // 100 dots an inch
    image.setDotsPerMeterY(3937);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        UseHundredthsOfInch(painter);
        CParamPrinter(plan).DrawPage(painter, 1, kWidth);
    }
    const auto inkBetween = [&](int left, int right) {
        int ink = 0;
        for (int y = 105; y < 121; ++y) {
            for (int x = left; x < right; ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        }
        return ink;
    };
    EXPECT_GT(inkBetween(X, X + 300), 200);     // the description is there
    EXPECT_EQ(inkBetween(X + 322, X + 330), 0); // and ends at its rule
    EXPECT_GT(inkBetween(X + 330, X + 360), 50);
    EXPECT_EQ(inkBetween(X + 492, X + 500), 0);
}

// The fit to a sheet with wider margins scales by the size a page reaches; that size must be
// the drawing's own, with and without the title block, or a fitted page would still be cut.
TEST(PrintPage, ReachesTheSizeItIsFittedBy)
{
    for (const bool title : {true, false}) {
        SCOPED_TRACE(title);
        const PrintPlan plan = ParameterPlan(title);
        ASSERT_EQ(plan.LineCountOf(1), plan.linesPerPage);
        const PageRecord page = Record(plan, 1);
        qreal right = 0;
        qreal bottom = 0;
        // Rules have flat ends: a rule's width widens it only across.
        for (const RecordedLine &l : page.lines) {
            const bool across = l.line.y1() == l.line.y2();
            right = std::max({right, l.line.x1() + (across ? 0 : l.width / 2), l.line.x2()});
            bottom = std::max({bottom, l.line.y1() + (across ? l.width / 2 : 0), l.line.y2()});
        }
        // The headline's rule runs to the printable width the page is given, which the fit
        // widens in step with the scale.
        EXPECT_EQ(right, kWidth);
        // The rule under the last line is thin here; the page that ends the list has it thick.
        EXPECT_EQ(bottom + 0.5, PrintPageHeight(title, plan.linesPerPage));
        EXPECT_LE(PrintPageHeight(title, plan.linesPerPage), kHeight);
        for (const RecordedLine &l : page.Vertical())
            EXPECT_LE(l.line.x1() + l.width / 2, PrintPageWidth());
    }
}

TEST(PrintPage, FitScaleKeepsTheLayoutWhereItFitsAndShrinksItWhereNot)
{
    const int height = PrintPageHeight(true, 44);
    EXPECT_EQ(PrintFitScale(777, 1119, true, 44), 1.0);
    EXPECT_DOUBLE_EQ(PrintFitScale(PrintPageWidth() / 2.0, 1119, true, 44), 0.5);
    EXPECT_DOUBLE_EQ(PrintFitScale(777, height * 0.8, true, 44), 0.8);
}

} // namespace
