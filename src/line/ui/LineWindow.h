#pragma once

#include "line/LineOutcome.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDriveProtocol;
class CLineJobs;
class LineEvents;
class Prompts;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class ShellServices;
struct AppState;
struct LineFolder;

// What the line window needs of the program around it.
struct LineWindowHooks
{
    // Opens a compare document (file with file, mode 2) for a station of a verify.
    std::function<void(const StationOutcome &station, const std::string &folder)> OpenCompare;
    // The command rules and the status bar are to look at the state again.
    std::function<void()> StateChanged;
    // The station titles the user keeps in the open document (编辑 > 站标题), by station; a
    // backup puts them into its files over those of the folder it replaces.
    std::function<std::map<int, std::string>()> StationTitles;
};

// The line window (操作 > 整线): search the line, back it up into a folder, verify it against a
// folder, restore a folder to it, and a report of the last result. While it works it holds
// OperationActive, and its work is a transfer on the line's owner thread (CLineJobs::Kind), so
// no other drive command starts. The work gets what it needs by value and brings its
// LineOutcome back, its progress reaches the bars through the window's thread, and the
// window's events go on. Cancel
// stops a search, backup or verify at once (the job's waits end); a restore stops between
// drives, so that a drive being restored is finished first.
class CLineWindow : public QDialog
{
    Q_OBJECT

public:
    // `protocol` is the line's, used by the window's jobs on `jobs`' thread only; `state` is the
    // window's copy of the application state, never handed to a job.
    CLineWindow(CLineJobs &jobs, CDriveProtocol &protocol, AppState &state, Prompts &prompts,
                ShellServices &shell, LineWindowHooks hooks, QWidget *parent = nullptr);
    ~CLineWindow() override;

    void Search();
    void Backup();
    void Verify();
    void Restore();
    void SaveReport();
    void Cancel();

    void SetFolder(const QString &folder);
    // The stations searched, as a list text ("1-254").
    void SetStations(const QString &stations);
    QString Folder() const;
    const LineOutcome &Result() const { return m_result; }
    QTableWidget *Table() const { return m_table; }
    bool Working() const { return m_working; }

    // The colour a station's state has in the table.
    static QColor StateColour(StationState state);
    // The state cell's tool tip: the whole state, then each differing parameter with the last
    // write of it on record.
    static QString StateToolTip(const StationOutcome &station, const QString &state);

    // The work's progress, on the window's thread.
    void ShowSearchProgress(int done, int total);
    void ShowStationStarted(int station, int index, int count);
    void ShowStationProgress(int done, int total);

    // Lists what the folder named in the window holds, from its manifest: its stations,
    // models and when they were backed up; an empty table for a folder that holds no line.
    void ShowFolder();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    QWidget *CreateSearchRow();
    QWidget *CreateFolderRow();
    QWidget *CreateCommandRow();
    // The work on the line's thread: it is given the line's events (progress, cancel) and
    // must hold nothing of the window's but values.
    using LineWork = std::function<LineOutcome(CDriveProtocol &protocol, LineEvents &events)>;
    // `stopsAtOnce`: a Cancel ends the job's waits at once; otherwise the work stops at its
    // next point between drives.
    void Run(const QString &what, bool stopsAtOnce, const LineWork &work);
    // Whether the line is linked, asked on the line's thread.
    bool Linked();
    void ShowResult(const LineOutcome &outcome);
    void FillTable(const std::vector<StationOutcome> &stations, const std::vector<QString> &states);
    void OnCellDoubleClicked(int row);
    bool AskFolder();
    std::vector<int> SearchStations() const;
    void SetWorking(bool working);
    SearchSettings CurrentSearch() const;

    CLineJobs &m_jobs;
    CDriveProtocol &m_protocol;
    AppState &m_state;
    Prompts &m_prompts;
    ShellServices &m_shell;
    LineWindowHooks m_hooks;
    LineOutcome m_result;
    QString m_resultFolder;
    QString m_shownFolder; // the folder whose manifest the table shows
    bool m_working = false;
    bool m_stopsAtOnce = false; // of the work that runs
    // Set on the window's thread, read by the work's events on the line's; shared, so that
    // work still running never reads a window that is gone.
    std::shared_ptr<std::atomic<bool>> m_cancel;

    QSpinBox *m_wait = nullptr;
    QCheckBox *m_thorough = nullptr;
    QLineEdit *m_stations = nullptr;
    QLineEdit *m_folder = nullptr;
    QPushButton *m_search = nullptr;
    QPushButton *m_backup = nullptr;
    QPushButton *m_verify = nullptr;
    QPushButton *m_restore = nullptr;
    QPushButton *m_report = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_browse = nullptr;
    QTableWidget *m_table = nullptr;
    QProgressBar *m_lineBar = nullptr;
    QProgressBar *m_stationBar = nullptr;
    QLabel *m_status = nullptr;
};
