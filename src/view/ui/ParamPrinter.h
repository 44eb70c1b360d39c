#pragma once

#include "view/PrintPlan.h"

#include <QtGlobal>

#include <string>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// Draws the pages of a parameter list: the headline, the title block or the page number, the
// compare title, the column header and the ruled list. Every length is in hundredths of an
// inch, so the same drawing serves the printer, the preview and a PDF file.
class CParamPrinter
{
public:
    explicit CParamPrinter(PrintPlan plan);

    const PrintPlan &Plan() const { return m_plan; }

    // Draws page `page` (1-based) on a painter whose unit is a hundredth of an inch and whose
    // origin is the top-left corner of the printable area, `printableWidth` units wide.
    void DrawPage(QPainter &painter, int page, qreal printableWidth) const;

    // Pages first..last, one a sheet, made smaller where the sheet's printable area is less
    // than the layout needs. False when the device cannot be painted on, such as a
    // PDF file that cannot be written.
    bool PrintPages(QPagedPaintDevice &device, int first, int last) const;

    // 1, or less where a page of this plan would not fit the device's printable area.
    qreal FitScale(const QPaintDevice &device) const;

private:
    int DrawHeadline(QPainter &painter, qreal printableWidth) const;
    void DrawPageNumber(QPainter &painter, int page, qreal printableWidth) const;
    int DrawTitleBlock(QPainter &painter, int page, int y) const;
    int DrawTitleRows(QPainter &painter, int page, int y) const;
    int DrawRemarks(QPainter &painter, int y) const;
    int DrawCompareTitle(QPainter &painter, int y) const;
    int DrawColumnHeader(QPainter &painter, int y) const;
    int DrawLines(QPainter &painter, int page, int y) const;
    void DrawLine(QPainter &painter, const PrintLine &line, int y) const;
    void DrawRules(QPainter &painter, int top, int bottom) const;

    PrintPlan m_plan;
};
