/*
 * Collects the samples of one station in its own history and puts the controls around the chart
 * that draws them. The check boxes, the span list and the pause button change only the chart,
 * while Sample goes on filling the history. Both save handlers ask for a name with PathFor, write
 * through WriteFileAtomically and report a failure with TellNotSaved.
 */
#include "monitor/ui/TrendPanelView.h"

#include "comm/prompt/Prompts.h"
#include "document/AtomicFile.h"
#include "monitor/MonitorTable.h"
#include "monitor/ui/TrendChartView.h"
#include "ui/ShellServices.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kSpanMinutes[] = {1, 2, 5, 10};
// An index into kSpanMinutes, so the chart starts with 2 minutes. The list and the chart are both
// set from it and must agree.
constexpr int kDefaultSpanIndex = 1;

bool AllZero(const std::array<int, kTrendSeriesCount> &values)
{
    return std::all_of(values.begin(), values.end(), [](int v) { return v == 0; });
}

} // namespace

CTrendPanelView::CTrendPanelView(Prompts &prompts, ShellServices &shell, QWidget *parent)
    : QWidget(parent)
    , m_prompts(prompts)
    , m_shell(shell)
{
    m_chart = new CTrendChartView(m_history, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CreateControls());
    layout->addWidget(m_chart, 1);
    // CreateControls selects the default entry before it connects the list, so that selection
    // never reaches the chart and the span is set here.
    m_chart->SetSpan(std::chrono::minutes(kSpanMinutes[kDefaultSpanIndex]));
}

QWidget *CTrendPanelView::CreateControls()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("趋势:"), row));
    for (int s = 0; s < kTrendSeriesCount; ++s) {
        const auto series = static_cast<TrendSeries>(s);
        auto *box = new QCheckBox(QString::fromUtf8(InfoOf(series).name), row);
        box->setChecked(true);
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgb(InfoOf(series).rgb).darker(120));
        box->setPalette(palette);
        // The series is captured by value because the loop variable is gone when the box is
        // clicked. The box was checked before this connection, which fits a chart that starts with
        // all curves shown.
        connect(box, &QCheckBox::toggled, this,
                [this, series](bool on) { m_chart->SetShown(series, on); });
        m_boxes[static_cast<std::size_t>(s)] = box;
        layout->addWidget(box);
    }
    layout->addStretch();
    m_span = new QComboBox(row);
    // The minutes travel as item data, so the handler need not read them back from the translated
    // text.
    for (int minutes : kSpanMinutes)
        m_span->addItem(QStringLiteral("%1 分钟").arg(minutes), minutes);
    m_span->setCurrentIndex(kDefaultSpanIndex);
    connect(m_span, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_chart->SetSpan(std::chrono::minutes(m_span->itemData(index).toInt()));
    });
    layout->addWidget(m_span);
    m_pause = new QPushButton(QStringLiteral("暂停"), row);
    m_pause->setCheckable(true);
    m_saveCsv = new QPushButton(QStringLiteral("保存 CSV..."), row);
    m_savePng = new QPushButton(QStringLiteral("保存图片..."), row);
    for (QPushButton *button : {m_pause, m_saveCsv, m_savePng}) {
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    connect(m_pause, &QPushButton::toggled, this, &CTrendPanelView::OnPause);
    connect(m_saveCsv, &QPushButton::clicked, this, &CTrendPanelView::OnSaveCsv);
    connect(m_savePng, &QPushButton::clicked, this, &CTrendPanelView::OnSavePng);
    return row;
}

QCheckBox *CTrendPanelView::SeriesBox(TrendSeries series) const
{
    return m_boxes[static_cast<std::size_t>(series)];
}

void CTrendPanelView::Sample(const StationMonitor &record)
{
    TrendSample sample;
    // Must be the clock the chart's WindowEnd() reads, since the chart subtracts one from the
    // other. The wall time is a separate reading of the system clock.
    sample.time = CTrendHistory::Clock::now();
    sample.wallTime = std::chrono::system_clock::now();
    sample.raw = TrendSample::ValuesOf(record);
    // Until the first poll the record holds its reset values, which no drive ever read.
    if (m_history.Empty() && AllZero(sample.raw))
        return;
    // Once a first sample is in, a record of all zeros is stored like any other, so the curves can
    // fall to zero.
    m_history.Add(sample);
    // Paused, the history goes on filling; only the picture holds still.
    if (!m_chart->Frozen())
        m_chart->update();
}

void CTrendPanelView::OnPause(bool paused)
{
    // The button names what the next press will do.
    m_pause->setText(paused ? QStringLiteral("继续") : QStringLiteral("暂停"));
    // Resuming clears the frozen moment, so the chart jumps to the present and also shows the
    // samples taken during the pause, as far as the span reaches.
    m_chart->Freeze(paused ? std::optional(CTrendHistory::Clock::now()) : std::nullopt);
}

// Returns an empty string when the user gives no name; the callers then leave without a message.
// The suggested name carries the time down to the second, so saves made one after the other get
// different suggestions.
QString CTrendPanelView::PathFor(const QString &extension, const QString &filter)
{
    const QString suggested
        = QStringLiteral("趋势-%1.%2")
              .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")),
                   extension);
    return m_shell
        .AskFileName(
            this, FileDialogRequest::Save(QStringLiteral("保存趋势"), filter, extension, suggested))
        .value_or(QString());
}

// Serves both kinds of file: the path and the reason each start on a line of their own.
void CTrendPanelView::TellNotSaved(const QString &path, const std::string &why)
{
    m_prompts.ShowMessageBox(PromptOwner::MainWindow,
                             "趋势不能保存!\n\n" + path.toStdString() + "\n" + why, "趋势",
                             PromptIcon::Warning, PromptButtons::Ok);
}

void CTrendPanelView::OnSaveCsv()
{
    const QString path = PathFor(QStringLiteral("csv"), QStringLiteral("CSV 文件 (*.csv)"));
    if (path.isEmpty())
        return;
    std::string error;
    // The text is asked from the history without span, switches or pause, so the chart's settings
    // do not narrow what is saved.
    if (!WriteFileAtomically(path.toStdString(), m_history.CsvText(), &error))
        TellNotSaved(path, error);
}

void CTrendPanelView::OnSavePng()
{
    const QString path = PathFor(QStringLiteral("png"), QStringLiteral("PNG 图片 (*.png)"));
    if (path.isEmpty())
        return;
    // Made in memory and saved as every file of the program is: through links, keeping the
    // file's mode, never a half picture in place of the old one.
    QBuffer png;
    std::string error;
    // The grab paints the chart anew, after the file dialog has closed, so a running chart is
    // saved as of that moment and a paused one as frozen. The target file is not touched until the
    // picture has been encoded: if the buffer or the encoding fails, the write is never reached.
    if (!png.open(QIODevice::WriteOnly) || !m_chart->grab().save(&png, "PNG"))
        TellNotSaved(path, "PNG 文件写入失败");
    else if (!WriteFileAtomically(path.toStdString(),
                                  std::string_view(png.data().constData(),
                                                   static_cast<std::size_t>(png.data().size())),
                                  &error))
        TellNotSaved(path, error);
}
