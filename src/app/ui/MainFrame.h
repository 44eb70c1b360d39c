#pragma once

#include <QMainWindow>

#include <array>
#include <functional>
#include <map>
#include <string>

class CRecentFileList;
class DocumentHost;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
struct AppState;

// The main window: the MDI area that holds the document window, the two menu bars (without and
// with a document), the toolbar, the status bar with its information panes, and the poll timer.
// Each command runs the handler set for it; a command without a handler stays disabled.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    // The commands' rules read `state`, the open document, the number of recent files and
    // `transferBusy` (whether the line runs or has queued a transfer); `canClose` decides whether
    // the window may close (the settings are saved by then).
    CMainFrame(AppState &state, const DocumentHost &documents, const CRecentFileList &recentFiles,
               std::function<bool()> canClose, std::function<bool()> transferBusy);
    ~CMainFrame() override;

    QAction *Action(int id) const;
    QMdiArea *MdiArea() const { return m_mdiArea; }
    QToolBar *ToolBar() const { return m_toolBar; }

    // Gives a command its handler (or takes it away with an empty function).
    void SetHandler(int id, std::function<void()> handler);
    bool HasHandler(int id) const;
    // The check mark of a command whose state only its window knows, such as a dock window
    // that the user can also close by its own title bar.
    void SetCheckedRule(int id, std::function<bool()> checked);

    // Applies the command rules to every action, shows the menu bar that fits, and writes the
    // information panes. Cheap; called after every command, when a menu opens and on every
    // poll tick, so a flag that a sequence changed shows within one tick.
    void UpdateCommandUI();
    // Writes one information pane at once, for a command that changes the station, version or
    // model in its middle, before the next refresh would show it.
    void RefreshStatusPane(int pane);
    // Tells the user in the message pane what a command did.
    void ShowMessage(const QString &text);
    QString PaneText(int pane) const;
    int PaneWidth(int pane) const;

    void SetRecentFiles(const QStringList &paths);
    // The print preview of the view disables the print title command.
    void SetPreviewing(bool previewing);

    // Runs every poll tick; the monitor poll.
    std::function<void()> PollHook;
    bool PollTimerRunning() const { return m_pollTimerId != 0; }
    static constexpr int kPollPeriodMs = 400;

protected:
    void closeEvent(QCloseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Puts the reason a drive command is held back under its tooltip (none: the tooltip alone).
    void ShowWhy(int id, QAction &action, const std::string &why);
    void CreateActions();
    void CreateMenus();
    QMenu *CreatePopup(const QString &title, const QList<int> &items);
    void CreateToolBar();
    void CreateStatusBar();
    void ShowMenuBar(bool documentOpen);
    void RunCommand(int id);
    void OnLineEditToggle();
    void StopPollTimer();

    AppState &m_state;
    const DocumentHost &m_documents;
    const CRecentFileList &m_recentFiles;
    std::function<bool()> m_canClose;
    std::function<bool()> m_transferBusy;
    QMdiArea *m_mdiArea = nullptr;
    QToolBar *m_toolBar = nullptr;
    std::map<int, QAction *> m_actions;
    std::map<int, std::function<void()>> m_handlers;
    std::map<int, std::function<bool()>> m_checkedRules;
    // The reason each held-back drive command shows under its tooltip now.
    std::map<int, std::string> m_shownWhy;
    std::array<QList<QMenu *>, 2> m_menuBars;
    QMenu *m_compareMenu = nullptr;
    int m_shownMenuBar = -1;
    std::array<QLabel *, 5> m_panes{};
    bool m_previewing = false;
    int m_pollTimerId = 0;
};
