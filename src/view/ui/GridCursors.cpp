/*
 * Paints the two mouse cursors in code. Each Make function draws a shape on a transparent square
 * image and names the hot spot, the pixel that counts as the pointer's position; the accessors
 * keep the result in a local static and hand out a reference to it. As QPixmap needs a running
 * QGuiApplication, neither accessor may be called before one exists.
 */
#include "view/ui/GridCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kCursorSize = 32;

QPixmap BlankCursorImage()
{
    QPixmap image(kCursorSize, kCursorSize);
    image.fill(Qt::transparent);
    return image;
}

void DrawOutlined(QPainter &painter, const QPainterPath &shape, const QColor &fill)
{
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill);
    painter.drawPath(shape);
}

QPainterPath ArrowShape()
{
    // The first point, (2, 3), is the tip and has to match the hot spot in MakeNoEditCursor.
    QPainterPath arrow;
    arrow.addPolygon(QPolygonF({{2, 3}, {2, 20}, {6, 16}, {9, 23}, {12, 22}, {9, 15}, {14, 15}}));
    arrow.closeSubpath();
    return arrow;
}

void DrawNoEntrySign(QPainter &painter)
{
    const QPointF centre(21.5, 22.5);
    // The wider white ring goes first, so (5 - 2.5) / 2 = 1.25 pixels of it show on either side of
    // the red one.
    painter.setPen(QPen(Qt::white, 5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 6, 6);
    painter.setPen(QPen(QColor(200, 0, 0), 2.5));
    painter.drawEllipse(centre, 6, 6);
    painter.drawLine(centre + QPointF(-4.2, -4.2), centre + QPointF(4.2, 4.2));
}

QPainterPath HandShape()
{
    QPainterPath hand;
    hand.addRoundedRect(QRectF(9, 8, 5, 14), 2.5, 2.5); // the pointing finger
    hand.addRoundedRect(QRectF(13, 14, 4.5, 9), 2, 2);  // folded fingers
    hand.addRoundedRect(QRectF(16.5, 15, 4.5, 9), 2, 2);
    hand.addRoundedRect(QRectF(20, 16, 4, 9), 2, 2);
    hand.addRoundedRect(QRectF(4, 17, 6, 4), 2, 2);   // the thumb
    hand.addRoundedRect(QRectF(8, 19, 16, 10), 3, 3); // the palm
    // Merges the overlapping parts into one outline; otherwise the pen would also trace their
    // edges inside the hand.
    return hand.simplified();
}

QCursor MakeNoEditCursor()
{
    QPixmap image = BlankCursorImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawOutlined(painter, ArrowShape(), Qt::white);
    DrawNoEntrySign(painter);
    painter.end();
    return QCursor(image, 2, 3);
}

QCursor MakeEditCursor()
{
    QPixmap image = BlankCursorImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawOutlined(painter, HandShape(), Qt::white);
    painter.end();
    // The hot spot lies near the top of the pointing finger, which starts at y = 8.
    return QCursor(image, 11, 9);
}

} // namespace

const QCursor &NoEditCursor()
{
    static const QCursor cursor = MakeNoEditCursor();
    return cursor;
}

const QCursor &EditCursor()
{
    static const QCursor cursor = MakeEditCursor();
    return cursor;
}
