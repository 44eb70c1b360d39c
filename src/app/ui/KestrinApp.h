#pragma once

#include "app/ui/DocumentHost.h"
#include "app/ui/RecentFileList.h"
#include "document/AppState.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class CChildFrame;
class CDriveCommands;
class CHelpWindow;
class CHistoryWindow;
class CKestrinDoc;
class QWidget;
class CMainFrame;
class CMonitorCommands;
class CShareCommands;
class CPrintCommands;
class PrintSystem;
class Prompts;
class ShellServices;
struct CommandParts;

// What the application talks to the user through. Null members get the desktop's own.
struct AppSetup
{
    Prompts *prompts = nullptr;
    ShellServices *shell = nullptr;
    PrintSystem *printing = nullptr;
    QString recentFileStore;  // an ini file; empty: the user's profile
    std::string settingsPath; // empty: the per-user settings file
    QString helpDirectory;    // empty: found beside the program
};

// The application object: owns the application state with the settings and the seed, the one
// open document, the main window and the recent-file list, and carries out the start-up and
// the file commands. At most one document is open: every command that makes or opens one first
// asks the open one to close. It is the host of that document for the command objects, which
// are handed their parts (CommandParts) when Start makes them.
class CKestrinApp : public QObject, public DocumentHost
{
    Q_OBJECT

public:
    explicit CKestrinApp(const AppSetup &setup = {});
    ~CKestrinApp() override;

    // Shows the main window with the file named by `arguments` (all of them together are one
    // name), the splash, then reads the settings. False when start-up ended: the program exits.
    bool Start(const QStringList &arguments);

    AppState &State() { return m_state; }
    const AppState &State() const { return m_state; }
    CKestrinDoc *Document() const override { return m_doc.get(); }
    CChildFrame *DocumentWindow() const override { return m_window; }
    // The main window, from Start on.
    CMainFrame *MainFrame() const { return m_frame.get(); }
    Prompts &UserPrompts() const { return *m_prompts; }
    ShellServices &Shell() const { return *m_shell; }
    CRecentFileList &RecentFiles() { return m_recentFiles; }
    // The line's commands, from Start on.
    CDriveCommands &Drive() const { return *m_drive; }
    // The print commands of the open document, or null.
    CPrintCommands *Print() const { return m_print.get(); }
    const std::string &SettingsPath() const { return m_settingsPath; }
    // The help window once help was asked for, or null.
    CHelpWindow *HelpWindow() const { return m_help; }
    // The history of parameter writes (操作 > 修改记录), from Start on.
    CHistoryWindow *HistoryWindow() const { return m_history; }
    CShareCommands *Share() const { return m_share; }

    void OnFileNew();
    void OnFileOpen();
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();
    void OnOpenRecentFile(int index);
    // The help at the page of the window that has the focus (帮助主题 in the menu).
    void OnHelp();
    // The help at the page of the window around `where` (F1 there); a modal dialog gets a help
    // window of its own, which its modality does not block.
    void ShowHelp(QWidget *where);
    void OnAbout();

    // The Yes / No / Cancel save prompt: true when the document may go (saved, not modified,
    // or No); false on Cancel or when saving failed.
    bool PromptSave(CKestrinDoc &doc);
    bool PromptSaveYesNo(CKestrinDoc &doc) override;
    bool CloseOpenDocument() override;

    CKestrinDoc &NewDocument() override;
    // Opens a file as the document; false, with the reason shown, when it could not be read.
    bool OpenDocumentFile(const QString &path);
    bool SaveDocument(CKestrinDoc &doc);
    bool SaveDocumentAs(CKestrinDoc &doc);
    void CloseDocumentWindow() override;

    // The main window's close: refused during a station scan, then the save prompt, then the
    // settings are written. False leaves the window open.
    bool CanCloseMainWindow();

    // Refreshes the command states and the status panes after a change of the state made
    // outside a command of the main window.
    void StateChanged();

    // What the command objects of the main window are made with.
    CommandParts Parts();

private:
    void InstallHandlers();
    void InstallDocumentHandlers();
    void AttachPrinting();
    void FinishTyping();
    void RefreshMonitorTitles();
    CKestrinDoc &Adopt(std::unique_ptr<CKestrinDoc> doc);
    std::unique_ptr<CKestrinDoc> MakeDocument();
    void OnDocumentWindowClosed();
    void RememberFile(const std::string &path);
    void ShowProblem(const std::string &text);

    AppState m_state;
    std::unique_ptr<Prompts> m_ownPrompts;
    std::unique_ptr<ShellServices> m_ownShell;
    std::unique_ptr<PrintSystem> m_ownPrinting;
    Prompts *m_prompts = nullptr;
    ShellServices *m_shell = nullptr;
    PrintSystem *m_printing = nullptr;
    std::string m_settingsPath;
    QString m_helpDirectory;
    CRecentFileList m_recentFiles;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CDriveCommands> m_drive;
    CMonitorCommands *m_monitor = nullptr; // owned by the main frame
    CHelpWindow *m_help = nullptr;         // likewise
    CHistoryWindow *m_history = nullptr;   // likewise
    CShareCommands *m_share = nullptr;     // likewise
    std::unique_ptr<CKestrinDoc> m_doc;
    CChildFrame *m_window = nullptr;
    std::unique_ptr<CPrintCommands> m_print;
};
