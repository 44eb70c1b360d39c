/*
 * Shows the communication log in a dock window and keeps its repaints within a bearable rate. The
 * recorder writes into m_log, whose Changed callback leads to OnLogChanged; that either calls
 * ShowNow or leaves the work to a single-shot timer. ShowNow is the one place that brings the
 * table, the counters and the row count up to date, and the buttons and showEvent use it too. The
 * constructor connects the recorder last, when all widgets exist, and the destructor disconnects
 * it first.
 */
#include "app/ui/CommLogWindow.h"

#include "app/CommandIds.h"
#include "app/ui/CommLogModel.h"
#include "app/ui/MainFrame.h"
#include "comm/prompt/Prompts.h"
#include "ui/HelpTopic.h"
#include "ui/QueuedRecorder.h"
#include "ui/ShellServices.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Five widths for six columns: the last one is stretched over the remaining room.
const int kColumnWidths[] = {80, 44, 44, 44, 380};

QStringList CounterHeadings()
{
    return {QStringLiteral("站号"), QStringLiteral("通讯次数"), QStringLiteral("重试"),
            QStringLiteral("超时"), QStringLiteral("错误帧"),   QStringLiteral("异常")};
}

// The order must follow CounterHeadings. The station is passed as text so that the total row can
// put its label there.
QStringList CounterCells(const QString &station, const StationCounters &counters)
{
    return {station,
            QString::number(counters.transactions),
            QString::number(counters.retries),
            QString::number(counters.timeouts),
            QString::number(counters.badFrames),
            QString::number(counters.exceptions)};
}

void SetRow(QTableWidget *table, int row, const QStringList &cells)
{
    for (int column = 0; column < cells.size(); ++column) {
        // The table owns its items and deletes the one that setItem replaces, so refilling a row
        // leaks nothing.
        auto *item = new QTableWidgetItem(cells[column]);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, column, item);
    }
}

} // namespace

CCommLogWindow::CCommLogWindow(QueuedRecorder &recorder, Prompts &prompts, ShellServices &shell,
                               QWidget *parent)
    : QDockWidget(QStringLiteral("通讯记录"), parent)
    , m_recorder(recorder)
    , m_prompts(prompts)
    , m_shell(shell)
{
    SetHelpTopic(this, QStringLiteral("commlog.html"));
    // QMainWindow finds a dock by its object name when it saves and restores its layout.
    setObjectName(QStringLiteral("commLog"));
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(CreateButtons());

    m_model = new CCommLogModel(m_log, this);
    m_table = new QTableView(content);
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    // Fixed row heights: the view then never measures the thousands of rows it may hold.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 4);
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (int column = 0; column < int(std::size(kColumnWidths)); ++column)
        m_table->setColumnWidth(column, kColumnWidths[column]);
    CreateCounters();

    auto *splitter = new QSplitter(Qt::Vertical, content);
    splitter->addWidget(m_table);
    splitter->addWidget(m_counters);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    setWidget(content);

    // Single-shot, so a burst gets one closing repaint and the timer then rests until OnLogChanged
    // starts it again.
    m_lateRefresh.setSingleShot(true);
    m_lateRefresh.setInterval(kRepaintMs);
    connect(&m_lateRefresh, &QTimer::timeout, this, &CCommLogWindow::ShowNow);
    m_log.Changed = [this] {
        OnLogChanged();
    };
    ShowNow();
    // From the start of the program, so that the log opened after a failure shows it.
    m_recorder.SetTarget(&m_log);
}

CCommLogWindow::~CCommLogWindow()
{
    // The recorder is released only if it still writes here; a target set by someone else
    // meanwhile stays in place.
    if (m_recorder.Target() == &m_log)
        m_recorder.SetTarget(nullptr);
    // The callback holds this window's pointer, so it must not outlive the window.
    m_log.Changed = nullptr;
}

CCommLogWindow *CCommLogWindow::Install(CMainFrame &frame, QueuedRecorder &recorder,
                                        Prompts &prompts, ShellServices &shell)
{
    auto *window = new CCommLogWindow(recorder, prompts, shell, &frame);
    frame.addDockWidget(Qt::BottomDockWidgetArea, window);
    window->hide();
    frame.SetHandler(CommandId::ViewCommLog, [window, &frame] {
        window->setVisible(!window->isVisible());
        if (!window->isVisible())
            return;
        window->raise();
        // The documents stay the main thing in the window.
        const int third = frame.height() / 3;
        // A lower window keeps its height; only a higher one is cut. In a frame 900 pixels high
        // the limit is 300.
        if (window->height() > third)
            frame.resizeDocks({window}, {third}, Qt::Vertical);
    });
    // isVisibleTo asks whether the window would show if the frame did, so the check mark does not
    // depend on the frame itself being visible.
    frame.SetCheckedRule(CommandId::ViewCommLog,
                         [window] { return window->isVisibleTo(window->parentWidget()); });
    return window;
}

QWidget *CCommLogWindow::CreateButtons()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pause = new QPushButton(QStringLiteral("暂停(&P)"), row);
    m_pause->setCheckable(true);
    m_clear = new QPushButton(QStringLiteral("清除(&L)"), row);
    m_save = new QPushButton(QStringLiteral("保存 CSV(&S)..."), row);
    m_rowCount = new QLabel(row);
    m_rowCount->setTextFormat(Qt::PlainText);
    for (QPushButton *button : {m_pause, m_clear, m_save}) {
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    layout->addStretch();
    layout->addWidget(m_rowCount);
    // The handlers call ShowNow, which needs the table and the counters. Those are created after
    // this method returns, so the buttons must not be toggled or clicked from here.
    connect(m_pause, &QPushButton::toggled, this, [this](bool paused) {
        m_log.SetPaused(paused);
        m_pause->setText(paused ? QStringLiteral("继续(&P)") : QStringLiteral("暂停(&P)"));
        ShowNow();
    });
    connect(m_clear, &QPushButton::clicked, this, [this] {
        m_log.Clear();
        // Shown at once rather than at the next frame: Sync finds fewer entries than rows and
        // resets the model.
        ShowNow();
    });
    connect(m_save, &QPushButton::clicked, this, &CCommLogWindow::OnSave);
    return row;
}

void CCommLogWindow::CreateCounters()
{
    // The column count is taken from the headings, so a new counter needs a heading and a cell in
    // CounterCells, but no change here.
    m_counters = new QTableWidget(0, int(CounterHeadings().size()), this);
    m_counters->setHorizontalHeaderLabels(CounterHeadings());
    m_counters->verticalHeader()->hide();
    m_counters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_counters->setSelectionMode(QAbstractItemView::NoSelection);
    m_counters->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_counters->verticalHeader()->setDefaultSectionSize(m_counters->fontMetrics().height() + 4);
}

void CCommLogWindow::OnLogChanged()
{
    // Hidden, the list only grows; it is shown as it stands when the window opens.
    if (!isVisible())
        return;
    // With a repaint at 0 ms, a frame at 30 ms starts the timer, which fires at about 130 ms. A
    // frame at 60 ms finds it running and leaves it alone; restarting it each time would put the
    // repaint off for as long as frames kept coming.
    if (m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < kRepaintMs) {
        // The last frames of a burst are shown once the burst is over.
        if (!m_lateRefresh.isActive())
            m_lateRefresh.start();
        return;
    }
    ShowNow();
}

void CCommLogWindow::ShowNow()
{
    // The position must be read before Sync, which adds rows and so moves the maximum. A list too
    // short to scroll has both at 0 and counts as following.
    QScrollBar *scroll = m_table->verticalScrollBar();
    // The list follows new frames unless the user scrolled up to read.
    const bool following = scroll->value() == scroll->maximum();
    m_model->Sync();
    // The new rows are laid out now, so that scrolling to the bottom reaches the last of them.
    m_table->doItemsLayout();
    if (following)
        m_table->scrollToBottom();
    RefreshCounters();
    QString rows = QStringLiteral("%1 行").arg(m_log.Size());
    if (m_log.Paused())
        rows += QStringLiteral(" (已暂停)");
    m_rowCount->setText(rows);
    // Painted by the event loop, which goes on while the line works on its own thread.
    widget()->update();
    // Every path to a repaint restarts the clock, so frames arriving just after a click or after
    // opening the window are held back as well.
    m_sinceRepaint.restart();
}

void CCommLogWindow::RefreshCounters()
{
    const auto &counters = m_log.Counters();
    // One row more than there are stations, for the total: three stations give four rows, and the
    // loop leaves row at 3 for the last. An empty log shows the total alone.
    m_counters->setRowCount(int(counters.size()) + 1);
    int row = 0;
    for (const auto &[station, counted] : counters)
        SetRow(m_counters, row++, CounterCells(QString::number(station), counted));
    SetRow(m_counters, row, CounterCells(QStringLiteral("合计"), m_log.Totals()));
}

void CCommLogWindow::OnSave()
{
    // The time down to the second keeps the names suggested for successive saves apart.
    const QString suggested
        = QStringLiteral("通讯记录-%1.csv")
              .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QString path
        = m_shell
              .AskFileName(this, FileDialogRequest::Save(QStringLiteral("保存通讯记录"),
                                                         QStringLiteral("CSV 文件 (*.csv)"),
                                                         QStringLiteral("csv"), suggested))
              .value_or(QString());
    // A cancelled dialog gives no name, which value_or turns into an empty path; nothing is
    // written and no message appears.
    if (path.isEmpty())
        return;
    std::string error;
    if (!m_log.SaveCsv(path.toStdString(), &error))
        m_prompts.ShowMessageBox(PromptOwner::MainWindow,
                                 "通讯记录不能保存!\n\n" + path.toStdString() + "\n" + error,
                                 "通讯记录", PromptIcon::Warning, PromptButtons::Ok);
}

void CCommLogWindow::showEvent(QShowEvent *event)
{
    // Catches up on what was recorded while the window was hidden, since OnLogChanged does nothing
    // then.
    QDockWidget::showEvent(event);
    ShowNow();
}
