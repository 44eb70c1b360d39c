#pragma once

#include "comm/log/CommLog.h"

#include <QDockWidget>
#include <QElapsedTimer>
#include <QTimer>

class CCommLogModel;
class QueuedRecorder;
class CMainFrame;
class Prompts;
class ShellServices;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

// The communication log (通讯记录): a dock window of the main frame listing every frame sent
// and received with its meaning, the counters of each station, and pause, clear and save as
// CSV. It records from the start of the program into its bounded list, shown or not, so that
// the log opened after a failure shows the failure; hidden, it only keeps the list.
//
// The frames come from the line's thread one by one, hundreds a second during a read: the window
// shows them at most every kRepaintMs, and once more when a burst is over.
class CCommLogWindow : public QDockWidget
{
    Q_OBJECT

public:
    static constexpr int kRepaintMs = 100;

    // The file to save in is asked through `shell`.
    CCommLogWindow(QueuedRecorder &recorder, Prompts &prompts, ShellServices &shell,
                   QWidget *parent = nullptr);
    ~CCommLogWindow() override;

    // Docks a hidden log window at the bottom of the main frame and gives the 查看 menu's
    // command its handler and its check mark.
    static CCommLogWindow *Install(CMainFrame &frame, QueuedRecorder &recorder, Prompts &prompts,
                                   ShellServices &shell);

    CCommLog &Log() { return m_log; }
    CCommLogModel *Model() const { return m_model; }
    QTableView *Table() const { return m_table; }
    QTableWidget *Counters() const { return m_counters; }
    QPushButton *PauseButton() const { return m_pause; }
    QPushButton *ClearButton() const { return m_clear; }
    QPushButton *SaveButton() const { return m_save; }

    // Asks where to save and writes the CSV file.
    void OnSave();
    // Shows everything recorded so far at once.
    void ShowNow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *CreateButtons();
    void CreateCounters();
    void OnLogChanged();
    void RefreshCounters();

    QueuedRecorder &m_recorder;
    Prompts &m_prompts;
    ShellServices &m_shell;
    CCommLog m_log;
    CCommLogModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QTableWidget *m_counters = nullptr;
    QPushButton *m_pause = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_rowCount = nullptr;
    QElapsedTimer m_sinceRepaint;
    QTimer m_lateRefresh;
};
