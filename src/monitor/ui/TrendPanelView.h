#pragma once

#include "monitor/TrendHistory.h"

#include <QWidget>

#include <array>

class CTrendChartView;
class Prompts;
class ShellServices;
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
    // The files to save in are asked through `shell`.
    CTrendPanelView(Prompts &prompts, ShellServices &shell, QWidget *parent = nullptr);

    void Sample(const StationMonitor &record);

    const CTrendHistory &History() const { return m_history; }
    CTrendChartView *Chart() const { return m_chart; }
    QCheckBox *SeriesBox(TrendSeries series) const;
    QComboBox *SpanList() const { return m_span; }
    QPushButton *PauseButton() const { return m_pause; }
    QPushButton *SaveCsvButton() const { return m_saveCsv; }
    QPushButton *SavePngButton() const { return m_savePng; }

private:
    QWidget *CreateControls();
    void OnPause(bool paused);
    void OnSaveCsv();
    void OnSavePng();
    QString PathFor(const QString &extension, const QString &filter);
    void TellNotSaved(const QString &path, const std::string &why);

    Prompts &m_prompts;
    ShellServices &m_shell;
    CTrendHistory m_history;
    CTrendChartView *m_chart = nullptr;
    std::array<QCheckBox *, kTrendSeriesCount> m_boxes{};
    QComboBox *m_span = nullptr;
    QPushButton *m_pause = nullptr;
    QPushButton *m_saveCsv = nullptr;
    QPushButton *m_savePng = nullptr;
};
