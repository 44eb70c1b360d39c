#pragma once

#include "monitor/TrendHistory.h"

#include <QWidget>

#include <array>
#include <optional>

// The trend chart: the last minutes of the history drawn with QPainter, one curve a series on
// its own scale, newest at the right. It only draws; what it shows is the history the panel
// fills as the poll goes on.
class CTrendChartView : public QWidget
{
    Q_OBJECT

public:
    using Clock = CTrendHistory::Clock;

    explicit CTrendChartView(const CTrendHistory &history, QWidget *parent = nullptr);

    void SetShown(TrendSeries series, bool shown);
    bool Shown(TrendSeries series) const;
    void SetSpan(Clock::duration span);
    Clock::duration Span() const { return m_span; }
    // Paused: the window shown ends at that moment and stays there. Nothing: it follows now.
    void Freeze(std::optional<Clock::time_point> at);
    bool Frozen() const { return m_frozenAt.has_value(); }
    // The moment at the right edge.
    Clock::time_point WindowEnd() const;
    // The top of each curve's scale over the window shown, in its units.
    double ScaleTop(TrendSeries series) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect PlotArea() const;
    void DrawGrid(QPainter &painter, const QRect &plot) const;
    void DrawLegend(QPainter &painter, const QRect &plot) const;
    void DrawCurve(QPainter &painter, const QRect &plot, TrendSeries series) const;

    const CTrendHistory &m_history;
    std::array<bool, kTrendSeriesCount> m_shown{};
    Clock::duration m_span = std::chrono::minutes(2);
    std::optional<Clock::time_point> m_frozenAt;
};
