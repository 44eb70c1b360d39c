/*
 * Paints the trend history as one curve for each series switched on, over a window of m_span that
 * ends now or at the frozen moment. The setters change one field and ask for a repaint; paintEvent
 * then draws the grid, the curves and the legend in that order. Nothing is cached: window end and
 * scales are worked out anew while painting, so the picture moves on only when something calls for
 * an update. The history is held by reference and must stay alive as long as the chart paints.
 */
#include "monitor/ui/TrendChartView.h"

#include "monitor/TrendScale.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The left margin takes the scale's numbers, the top one the legend and the bottom one the time
// labels.
constexpr int kLeftMargin = 56;
constexpr int kRightMargin = 14;
constexpr int kTopMargin = 26;
constexpr int kBottomMargin = 22;
constexpr int kGridRows = 4;
constexpr int kGridColumns = 6;
// Samples further apart than this are not joined: the poll stopped meanwhile (a message was
// up, the link was down), and a straight line would show values that were never read.
constexpr auto kLargestGap = std::chrono::seconds(3);

QColor ColourOf(TrendSeries series)
{
    return QColor::fromRgb(InfoOf(series).rgb);
}

QString Number(double value)
{
    // Four significant digits: 37.5 stays "37.5" and 1234.56 becomes "1235", but from 10000 on the
    // text turns to the exponent form, as in "1.234e+04".
    return QString::number(value, 'g', 4);
}

// "-1:30" for ninety seconds before the right edge.
QString SecondsBefore(long long seconds)
{
    if (seconds == 0)
        return QStringLiteral("0");
    // The seconds are padded to two digits, so 5 gives "-0:05" and 80 gives "-1:20".
    return QStringLiteral("-%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

CTrendChartView::CTrendChartView(const CTrendHistory &history, QWidget *parent)
    : QWidget(parent)
    , m_history(history)
{
    m_shown.fill(true);
    // Tells Qt not to clear the background first, so paintEvent has to fill the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CTrendChartView::SetShown(TrendSeries series, bool shown)
{
    m_shown[static_cast<std::size_t>(series)] = shown;
    update();
}

bool CTrendChartView::Shown(TrendSeries series) const
{
    return m_shown[static_cast<std::size_t>(series)];
}

void CTrendChartView::SetSpan(Clock::duration span)
{
    m_span = span;
    update();
}

void CTrendChartView::Freeze(std::optional<Clock::time_point> at)
{
    m_frozenAt = at;
    update();
}

CTrendChartView::Clock::time_point CTrendChartView::WindowEnd() const
{
    // While not frozen, each call reads the clock again.
    return m_frozenAt ? *m_frozenAt : Clock::now();
}

double CTrendChartView::ScaleTop(TrendSeries series) const
{
    const Clock::time_point end = WindowEnd();
    // The scale is asked for the window shown, not for the whole history, so a change of span can
    // change it.
    return TrendScaleTop(m_history, series, end - m_span, end);
}

QSize CTrendChartView::sizeHint() const
{
    return {840, 240};
}

QSize CTrendChartView::minimumSizeHint() const
{
    return {420, 160};
}

QRect CTrendChartView::PlotArea() const
{
    return rect().adjusted(kLeftMargin, kTopMargin, -kRightMargin, -kBottomMargin);
}

void CTrendChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRect plot = PlotArea();
    DrawGrid(painter, plot);
    // Smoothing is for the sloping curves; the grid and the legend are drawn without it so their
    // edges stay sharp.
    painter.setRenderHint(QPainter::Antialiasing);
    for (int s = 0; s < kTrendSeriesCount; ++s) {
        if (m_shown[static_cast<std::size_t>(s)])
            DrawCurve(painter, plot, static_cast<TrendSeries>(s));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawLegend(painter, plot);
    if (m_history.Empty())
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("等待数据..."));
}

void CTrendChartView::DrawGrid(QPainter &painter, const QRect &plot) const
{
    painter.setPen(QColor(225, 225, 225));
    for (int row = 0; row <= kGridRows; ++row) {
        // Multiplies before dividing so the rounding does not add up over the rows. At the size
        // hint the plot is 192 pixels high with its bottom at 217, and the lines fall at 217, 169,
        // 121, 73 and 25.
        const int y = plot.bottom() - row * plot.height() / kGridRows;
        painter.drawLine(plot.left(), y, plot.right(), y);
    }
    const long long spanSeconds = std::chrono::duration_cast<std::chrono::seconds>(m_span).count();
    for (int column = 0; column <= kGridColumns; ++column) {
        // Columns count from the right edge, where the age is 0, to the left. With a span of two
        // minutes they are 20 seconds apart, from "0" to "-2:00".
        const int x = plot.right() - column * plot.width() / kGridColumns;
        painter.setPen(QColor(225, 225, 225));
        painter.drawLine(x, plot.top(), x, plot.bottom());
        painter.setPen(Qt::darkGray);
        const QRect label(x - 30, plot.bottom() + 3, 60, kBottomMargin - 4);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop,
                         SecondsBefore(spanSeconds * column / kGridColumns));
    }
    painter.setPen(Qt::gray);
    painter.drawRect(plot);
    // The scale at the left is the first curve shown; the legend gives every curve's.
    for (int s = 0; s < kTrendSeriesCount; ++s) {
        const auto series = static_cast<TrendSeries>(s);
        if (!Shown(series))
            continue;
        const double top = ScaleTop(series);
        painter.setPen(ColourOf(series));
        for (int row = 0; row <= kGridRows; ++row) {
            const int y = plot.bottom() - row * plot.height() / kGridRows;
            painter.drawText(QRect(0, y - 8, kLeftMargin - 6, 16),
                             Qt::AlignRight | Qt::AlignVCenter, Number(top * row / kGridRows));
        }
        break;
    }
}

void CTrendChartView::DrawLegend(QPainter &painter, const QRect &plot) const
{
    int x = plot.left();
    const int y = 4;
    for (int s = 0; s < kTrendSeriesCount; ++s) {
        const auto series = static_cast<TrendSeries>(s);
        if (!Shown(series))
            continue;
        const TrendSeriesInfo &info = InfoOf(series);
        QString text = QStringLiteral("%1 0~%2 %3")
                           .arg(QString::fromUtf8(info.name), Number(ScaleTop(series)),
                                QString::fromUtf8(info.unit));
        painter.fillRect(x, y + 5, 14, 4, ColourOf(series));
        painter.setPen(ColourOf(series).darker(120));
        const int width = painter.fontMetrics().horizontalAdvance(text);
        painter.drawText(x + 18, y, width + 2, kTopMargin - 6, Qt::AlignLeft | Qt::AlignTop, text);
        // 18 pixels for the colour bar and its gap, then the text, then 16 before the next entry:
        // a text 100 wide moves x by 134.
        x += 18 + width + 16;
    }
    if (Frozen()) {
        painter.setPen(QColor(180, 0, 0));
        painter.drawText(QRect(plot.left(), y, plot.width(), kTopMargin - 6),
                         Qt::AlignRight | Qt::AlignTop, QStringLiteral("已暂停"));
    }
}

void CTrendChartView::DrawCurve(QPainter &painter, const QRect &plot, TrendSeries series) const
{
    const Clock::time_point end = WindowEnd();
    const Clock::time_point start = end - m_span;
    const double top = ScaleTop(series);
    const double spanSeconds = std::chrono::duration<double>(m_span).count();
    QPainterPath path;
    bool joined = false;
    Clock::time_point previous{};
    for (std::size_t i = 0; i < m_history.Size(); ++i) {
        const TrendSample &sample = m_history.At(i);
        if (sample.time < start || sample.time > end) {
            // A sample outside the window breaks the line, so the curve starts at the first sample
            // inside it.
            joined = false;
            continue;
        }
        const double age = std::chrono::duration<double>(end - sample.time).count();
        const double value = TrendUnits(series, sample.raw[static_cast<std::size_t>(series)]);
        // Age runs leftwards from the right edge: in a plot 770 wide with a span of 120 seconds, a
        // sample 30 seconds old lies 192.5 pixels from it. A value above the scale's top is held
        // at the top. Both divisions need a span and a top that are not zero.
        const QPointF point(plot.right() - age / spanSeconds * plot.width(),
                            plot.bottom() - std::min(value / top, 1.0) * plot.height());
        // A gap of exactly three seconds is still joined; a longer one starts a new piece. A
        // sample with no joined neighbour leaves no line.
        if (joined && sample.time - previous <= kLargestGap)
            path.lineTo(point);
        else
            path.moveTo(point);
        joined = true;
        previous = sample.time;
    }
    painter.setPen(QPen(ColourOf(series), 1.6));
    // A value at the top of the scale lands one pixel above the plot, because bottom() is top() +
    // height() - 1, so the clip is one pixel larger there.
    painter.setClipRect(plot.adjusted(0, -1, 1, 1));
    painter.drawPath(path);
    // Otherwise the legend, drawn later above the plot, would be cut off.
    painter.setClipping(false);
}
