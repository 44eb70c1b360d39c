/*
 * Draws a lamp as a filled circle in the colour of its state; SetState stores the state and asks
 * Qt for the repaint.
 */
#include "monitor/ui/LampView.h"

#include <QPainter>

namespace {

constexpr int kDiameter = 12;

} // namespace

CLampView::CLampView(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(sizeHint());
}

void CLampView::SetState(State state)
{
    // Setting the same state again costs no repaint.
    if (state == m_state)
        return;
    m_state = state;
    update();
}

QColor CLampView::Colour() const
{
    switch (m_state) {
    case State::On:
        return QColor(255, 0, 0);
    case State::Off:
        return QColor(0, 0, 0);
    case State::Blank:
        break;
    }
    return QColor(255, 255, 255);
}

QSize CLampView::sizeHint() const
{
    // One pixel of margin on each side, 14 in all, keeps the outline's soft edge from being cut
    // off.
    return {kDiameter + 2, kDiameter + 2};
}

void CLampView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Colour());
    painter.setBrush(Colour());
    painter.drawEllipse(QRectF(1, 1, kDiameter, kDiameter));
}
