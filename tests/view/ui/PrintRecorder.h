#pragma once

// A paint device that keeps what is drawn on it instead of pixels: the text runs with their
// colour and box, and the lines with their pen width, in the painter's own units.

#include <QColor>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QTextItem>

#include <vector>

struct RecordedText
{
    QString text;
    QRectF box; // left edge, top of the text, advance width, ascent plus descent
    QColor colour;
    qreal baseline = 0;
    QString family; // the face the run was drawn in
};

struct RecordedLine
{
    QLineF line;
    qreal width = 0;
};

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}

    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }

    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            recordedLines.push_back({m_transform.map(lines[i]), m_pen.widthF()});
    }

    void drawTextItem(const QPointF &baseline, const QTextItem &item) override
    {
        const QPointF at = m_transform.map(baseline);
        recordedTexts.push_back(
            {item.text(),
             QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()),
             m_pen.color(), at.y(), item.font().family()});
    }

    std::vector<RecordedText> recordedTexts;
    std::vector<RecordedLine> recordedLines;

private:
    QPen m_pen;
    QTransform m_transform;
};

// One unit is one dot at 100 dots an inch, so the painter's units are hundredths of an inch.
class RecordingDevice : public QPaintDevice
{
public:
    RecordingDevice(int width, int height)
        : m_width(width)
        , m_height(height)
    {}

    QPaintEngine *paintEngine() const override { return &m_engine; }
    const std::vector<RecordedText> &Texts() const { return m_engine.recordedTexts; }
    const std::vector<RecordedLine> &Lines() const { return m_engine.recordedLines; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_width;
        case PdmHeight:
            return m_height;
        case PdmWidthMM:
            return m_width * 254 / 1000;
        case PdmHeightMM:
            return m_height * 254 / 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 100;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    int m_width;
    int m_height;
    mutable RecordingEngine m_engine;
};
