#include "app/ui/StatusPaneLabel.h"

#include "view/ui/PlainTip.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

CStatusPaneLabel::CStatusPaneLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QRect CStatusPaneLabel::TextRoom() const
{
    // As QLabel leaves it: the margin all round, and a framed label half an x more at the sides.
    const int side = indent() >= 0      ? indent()
                     : frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                                        : 0;
    return contentsRect().adjusted(margin() + side, margin(), -margin() - side, -margin());
}

QString CStatusPaneLabel::ShownText() const
{
    QString whole = text();
    const QFontMetrics metrics = fontMetrics();
    const int room = TextRoom().width();
    if (metrics.horizontalAdvance(whole) <= room)
        return whole;
    // The words before the last ("连接 007 ") stay whole while the last (the address) has room
    // for a few of its characters beside them.
    const qsizetype lastWord = whole.lastIndexOf(QLatin1Char(' ')) + 1;
    const QString lead = whole.left(lastWord);
    const int left = room - metrics.horizontalAdvance(lead);
    if (lastWord > 0 && left >= 4 * metrics.horizontalAdvance(QLatin1Char('x')))
        return lead + metrics.elidedText(whole.mid(lastWord), Qt::ElideMiddle, left);
    return metrics.elidedText(whole, Qt::ElideMiddle, room);
}

void CStatusPaneLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // The frame as any label draws it; the text elided in place of QLabel's clipped one.
    QPainter painter(this);
    drawFrame(&painter);
    const auto flags
        = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()).toInt());
    style()->drawItemText(&painter, TextRoom(), flags, palette(), isEnabled(), ShownText(),
                          foregroundRole());
}

bool CStatusPaneLabel::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !toolTip().isEmpty())
        return QLabel::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    if (ShownText() != text())
        QToolTip::showText(help->globalPos(), PlainTip(text()), this, rect());
    else
        QToolTip::hideText();
    return true;
}
