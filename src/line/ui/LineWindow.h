#pragma once

#include "line/LineOutcome.h"

#include <QDialog>

#include <functional>
#include <map>
#include <string>
#include <vector>

class CDriveProtocol;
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
    // Runs the window's work on the line where the line's owner lets it; in place when unset.
    std::function<void(const std::function<void()> &work)> OnLine;
    // The station titles the user keeps in the open document (编辑 > 站标题), by station; a
    // backup puts them into its files over those of the folder it replaces.
    std::function<std::map<int, std::string>()> StationTitles;
};

// The line window (操作 > 整线): search the line, back it up into a folder, verify it against a
// folder, restore a folder to it, and a report of the last result. While it works it holds
// TransferBusy and OperationActive, so no other drive command starts; Cancel is taken between
// transactions, a drive being restored is finished first.
class CLineWindow : public QDialog
{
    Q_OBJECT

public:
    CLineWindow(CDriveProtocol &protocol, AppState &state, Prompts &prompts, ShellServices &shell,
                LineWindowHooks hooks, QWidget *parent = nullptr);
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

    // Called by the work's events.
    void ShowSearchProgress(int done, int total);
    void ShowStationStarted(int station, int index, int count);
    void ShowStationProgress(int done, int total);
    bool PumpAndAskCancel();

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
    void Run(const QString &what, const std::function<LineOutcome()> &work);
    void RunOnLine(const std::function<void()> &work);
    void ShowResult(const LineOutcome &outcome);
    void FillTable(const std::vector<StationOutcome> &stations, const std::vector<QString> &states);
    void OnCellDoubleClicked(int row);
    bool AskFolder();
    std::vector<int> SearchStations() const;
    void SetWorking(bool working);
    SearchSettings CurrentSearch() const;

    CDriveProtocol &m_protocol;
    AppState &m_state;
    Prompts &m_prompts;
    ShellServices &m_shell;
    LineWindowHooks m_hooks;
    LineOutcome m_result;
    QString m_resultFolder;
    QString m_shownFolder; // the folder whose manifest the table shows
    bool m_working = false;
    bool m_cancel = false;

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
