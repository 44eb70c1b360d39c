/*
 * Draws a report plan with QPainter and writes it out as a PDF. WriteLineReportPdf makes the plan,
 * PrintPages goes through its pages on the device, DrawPage puts down the heading and lines of one
 * page, and DrawLine sets the cells in the columns of the line's kind. Positions are in hundredths
 * of an inch, so PrintPages sets that unit before it calls DrawPage; another caller of DrawPage
 * must do the same.
 */
#include "line/ui/LineReportPrinter.h"

#include "document/AtomicFile.h"
#include "ui/PrintDrawing.h"
#include "ui/PrintPageSetup.h"

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <memory>
#include <string_view>
#include <utility>

namespace {

constexpr int kX = 40;
constexpr int kLeft = kX - 10;
constexpr int kRight = kX + 730;
// One line takes 18 + 2 = 20 units. A full page of 50 lines starting at 62 ends at 62 + 50 × 20 =
// 1062, so a change to these or to kLinesPerPage moves the bottom edge.
constexpr int kLineHeight = 18;
constexpr int kRuleGap = 2;
constexpr int kTop = 62;

using Kind = ReportLine::Kind;

// Where each cell of a line starts.
std::vector<int> ColumnsOf(Kind kind)
{
    switch (kind) {
    case Kind::Info:
        return {kX, kX + 80};
    case Kind::TableHeader:
    case Kind::Station:
        // Five starts for the five cells that MakeLineReport puts in these lines; DrawLine leaves
        // out a cell that has no start.
        return {kX, kX + 60, kX + 160, kX + 220, kX + 420};
    case Kind::DiffHeader:
    case Kind::Diff:
        return {kX + 20, kX + 70, kX + 480, kX + 610};
    case Kind::DiffHeading:
        break;
    }
    return {kX};
}

} // namespace

CLineReportPrinter::CLineReportPrinter(LineReportPlan plan)
    : m_plan(std::move(plan))
{}

void CLineReportPrinter::DrawPage(QPainter &painter, int page, double printableWidth) const
{
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    UsePrintFont(painter, PrintFont::Headline);
    DrawTextAt(painter, 50, 30, "QX725 -- 整线报告");
    DrawHRule(painter, PrintPen::Thin, 30, printableWidth, 46);
    UsePrintFont(painter, PrintFont::Body);
    DrawTextRightAlignedAt(painter, printableWidth, 30,
                           "页码:" + std::to_string(page) + "/" + std::to_string(PageCount()));
    int y = kTop;
    // Pages are counted from 1 and the index isn't checked, so `page` must lie between 1 and
    // PageCount().
    for (const ReportLine &line : m_plan.pages[static_cast<std::size_t>(page - 1)]) {
        DrawLine(painter, line, y);
        // y moves on before the rule is drawn, which puts the rule below the text: text at 62,
        // rule at 80, next text at 82.
        y += kLineHeight;
        const bool thick = line.kind == Kind::TableHeader || line.kind == Kind::DiffHeader;
        if (line.kind != Kind::Info && line.kind != Kind::DiffHeading)
            DrawHRule(painter, thick ? PrintPen::Thick : PrintPen::Thin, kLeft, kRight, y);
        y += kRuleGap;
    }
    painter.restore();
}

void CLineReportPrinter::DrawLine(QPainter &painter, const ReportLine &line, int y) const
{
    const std::vector<int> columns = ColumnsOf(line.kind);
    for (std::size_t i = 0; i < line.cells.size() && i < columns.size(); ++i) {
        const bool description = line.kind == Kind::Diff && i == 1;
        UsePrintFont(painter, description ? PrintFont::Description : PrintFont::Body);
        // The drive's value in red, the folder's in blue, as default and setting are printed.
        PrintInk ink = PrintInk::Black;
        if (line.kind == Kind::Diff && i == 2)
            ink = PrintInk::Red;
        if (line.kind == Kind::Diff && i == 3)
            ink = PrintInk::Blue;
        DrawTextAt(painter, columns[i], y, line.cells[i], ink);
    }
}

bool CLineReportPrinter::PrintPages(QPagedPaintDevice &device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const qreal width = WidthInHundredths(device);
    for (int page = 1; page <= PageCount(); ++page) {
        // The device starts out on its first page, so a new one is asked for from the second on.
        if (page != 1)
            device.newPage();
        // The unit is set between save and restore so that one page's scaling isn't carried into
        // the next.
        painter.save();
        UseHundredthsOfInch(painter);
        DrawPage(painter, page, width);
        painter.restore();
    }
    return painter.end();
}

bool WriteLineReportPdf(const std::string &path, const std::string &folder,
                        const LineOutcome &outcome, std::string *error)
{
    // Declared ahead of the writer, so an application made here outlives it, as locals go in
    // reverse order. argc and argv are static because QGuiApplication keeps referring to them.
    std::unique_ptr<QGuiApplication> application;
    static int argc = 1;
    static char name[] = "qx725";
    static char *argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        // A platform already chosen in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    const std::string date
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")).toStdString();
    const CLineReportPrinter printer(MakeLineReport(folder, outcome, date));
    // Drawn in memory and saved by the program's own save, as every PDF is: a full disk or a
    // killed program never leaves half a report under the final name.
    QBuffer buffer;
    if (!buffer.open(QIODevice::WriteOnly)) {
        *error = path + ": 不能写入";
        return false;
    }
    {
        // The writer finishes the file (its cross-reference table) when it goes.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("qx725"));
        writer.setPageLayout(PdfPageLayout());
        if (!printer.PrintPages(writer)) {
            *error = path + ": 不能写入";
            return false;
        }
    }
    // Read once the writer's block is closed; sooner, the PDF would still lack its end. The view
    // below points into `buffer` and copies nothing.
    const QByteArray &bytes = buffer.data();
    return WriteFileAtomically(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), error);
}
