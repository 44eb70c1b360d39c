#pragma once

#include "view/PrintLayout.h"

#include <QPainter>
#include <QRectF>

// Keeps the texts of one list row inside their column while it lives. The texts are cut to
// lengths that fit the faces the layout was made for; a wider stand-in face must not cover the
// text of the next column.
class CPrintColumnClip
{
public:
    CPrintColumnClip(QPainter &painter, int compareMode, int x, int top, int height)
        : m_painter(painter)
    {
        m_painter.save();
        const int left = x - 9;
        const int right = PrintColumnEnd(compareMode, x) - 1;
        m_painter.setClipRect(QRectF(left, top - 4, right - left, height + 6));
    }
    ~CPrintColumnClip() { m_painter.restore(); }
    CPrintColumnClip(const CPrintColumnClip &) = delete;
    CPrintColumnClip &operator=(const CPrintColumnClip &) = delete;

private:
    QPainter &m_painter;
};
