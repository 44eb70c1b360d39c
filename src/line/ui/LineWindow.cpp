/*
 * Drives search, backup, verify and restore of a line from one dialog and shows the outcome in a
 * table. The command slots collect what the work needs from the widgets and settings, and Run
 * hands the work to CLineJobs, waits for its outcome and passes that to ShowResult. WindowEvents
 * carries progress back through posted calls and carries Cancel the other way through a shared
 * atomic flag. `m_working` bars a second start, and `m_result` is what the report and the double
 * click work from; ShowFolder clears it when it lists a folder's manifest instead.
 */
#include "line/ui/LineWindow.h"

#include "comm/job/StationList.h"
#include "comm/protocol/DriveIdentity.h"
#include "comm/protocol/DriveProtocol.h"
#include "document/AppState.h"
#include "document/OperationScope.h"
#include "line/LineBackup.h"
#include "line/LineEvents.h"
#include "line/LineFolder.h"
#include "line/LineManifest.h"
#include "line/LineRestore.h"
#include "line/LineSession.h"
#include "line/LineVerify.h"
#include "line/ui/LineReportPrinter.h"
#include "params/DriveModels.h"
#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"
#include "ui/HelpTopic.h"
#include "ui/LineJobs.h"
#include "ui/ShellServices.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <mutex>
#include <utility>

namespace {

// The order is shared by the header labels in the constructor and the cells array in FillTable; a
// new column has to be added at the same place in all three.
enum Column { StationColumn, ModelColumn, VersionColumn, TitleColumn, StateColumn, ColumnCount };

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

QString StationText(int station)
{
    // Zeros fill up to three places, 7 giving "007". ShowFolder sorts this column as text, and
    // without the padding "10" would come before "7".
    return QStringLiteral("%1").arg(station, 3, 10, QLatin1Char('0'));
}

// The work's events, on the line's thread: progress goes to the window's bars through the
// window's thread (the window may be gone by then: nothing is shown), and the work stops once
// Cancel was pressed or the job was stopped. A line sends thousands of steps; the window shows
// the latest of them whenever it gets to it, so a busy window never has a queue of old steps to
// work through.
class WindowEvents : public LineEvents
{
public:
    // The cancel flag is taken as a shared pointer, so these events stay with the flag of the work
    // they were made for when Run puts a new one in the window.
    WindowEvents(CLineJobs &jobs, QPointer<CLineWindow> window,
                 std::shared_ptr<std::atomic<bool>> cancel)
        : m_jobs(jobs)
        , m_window(std::move(window))
        , m_cancel(std::move(cancel))
    {}
    void Searching(int done, int total) override
    {
        // Station 0 marks a search step, which Show tells from a started station by that number.
        Change([done, total](Progress &p) { p.line = {0, done, total}; });
    }
    void StationStarted(int station, int index, int count) override
    {
        Change([station, index, count](Progress &p) { p.line = {station, index, count}; });
    }
    void StationProgress(int done, int total) override
    {
        Change([done, total](Progress &p) { p.station = {done, total}; });
    }
    // Asked from the line's thread; the window's Cancel and the job queue's own cancel each
    // suffice to stop the work.
    bool CancelRequested() override { return *m_cancel || m_jobs.Cancelled(); }

private:
    // What the bars are to show: the line's (a station started, or the search's step when
    // `station` is 0) and the station's; -1: nothing yet.
    struct Progress
    {
        struct
        {
            int station = 0, done = -1, total = 0;
        } line;
        struct
        {
            int done = -1, total = 0;
        } station;
    };
    // Held by shared pointer in the events and in the posted call, so a call that runs after the
    // events are gone still finds its data.
    struct Shared
    {
        std::mutex mutex;
        Progress latest;
        bool posted = false; // a showing of `latest` waits on the window's thread
    };

    // Changes the latest state and posts a showing unless one is already waiting. If steps 10, 11
    // and 12 come before the window's thread gets to run, step 10 posts and the showing finds step
    // 12.
    void Change(const std::function<void(Progress &)> &change)
    {
        {
            const std::lock_guard lock(m_shared->mutex);
            change(m_shared->latest);
            if (std::exchange(m_shared->posted, true))
                return;
        }
        m_jobs.PostGui([window = m_window, shared = m_shared] {
            Progress shown;
            {
                const std::lock_guard lock(shared->mutex);
                shown = shared->latest;
                // Cleared under the same lock as the copy. A step that comes later finds it false
                // and posts anew; if it were cleared after the lock, a step could fall in between
                // and not be shown.
                shared->posted = false;
            }
            // The pointer is tested on the window's own thread, so the window can't go between the
            // test and the use.
            if (window)
                Show(*window, shown);
        });
    }
    static void Show(CLineWindow &window, const Progress &progress)
    {
        const auto &line = progress.line;
        if (line.station > 0)
            window.ShowStationStarted(line.station, line.done, line.total);
        else if (line.done >= 0)
            window.ShowSearchProgress(line.done, line.total);
        if (progress.station.done >= 0)
            window.ShowStationProgress(progress.station.done, progress.station.total);
    }

    CLineJobs &m_jobs;
    QPointer<CLineWindow> m_window;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

} // namespace

// The cancel flag exists from the start because Cancel writes through it without asking whether
// work runs.
CLineWindow::CLineWindow(CLineJobs &jobs, CDriveProtocol &protocol, AppState &state,
                         Prompts &prompts, ShellServices &shell, LineWindowHooks hooks,
                         QWidget *parent)
    : QDialog(parent)
    , m_jobs(jobs)
    , m_protocol(protocol)
    , m_state(state)
    , m_prompts(prompts)
    , m_shell(shell)
    , m_hooks(std::move(hooks))
    , m_cancel(std::make_shared<std::atomic<bool>>(false))
{
    SetHelpTopic(this, QStringLiteral("line.html"));
    setWindowTitle(QStringLiteral("整线"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CreateSearchRow());
    layout->addWidget(CreateFolderRow());
    layout->addWidget(CreateCommandRow());
    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setHorizontalHeaderLabels({QStringLiteral("站号"), QStringLiteral("机型"),
                                        QStringLiteral("版本"), QStringLiteral("标题"),
                                        QStringLiteral("状态")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_table, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { OnCellDoubleClicked(row); });
    layout->addWidget(m_table, 1);
    m_status = new QLabel(this);
    m_status->setTextFormat(Qt::PlainText);
    m_stationBar = new QProgressBar(this);
    m_lineBar = new QProgressBar(this);
    layout->addWidget(m_status);
    layout->addWidget(m_stationBar);
    layout->addWidget(m_lineBar);
    // Enter in the folder box lists that folder; it must not start work on the line through a
    // button the dialog would make its default.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    resize(640, 480);
    SetWorking(false);
}

CLineWindow::~CLineWindow() = default;

QWidget *CLineWindow::CreateSearchRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("站号:"), row));
    m_stations = new QLineEdit(QStringLiteral("1-254"), row);
    layout->addWidget(m_stations);
    layout->addWidget(new QLabel(QStringLiteral("应答等待(ms):"), row));
    m_wait = new QSpinBox(row);
    m_wait->setRange(0, kMaxSearchWaitMs);
    // Starts from the stored setting; Run writes the box's value back when work begins.
    m_wait->setValue(m_state.Settings.SearchWaitMs);
    layout->addWidget(m_wait);
    m_thorough = new QCheckBox(QStringLiteral("完整超时"), row);
    layout->addWidget(m_thorough);
    m_search = new QPushButton(QStringLiteral("搜索(&S)"), row);
    connect(m_search, &QPushButton::clicked, this, &CLineWindow::Search);
    layout->addWidget(m_search);
    return row;
}

QWidget *CLineWindow::CreateFolderRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("文件夹:"), row));
    m_folder = new QLineEdit(row);
    // editingFinished comes on Enter and also when the box loses the focus, so ShowFolder itself
    // turns away an unchanged folder.
    connect(m_folder, &QLineEdit::editingFinished, this, &CLineWindow::ShowFolder);
    layout->addWidget(m_folder, 1);
    m_browse = new QPushButton(QStringLiteral("浏览..."), row);
    connect(m_browse, &QPushButton::clicked, this, [this] { AskFolder(); });
    layout->addWidget(m_browse);
    return row;
}

QWidget *CLineWindow::CreateCommandRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_backup = new QPushButton(QStringLiteral("备份(&B)"), row);
    m_verify = new QPushButton(QStringLiteral("校验(&V)"), row);
    m_restore = new QPushButton(QStringLiteral("恢复(&R)"), row);
    m_report = new QPushButton(QStringLiteral("打印/PDF(&P)..."), row);
    m_cancelButton = new QPushButton(QStringLiteral("取消"), row);
    connect(m_backup, &QPushButton::clicked, this, &CLineWindow::Backup);
    connect(m_verify, &QPushButton::clicked, this, &CLineWindow::Verify);
    connect(m_restore, &QPushButton::clicked, this, &CLineWindow::Restore);
    connect(m_report, &QPushButton::clicked, this, &CLineWindow::SaveReport);
    connect(m_cancelButton, &QPushButton::clicked, this, &CLineWindow::Cancel);
    for (QPushButton *button : {m_backup, m_verify, m_restore, m_report, m_cancelButton})
        layout->addWidget(button);
    return row;
}

void CLineWindow::SetFolder(const QString &folder)
{
    m_folder->setText(folder);
    // setText doesn't send editingFinished, so a visible window has to be told to list the folder.
    // A hidden one leaves that to showEvent.
    if (isVisible())
        ShowFolder();
}

void CLineWindow::SetStations(const QString &stations)
{
    m_stations->setText(stations);
}

QString CLineWindow::Folder() const
{
    return m_folder->text().trimmed();
}

bool CLineWindow::AskFolder()
{
    FileDialogRequest request;
    request.folder = true;
    request.save = true;
    request.proposedName = Folder();
    const std::optional<QString> chosen = m_shell.AskFileName(this, request);
    if (chosen)
        SetFolder(*chosen);
    return chosen.has_value();
}

std::vector<int> CLineWindow::SearchStations() const
{
    return ParseStationList(m_stations->text().toStdString(), false);
}

SearchSettings CLineWindow::CurrentSearch() const
{
    // Reads the widgets, so it has to run on the window's thread; the slots call it before the
    // work is handed over and give the work a copy.
    SearchSettings search;
    search.baud = m_state.Settings.BaudRate;
    search.characterBits = CLineSearch::CharacterBits(
        m_state.Settings.DataLengthBits, m_state.Settings.ParityBit, m_state.Settings.StopBits);
    search.waitMs = m_wait->value();
    search.thorough = m_thorough->isChecked();
    return search;
}

void CLineWindow::SetWorking(bool working)
{
    m_working = working;
    for (QWidget *widget :
         std::initializer_list<QWidget *>{m_search, m_backup, m_verify, m_restore, m_report,
                                          m_browse, m_stations, m_folder, m_wait, m_thorough})
        widget->setEnabled(!working);
    // The loop treated the report button like the rest; it is set again because it also needs a
    // result with stations.
    m_report->setEnabled(!working && !m_result.stations.empty());
    m_cancelButton->setEnabled(working);
}

// Takes one piece of work from its start to its shown result. The work runs on the line's thread
// and writes to the local `outcome` by reference, so this relies on RunCommand coming back only
// when the work has ended or was dropped. `stopsAtOnce` tells whether Cancel may break into the
// work or must wait for it to notice the flag.
void CLineWindow::Run(const QString &what, bool stopsAtOnce, const LineWork &work)
{
    if (m_working)
        return;
    // A fresh flag for each work, before the first question to the line: a Cancel from then on
    // is this work's, a late one of the work before is not.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    // Until the work itself is handed over, a Cancel only marks it: the question below runs.
    m_stopsAtOnce = false;
    SetWorking(true);
    // No link, or one already known to be gone: said at once, before any work starts.
    if (!Linked()) {
        SetWorking(false);
        m_prompts.ShowFixedDialog(PromptOwner::MainWindow, FixedDialogId::NotConnected, "");
        return;
    }
    // The allowance chosen here is the one the next search and the monitor's probe take.
    m_state.Settings.SearchWaitMs = m_wait->value();
    const OperationScope operation(m_state);
    if (m_hooks.StateChanged)
        m_hooks.StateChanged();
    m_status->setText(what);
    m_table->setRowCount(0);
    m_stopsAtOnce = stopsAtOnce;
    // What a work dropped before it began reports: Cancel came first.
    LineOutcome outcome;
    outcome.cancelled = true;
    CDriveProtocol &protocol = m_protocol;
    m_jobs.RunCommand(
        [&outcome, &protocol, work,
         events = std::make_shared<WindowEvents>(m_jobs, QPointer<CLineWindow>(this), m_cancel)] {
            outcome = work(protocol, *events);
        },
        CLineJobs::Kind::Transfer);
    // ShowResult goes first, because SetWorking looks at the new `m_result` to decide on the
    // report button.
    ShowResult(outcome);
    SetWorking(false);
    if (m_hooks.StateChanged)
        m_hooks.StateChanged();
    // The sequences' own message of the loss went to the line's list; the user hears it here.
    if (!outcome.lost.empty())
        m_prompts.ShowMessageBox(PromptOwner::MainWindow, FinishText(outcome), "整线",
                                 PromptIcon::Error, PromptButtons::Ok);
}

bool CLineWindow::Linked()
{
    if (!m_state.Connected)
        return false;
    // Stays false if the question is dropped, which then counts as no link. The port is asked in a
    // job, like the work on it, and not from the window's thread.
    bool linked = false;
    CDriveProtocol &protocol = m_protocol;
    m_jobs.RunCommand(
        [&linked, &protocol] { linked = protocol.IsOpen() && !protocol.DeviceLost(); });
    return linked;
}

void CLineWindow::Search()
{
    // The lambda takes copies of the station list, the search settings and the application
    // settings, since it runs on the line's thread and must not reach into the widgets or
    // `m_state`.
    Run(QStringLiteral("搜索..."), true,
        [stations = SearchStations(), search = CurrentSearch(),
         settings = m_state.Settings](CDriveProtocol &protocol, LineEvents &events) {
            CLineSession session(protocol, settings, events);
            LineOutcome outcome;
            outcome.search = session.Search(stations, search);
            outcome.searched = true;
            outcome.cancelled = outcome.search.cancelled;
            // When the link went during the search, the outcome keeps the search's counts but gets
            // no station rows, and no found drive is asked for its identity.
            if (!session.KeepsLink(outcome))
                return outcome;
            for (int station : outcome.search.found) {
                StationOutcome found;
                found.station = station;
                const DriveIdentity drive = ReadDriveIdentity(protocol, station);
                // NotDone without a reason, in an outcome with `searched` set, is what ShowResult
                // shows as "在线". A drive that doesn't give its identity stays in the list all the
                // same.
                found.state = StationState::NotDone;
                if (drive.result == ReplyOk) {
                    found.model = drive.model;
                    found.version = drive.version;
                }
                outcome.stations.push_back(found);
            }
            return outcome;
        });
}

void CLineWindow::Backup()
{
    if (Folder().isEmpty() && !AskFolder())
        return;
    BackupRequest request;
    request.folder = Folder().toStdString();
    request.searchStations = SearchStations();
    request.search = CurrentSearch();
    const AppSettings &settings = m_state.Settings;
    request.line = {"COM" + std::to_string(settings.ComPort),
                    settings.BaudRate,
                    settings.DataLengthBits,
                    settings.ParityBit,
                    settings.StopBits,
                    settings.Freq50HzFlag};
    // Titles already known for the folder go in first; those from the hook then replace them
    // station by station, so a title the hook doesn't give is kept.
    request.titles = CLineBackup::TitlesOf(request.folder);
    if (m_hooks.StationTitles) {
        for (const auto &[station, title] : m_hooks.StationTitles())
            request.titles[station] = title;
    }
    Run(QStringLiteral("备份..."), true,
        [request, settings](CDriveProtocol &protocol, LineEvents &events) {
            CLineSession session(protocol, settings, events);
            return CLineBackup(session).Run(request);
        });
}

void CLineWindow::Verify()
{
    if (Folder().isEmpty() && !AskFolder())
        return;
    VerifyRequest request;
    request.folder = Folder().toStdString();
    request.searchStations = SearchStations();
    request.search = CurrentSearch();
    // Unlike in Restore, the folder is read within the work, so an unreadable folder comes back in
    // the outcome's `error` after the job has started.
    Run(QStringLiteral("校验..."), true,
        [request, settings = m_state.Settings](CDriveProtocol &protocol, LineEvents &events) {
            CLineSession session(protocol, settings, events);
            return CLineVerify(session).Run(request);
        });
}

void CLineWindow::Restore()
{
    if (Folder().isEmpty() && !AskFolder())
        return;
    LineFolder folder;
    std::string error;
    // Read before the question, which names the number of stations. The same folder data then goes
    // into the work, so files changed after the answer don't alter what is written.
    if (!ReadLineFolder(Folder().toStdString(), folder, &error)) {
        m_prompts.ShowMessageBox(PromptOwner::MainWindow, error, "整线恢复", PromptIcon::Error,
                                 PromptButtons::Ok);
        return;
    }
    const std::string question = "将文件夹 " + Folder().toStdString() + " 中的 "
                                 + std::to_string(folder.manifest.stations.size())
                                 + " 个站的参数写入变频器?";
    if (m_prompts.ShowMessageBox(PromptOwner::MainWindow, question, "整线恢复",
                                 PromptIcon::Question, PromptButtons::YesNo)
        != PromptButton::Yes)
        return;
    // A drive half restored is in a state nobody chose: Cancel waits for the drive being written.
    Run(QStringLiteral("恢复..."), false,
        [folder = std::move(folder), settings = m_state.Settings](CDriveProtocol &protocol,
                                                                  LineEvents &events) {
            CLineSession session(protocol, settings, events);
            // An empty request means all stations of the folder, and a station that fails doesn't
            // stop the rest.
            return CLineRestore(session).Run(folder, RestoreRequest{});
        });
}

void CLineWindow::SaveReport()
{
    if (m_result.stations.empty())
        return;
    FileDialogRequest request;
    request.save = true;
    request.filters = {QStringLiteral("PDF 文件 (*.pdf)")};
    request.defaultSuffix = QStringLiteral("pdf");
    request.proposedName = QStringLiteral("整线报告.pdf");
    const std::optional<QString> path = m_shell.AskFileName(this, request);
    if (!path)
        return;
    std::string error;
    if (!WriteLineReportPdf(path->toStdString(), m_resultFolder.toStdString(), m_result, &error))
        m_prompts.ShowMessageBox(PromptOwner::MainWindow, error, "整线报告", PromptIcon::Error,
                                 PromptButtons::Ok);
}

// Sets the flag that the work's events report at their next CancelRequested. Work that may be
// broken off also has its jobs cancelled; a restore doesn't, so the drive in hand is finished
// first.
void CLineWindow::Cancel()
{
    *m_cancel = true;
    if (m_working && m_stopsAtOnce)
        m_jobs.CancelAll();
}

void CLineWindow::ShowResult(const LineOutcome &outcome)
{
    m_result = outcome;
    // The folder box is disabled during work, so typing can't have changed it since the start.
    // Recording the folder as shown too keeps ShowFolder from replacing the result when the box
    // next loses the focus.
    m_resultFolder = Folder();
    m_shownFolder = m_resultFolder;
    std::vector<QString> states;
    states.reserve(outcome.stations.size());
    for (const StationOutcome &s : outcome.stations) {
        std::string state = s.state == StationState::NotDone && outcome.searched && s.reason.empty()
                                ? "在线"
                                : StateText(s);
        if (!s.reason.empty())
            state += ": " + s.reason;
        states.push_back(Q(state));
    }
    // Rows are left in the order of `m_result.stations`, by which OnCellDoubleClicked finds the
    // station of a row; sorting the table here would make it open the wrong one.
    FillTable(outcome.stations, states);
    // The line bar last showed the start of the last station; a line worked to its end is whole.
    if (outcome.Finished())
        m_lineBar->setValue(m_lineBar->maximum());
    QString text = Q(FinishText(outcome));
    if (outcome.searched)
        text += QStringLiteral(" (搜索 %1 个站, 找到 %2 台变频器)")
                    .arg(outcome.search.searched.size())
                    .arg(outcome.search.found.size());
    m_status->setText(text);
}

// `states` must be at least as long as `stations`, as the two are paired by index without a check.
// A negative model or version is shown as a dash.
void CLineWindow::FillTable(const std::vector<StationOutcome> &stations,
                            const std::vector<QString> &states)
{
    m_table->setRowCount(static_cast<int>(stations.size()));
    for (int row = 0; row < static_cast<int>(stations.size()); ++row) {
        const StationOutcome &s = stations[static_cast<std::size_t>(row)];
        const QString cells[ColumnCount]
            = {StationText(s.station), s.model < 0 ? QStringLiteral("-") : Q(ModelName(s.model)),
               s.version < 0 ? QStringLiteral("-") : Q(VersionText(s.version)), Q(s.title),
               states[static_cast<std::size_t>(row)]};
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            item->setBackground(StateColour(s.state));
            if (column == StateColumn)
                item->setToolTip(StateToolTip(s, cells[column]));
            m_table->setItem(row, column, item);
        }
    }
}

QString CLineWindow::StateToolTip(const StationOutcome &station, const QString &state)
{
    // A long reason is cut in the column; the parameters that differ are not in it at all,
    // nor who changed them last.
    QString tip = state;
    for (const ParamDifference &d : station.differences) {
        const std::uint8_t flags = Flags(d.id);
        // The three-argument form of arg fills in the places in one pass, so a percent sign within
        // a value isn't taken for a place.
        tip += QStringLiteral("\n%1 变频器=%2 文件=%3")
                   .arg(Q(CodeText(d.id)), Q(FormatValue(flags, d.driveValue)),
                        Q(FormatValue(flags, d.folderValue)));
        if (!d.note.empty())
            tip += QStringLiteral("  ") + Q(d.note);
    }
    return tip;
}

void CLineWindow::ShowFolder()
{
    // Running work must not have its table and status written over, and an unchanged folder keeps
    // the result on show.
    if (m_working || m_shownFolder == Folder())
        return;
    m_shownFolder = Folder();
    // The old result goes before the manifest is read, so the report and the double click can't
    // use stations of the folder shown before.
    m_result = {};
    m_report->setEnabled(false);
    std::string text;
    // A file that can't be read and one that doesn't parse end alike as nullopt, which empties the
    // table and the status without a message.
    const std::optional<LineManifest> manifest
        = ReadWholeFile(m_shownFolder.toStdString() + "/" + kManifestName, text)
              ? ParseManifest(text, nullptr)
              : std::nullopt;
    if (!manifest) {
        m_table->setRowCount(0);
        m_status->clear();
        return;
    }
    const QDateTime made = QDateTime::fromString(Q(manifest->made), Qt::ISODate);
    const QString when = made.isValid()
                             ? made.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                             : Q(manifest->made);
    std::vector<StationOutcome> stations;
    std::vector<QString> states;
    for (const ManifestStation &entry : manifest->stations) {
        StationOutcome station;
        station.station = entry.station;
        station.state = StationState::Saved;
        station.model = entry.model;
        station.version = entry.version;
        station.title = entry.title;
        stations.push_back(station);
        states.push_back(QStringLiteral("已备份 ") + when);
    }
    for (const ManifestFailure &failure : manifest->failed) {
        StationOutcome station;
        station.station = failure.station;
        station.state = StationState::Failed;
        stations.push_back(station);
        states.push_back(QStringLiteral("备份失败 ") + when + QStringLiteral(": ")
                         + Q(failure.reason));
    }
    FillTable(stations, states);
    // Failed stations were added after the saved ones, and this brings both into station order.
    // The rows may be reordered here because `m_result` is empty and no double click looks up a
    // station by row.
    m_table->sortItems(StationColumn);
    m_status->setText(QStringLiteral("文件夹中 %1 台变频器, 上次备份 %2")
                          .arg(manifest->stations.size())
                          .arg(when));
}

QColor CLineWindow::StateColour(StationState state)
{
    switch (state) {
    case StationState::Same:
    case StationState::Saved:
    case StationState::Written:
        return QColor(0xC8, 0xF0, 0xC8);
    case StationState::Differs:
        return QColor(0xFF, 0xE8, 0xA0);
    case StationState::ModelDiffers:
    case StationState::Failed:
        return QColor(0xFF, 0xC0, 0xC0);
    case StationState::NoAnswer:
    case StationState::NotInFolder:
        return QColor(0xD8, 0xD8, 0xD8);
    case StationState::NotDone:
        break;
    }
    return QColor(Qt::white);
}

void CLineWindow::OnCellDoubleClicked(int row)
{
    // A list made by ShowFolder has rows but an empty `m_result`, so a double click there ends at
    // this check.
    if (row < 0 || row >= static_cast<int>(m_result.stations.size()) || m_working)
        return;
    const StationOutcome &station = m_result.stations[static_cast<std::size_t>(row)];
    if (station.state == StationState::Differs && m_hooks.OpenCompare)
        m_hooks.OpenCompare(station, m_resultFolder.toStdString());
}

void CLineWindow::ShowSearchProgress(int done, int total)
{
    m_lineBar->setRange(0, total);
    m_lineBar->setValue(done);
}

void CLineWindow::ShowStationStarted(int station, int index, int count)
{
    // `index` counts from 0: the first of 3 stations reads 1/3 while the bar stands at 0, since no
    // station is finished yet.
    m_status->setText(
        QStringLiteral("站号_%1 (%2/%3)").arg(StationText(station)).arg(index + 1).arg(count));
    m_lineBar->setRange(0, count);
    m_lineBar->setValue(index);
}

void CLineWindow::ShowStationProgress(int done, int total)
{
    m_stationBar->setRange(0, total);
    m_stationBar->setValue(done);
}

void CLineWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // What the folder holds is there before any search; the result of work stays until the
    // folder changes.
    if (m_result.stations.empty()) {
        // Forgets the shown folder so that ShowFolder doesn't take it for unchanged; a manifest
        // written while the window was hidden is read this way.
        m_shownFolder.clear();
        ShowFolder();
    }
}

void CLineWindow::closeEvent(QCloseEvent *event)
{
    // The work is stopped and ends first; its result comes to a window still there.
    if (m_working) {
        Cancel();
        // The close is turned down and not taken up again when the work ends; the window stays
        // until it is closed anew.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape reaches a dialog as reject() without a close event, so the check for running work is
// needed here as well.
void CLineWindow::reject()
{
    if (m_working) {
        Cancel();
        return;
    }
    QDialog::reject();
}
