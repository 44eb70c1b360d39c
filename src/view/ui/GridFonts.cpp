/*
 * Builds the grid's two fixed-pitch fonts by measuring whichever family the system supplies. The
 * height is fitted first and the character width after it, because a new pixel size also changes
 * the advance.
 */
#include "view/ui/GridFonts.h"

#include <QFontMetricsF>
#include <QStringList>

#include <cmath>

namespace {

constexpr int kDataCellHeight = 16;
constexpr int kDataCharWidth = 8;
constexpr int kHeaderCellHeight = 18;

QFont FixedPitchFont(QFont::Weight weight)
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans Mono CJK SC")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setWeight(weight);
    return font;
}

// A cell height counts ascent and descent together, so the pixel size is the largest whose
// line fits in it.
void FitCellHeight(QFont &font, int cellHeight)
{
    int pixels = cellHeight;
    font.setPixelSize(pixels);
    while (pixels > 1 && QFontMetricsF(font).height() > cellHeight)
        font.setPixelSize(--pixels);
}

void FitCharWidth(QFont &font, int charWidth)
{
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    // Stretch is a percentage: a '0' 10 pixels wide that should take 8 gives 100 * 8 / 10 = 80. A
    // zero advance is passed over, as it would be divided by.
    if (advance > 0)
        font.setStretch(static_cast<int>(std::lround(100.0 * charWidth / advance)));
}

} // namespace

QFont GridDataFont()
{
    QFont font = FixedPitchFont(QFont::Normal);
    FitCellHeight(font, kDataCellHeight);
    FitCharWidth(font, kDataCharWidth);
    return font;
}

// Only the height is fitted here, so headings keep the font's natural character width.
QFont GridHeaderFont()
{
    QFont font = FixedPitchFont(QFont::Black);
    FitCellHeight(font, kHeaderCellHeight);
    return font;
}
