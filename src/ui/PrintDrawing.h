#pragma once

#include <QtGlobal>

#include <string>

class QPaintDevice;
class QPainter;

// The few things a printed page is made of, in page units (hundredths of an inch): texts in
// three faces and in three inks, and thin or thick black rules. Every printout draws with
// them (the parameter list, the line report), so that their pages look alike.
enum class PrintFont { Headline, Body, Description };
enum class PrintPen { Thin, Thick };
enum class PrintInk { Black, Red, Blue };

// Scales the painter so that one unit is a hundredth of an inch on its device: the same
// drawing then serves the printer, the preview and a PDF file.
void UseHundredthsOfInch(QPainter &painter);
qreal WidthInHundredths(const QPaintDevice &device);
qreal HeightInHundredths(const QPaintDevice &device);

void UsePrintFont(QPainter &painter, PrintFont font);

void DrawHRule(QPainter &painter, PrintPen pen, qreal x1, qreal x2, qreal y);
void DrawVRule(QPainter &painter, PrintPen pen, qreal x, qreal y1, qreal y2);

// The layout gives the top-left corner of each text's row; every text of a row stands on one
// baseline below it.
void DrawTextAt(QPainter &painter, qreal x, qreal y, const std::string &text,
                PrintInk ink = PrintInk::Black);
void DrawTextRightAlignedAt(QPainter &painter, qreal right, qreal y, const std::string &text);
