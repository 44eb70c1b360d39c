#pragma once

#include "monitor/TrendHistory.h"

#include <QWidget>

#include <array>
#include <functional>

class CTrendChartView;
class Prompts;
class QCheckBox;
class QComboBox;
class QPushButton;

// The trend chart of the single monitor with its controls: a switch for each curve, the span
// shown, pause and resume, and saving the history as CSV and the chart as PNG. The window
// hands it the station's record after each poll step; sampling costs a copy of five numbers,
// so the chart never slows the poll.
class CTrendPanelView : public QWidget
{
    Q_OBJECT

public:
    explicit CTrendPanelView(Prompts &prompts, QWidget *parent = nullptr);

    void Sample(const StationMonitor &record);

    const CTrendHistory &History() const { return m_history; }
    CTrendChartView *Chart() const { return m_chart; }
    QCheckBox *SeriesBox(TrendSeries series) const;
    QComboBox *SpanList() const { return m_span; }
    QPushButton *PauseButton() const { return m_pause; }
    QPushButton *SaveCsvButton() const { return m_saveCsv; }
    QPushButton *SavePngButton() const { return m_savePng; }

    // Asks where to save (the desktop's file dialog unless set).
    std::function<QString(const QString &suggestedName, const QString &filter)> AskSavePath;

private:
    QWidget *CreateControls();
    void OnPause(bool paused);
    void OnSaveCsv();
    void OnSavePng();
    QString PathFor(const QString &extension, const QString &filter);
    void TellNotSaved(const QString &path, const std::string &why);

    Prompts &m_prompts;
    CTrendHistory m_history;
    CTrendChartView *m_chart = nullptr;
    std::array<QCheckBox *, kTrendSeriesCount> m_boxes{};
    QComboBox *m_span = nullptr;
    QPushButton *m_pause = nullptr;
    QPushButton *m_saveCsv = nullptr;
    QPushButton *m_savePng = nullptr;
};
