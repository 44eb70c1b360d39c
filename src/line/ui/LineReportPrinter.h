#pragma once

#include "line/LineReport.h"

#include <string>

class QPagedPaintDevice;
class QPainter;

// Draws a line report with the parameter list's printing: the same units (hundredths of an
// inch), faces, inks and rules, 50 lines of 20 units a page.
class CLineReportPrinter
{
public:
    explicit CLineReportPrinter(LineReportPlan plan);

    int PageCount() const { return static_cast<int>(m_plan.pages.size()); }
    void DrawPage(QPainter &painter, int page, double printableWidth) const;
    bool PrintPages(QPagedPaintDevice &device) const;

private:
    void DrawLine(QPainter &painter, const ReportLine &line, int y) const;

    LineReportPlan m_plan;
};

// The report of a line's result as a PDF file on A4; false with `error` set when it cannot
// be written. Needs a QGuiApplication, and makes one on the offscreen platform when there is
// none (the command line).
bool WriteLineReportPdf(const std::string &path, const std::string &folder,
                        const LineOutcome &outcome, std::string *error);
