#pragma once

#include "view/PrintLayout.h"

#include <QtGlobal>

#include <string>

class QPainter;

// The few things a printed page is made of, in page units (hundredths of an inch): texts in
// three faces and in three inks, and thin or thick black rules.
enum class PrintFont { Headline, Body, Description };
enum class PrintPen { Thin, Thick };

void UsePrintFont(QPainter &painter, PrintFont font);

void DrawHRule(QPainter &painter, PrintPen pen, qreal x1, qreal x2, qreal y);
void DrawVRule(QPainter &painter, PrintPen pen, qreal x, qreal y1, qreal y2);

// The layout gives the top-left corner of each text's row; every text of a row stands on one
// baseline below it.
void DrawTextAt(QPainter &painter, qreal x, qreal y, const std::string &text,
                PrintInk ink = PrintInk::Black);
void DrawTextRightAlignedAt(QPainter &painter, qreal right, qreal y, const std::string &text);
