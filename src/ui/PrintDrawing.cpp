#include "ui/PrintDrawing.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

QFont MakeFont(const QStringList &families, QFont::StyleHint hint, int height, QFont::Weight weight)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    // Character height in page units; a point size would be scaled by the device resolution
    // a second time.
    font.setPixelSize(height);
    font.setWeight(weight);
    return font;
}

// The faces the layout was made for, then their metric-compatible free stand-ins.
QFont FontOf(PrintFont font)
{
    switch (font) {
    case PrintFont::Headline:
        return MakeFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
                        QFont::SansSerif, 16, QFont::Bold);
    case PrintFont::Description:
        // Descriptions mix Chinese and Latin ("频率上限 (Hz)"): a face that has both, so the
        // two do not come from different faces and sizes.
        return MakeFont({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                         QStringLiteral("Source Han Sans SC"), QStringLiteral("Microsoft YaHei"),
                         QStringLiteral("SimSun"), QStringLiteral("Droid Sans Fallback")},
                        QFont::SansSerif, 14, QFont::Normal);
    case PrintFont::Body:
        break;
    }
    return MakeFont({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                     QStringLiteral("DejaVu Sans Mono")},
                    QFont::TypeWriter, 14, QFont::Normal);
}

QColor ColourOf(PrintInk ink)
{
    switch (ink) {
    case PrintInk::Red:
        return QColor(255, 0, 0);
    case PrintInk::Blue:
        return QColor(0, 0, 255);
    case PrintInk::Black:
        break;
    }
    return Qt::black;
}

void UsePen(QPainter &painter, PrintPen pen, PrintInk ink = PrintInk::Black)
{
    // Flat caps: a rule ends exactly where the layout says.
    painter.setPen(QPen(ColourOf(ink), pen == PrintPen::Thick ? 2 : 1, Qt::SolidLine, Qt::FlatCap));
}

// Texts of one row share a baseline, whatever their faces: hung from their top, a line of
// Latin alone stands higher than one with Chinese in it, whose face has the taller ascent. The
// baseline is where a line of the text's size with both in it has it, so every text's top-left
// corner is still its position.
qreal BaselineOffset(const QPainter &painter)
{
    QFont chinese = FontOf(PrintFont::Description);
    chinese.setPixelSize(painter.font().pixelSize());
    return std::max(QFontMetricsF(painter.font(), painter.device()).ascent(),
                    QFontMetricsF(chinese, painter.device()).ascent());
}

void DrawAligned(QPainter &painter, qreal x, qreal y, Qt::Alignment alignment,
                 const std::string &text)
{
    const QString shown = QString::fromStdString(text);
    if (alignment & Qt::AlignRight)
        x -= QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(shown);
    painter.drawText(QPointF(x, y + BaselineOffset(painter)), shown);
}

} // namespace

void UseHundredthsOfInch(QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    painter.scale(device->logicalDpiX() / 100.0, device->logicalDpiY() / 100.0);
}

qreal WidthInHundredths(const QPaintDevice &device)
{
    return device.width() * 100.0 / device.logicalDpiX();
}

qreal HeightInHundredths(const QPaintDevice &device)
{
    return device.height() * 100.0 / device.logicalDpiY();
}

void UsePrintFont(QPainter &painter, PrintFont font)
{
    painter.setFont(FontOf(font));
}

void DrawHRule(QPainter &painter, PrintPen pen, qreal x1, qreal x2, qreal y)
{
    UsePen(painter, pen);
    painter.drawLine(QPointF(x1, y), QPointF(x2, y));
}

void DrawVRule(QPainter &painter, PrintPen pen, qreal x, qreal y1, qreal y2)
{
    UsePen(painter, pen);
    painter.drawLine(QPointF(x, y1), QPointF(x, y2));
}

void DrawTextAt(QPainter &painter, qreal x, qreal y, const std::string &text, PrintInk ink)
{
    UsePen(painter, PrintPen::Thin, ink);
    DrawAligned(painter, x, y, Qt::AlignLeft, text);
}

void DrawTextRightAlignedAt(QPainter &painter, qreal right, qreal y, const std::string &text)
{
    UsePen(painter, PrintPen::Thin);
    DrawAligned(painter, right, y, Qt::AlignRight, text);
}
