#include "app/ui/KestrinApp.h"
#include "ui/DialogFit.h"

#include "app/CommandIds.h"
#include "app/ui/ChildFrame.h"
#include "app/ui/CommLogWindow.h"
#include "app/ui/CommandParts.h"
#include "app/ui/CompareCommands.h"
#include "app/ui/DefParaCommand.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/HelpKey.h"
#include "app/ui/HistoryCommands.h"
#include "app/ui/LineCommands.h"
#include "app/ui/MainFrame.h"
#include "app/ui/MonitorCommands.h"
#include "app/ui/QtPrompts.h"
#include "app/ui/QtShellServices.h"
#include "app/ui/ShareCommands.h"
#include "app/ui/WindowExposure.h"
#include "comm/job/LinkSequence.h"
#include "document/KestrinDoc.h"
#include "document/SettingsFile.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "ui/LineJobs.h"
#include "view/ui/KestrinView.h"
#include "view/ui/PrintCommands.h"
#include "view/ui/PrintPreviewWindow.h"
#include "view/ui/PrintSystemQt.h"
#include "view/ui/TitleCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QPointer>

CKestrinApp::CKestrinApp(const AppSetup &setup)
    : m_prompts(setup.prompts)
    , m_shell(setup.shell)
    , m_printing(setup.printing)
    , m_settingsPath(setup.settingsPath.empty() ? SettingsFilePath() : setup.settingsPath)
    , m_helpDirectory(setup.helpDirectory)
    , m_recentFiles(setup.recentFileStore)
{
    if (!m_prompts) {
        m_ownPrompts = std::make_unique<QtPrompts>([this](PromptOwner owner) -> QWidget * {
            if (owner == PromptOwner::View && m_window)
                return m_window->View();
            return m_frame.get();
        });
        m_prompts = m_ownPrompts.get();
    }
    if (!m_shell) {
        m_ownShell = std::make_unique<QtShellServices>(m_state.Settings.LastFolder);
        m_shell = m_ownShell.get();
    }
    if (!m_printing) {
        m_ownPrinting = std::make_unique<CPrintSystemQt>();
        m_printing = m_ownPrinting.get();
    }
    QCoreApplication::instance()->installEventFilter(new CDialogFit(this));
    QCoreApplication::instance()->installEventFilter(
        new CHelpKey([this](QWidget *where) { ShowHelp(where); }, this));
}

CKestrinApp::~CKestrinApp()
{
    // The document window goes with the main window; it must not call back into a half
    // destroyed application.
    m_window = nullptr;
    m_print.reset();
    // The monitor windows go with the main window.
    m_monitor = nullptr;
    if (m_drive)
        m_drive->Link().CancelMonitors = nullptr;
    m_frame.reset();
}

bool CKestrinApp::Start(const QStringList &arguments)
{
    // Each part is made after those it is handed: the frame asks this object only through the
    // host and its close check, the line's commands show their dialogs and messages on the
    // frame, and the other commands are given both.
    m_frame = std::make_unique<CMainFrame>(
        m_state, *this, m_recentFiles, [this] { return CanCloseMainWindow(); },
        [this] { return m_drive && m_drive->Jobs().TransferBusy(); });
    m_drive = std::make_unique<CDriveCommands>(Parts(), *m_frame);
    InstallHandlers();
    m_frame->SetRecentFiles(m_recentFiles.Paths());

    // The whole command line names one file, so a name with blanks needs no quotes.
    const QString path = arguments.join(QLatin1Char(' '));
    if (!path.isEmpty() && !OpenDocumentFile(QDir::current().absoluteFilePath(path)))
        return false;

    m_frame->showMaximized();
    // The splash that follows serves no event while it is up, and the event loop has not run
    // yet: the main window is painted now, or it would stay blank behind the splash.
    WaitUntilExposed(m_frame.get());
    m_frame->repaint();
    m_shell->ShowSplash();
    const std::string unread = LoadSettings(m_state.Settings, m_settingsPath);
    if (!unread.empty())
        ShowProblem("设置文件不能读取, 使用默认设置!\n\n" + m_settingsPath + "\n" + unread);
    StateChanged();
    return true;
}

CommandParts CKestrinApp::Parts()
{
    return {m_state, *m_prompts, *m_shell, *this, [this] {
                StateChanged();
            }};
}

void CKestrinApp::InstallHandlers()
{
    using namespace CommandId;
    m_frame->SetHandler(FileNew, [this] { OnFileNew(); });
    m_frame->SetHandler(FileOpen, [this] { OnFileOpen(); });
    m_frame->SetHandler(FileClose, [this] { OnFileClose(); });
    m_frame->SetHandler(FileSave, [this] { OnFileSave(); });
    m_frame->SetHandler(FileSaveAs, [this] { OnFileSaveAs(); });
    for (int id = RecentFirst; id <= RecentLast; ++id)
        m_frame->SetHandler(id, [this, id] { OnOpenRecentFile(id - RecentFirst); });
    m_frame->SetHandler(Find, [this] {
        if (m_window && m_window->View())
            m_window->View()->OnFind();
    });
    m_frame->SetHandler(GoTo, [this] {
        if (m_window && m_window->View())
            m_window->View()->OnGoto();
    });
    m_frame->SetHandler(HelpTopics, [this] { OnHelp(); });
    m_frame->SetHandler(About, [this] { OnAbout(); });
    InstallDocumentHandlers();
    m_drive->Install();
    CCommLogWindow::Install(*m_frame, m_drive->Recorder(), *m_prompts, *m_shell);
    const CommandParts parts = Parts();
    InstallDefParaCommand(parts, *m_frame, *m_drive);
    InstallCompareCommands(parts, *m_frame, *m_drive);
    m_monitor = &InstallMonitorCommands(parts, *m_frame, *m_drive);
    InstallLineCommands(parts, *m_frame, *m_drive);
    m_history = InstallHistoryCommands(parts, *m_frame, *m_drive, {});
    m_share = &InstallShareCommands(parts, *m_frame, *m_drive);
    // The link goes down on the line's thread; the windows close on theirs.
    m_drive->Link().CancelMonitors = [this] {
        m_drive->Jobs().CallGui([this] { m_monitor->CloseMonitors(); });
    };
}

// Printing and the titles work on the open document; without one their commands are not in
// the menu at all.
void CKestrinApp::InstallDocumentHandlers()
{
    using namespace CommandId;
    m_frame->SetHandler(FilePrint, [this] {
        if (m_print)
            m_print->OnFilePrint();
        StateChanged();
    });
    m_frame->SetHandler(FilePrintPreview, [this] {
        if (m_print)
            m_print->OnFilePrintPreview();
        StateChanged();
    });
    m_frame->SetHandler(PrintTitle, [this] {
        if (m_doc)
            RunPrintTitleCommand(*m_doc, m_state, *m_prompts, *m_shell, m_frame.get());
        StateChanged();
    });
    m_frame->SetHandler(StationTitles, [this] {
        if (m_doc)
            RunStationTitleCommand(*m_doc, m_state, *m_shell, m_frame.get(),
                                   m_doc->RefreshMonitorCaption);
        StateChanged();
    });
}

void CKestrinApp::AttachPrinting()
{
    CKestrinView *view = m_window->View();
    m_print = std::make_unique<CPrintCommands>(*m_doc, m_state, *m_prompts, *m_shell, *m_printing,
                                               view);
    // The print commands outlive the view by a moment when the window closes.
    connect(m_print.get(), &CPrintCommands::PreviewingChanged, this,
            [this, view = QPointer<CKestrinView>(view)](bool on) {
                if (view)
                    view->Previewing = on;
                if (m_frame)
                    m_frame->SetPreviewing(on);
                StateChanged();
            });
    m_drive->AttachView(*view);
}

void CKestrinApp::StateChanged()
{
    if (!m_frame)
        return;
    m_frame->UpdateCommandUI();
    // A link made or lost changes what the history filters by and whether it can undo.
    if (m_history)
        m_history->LineChanged();
}

std::unique_ptr<CKestrinDoc> CKestrinApp::MakeDocument()
{
    auto doc = std::make_unique<CKestrinDoc>(m_state);
    // The single monitor's caption shows its drive's station title.
    doc->RefreshMonitorCaption = [this] {
        RefreshMonitorTitles();
    };
    doc->AddToRecentFileList = [this](const std::string &path) {
        RememberFile(path);
    };
    return doc;
}

void CKestrinApp::RefreshMonitorTitles()
{
    if (m_monitor)
        m_monitor->RefreshTitles();
}

CKestrinDoc &CKestrinApp::Adopt(std::unique_ptr<CKestrinDoc> doc)
{
    m_doc = std::move(doc);
    // The document's own refresh ran while it was being read, before it was the open one.
    RefreshMonitorTitles();
    if (m_frame) {
        m_window = new CChildFrame(*m_doc, m_state, *m_prompts,
                                   [this] { return !m_doc || PromptSave(*m_doc); });
        connect(m_window, &CChildFrame::Closed, this, [this] { OnDocumentWindowClosed(); });
        m_frame->MdiArea()->addSubWindow(m_window);
        m_window->ShowDocument(*m_doc);
        m_window->ShowMaximizedFirst();
        AttachPrinting();
    }
    StateChanged();
    return *m_doc;
}

CKestrinDoc &CKestrinApp::NewDocument()
{
    std::unique_ptr<CKestrinDoc> doc = MakeDocument();
    doc->OnNewDocument();
    return Adopt(std::move(doc));
}

bool CKestrinApp::OpenDocumentFile(const QString &path)
{
    std::unique_ptr<CKestrinDoc> doc = MakeDocument();
    const FileMessage message = doc->OnOpenDocument(path.toStdString());
    if (!message.Ok()) {
        m_prompts->ShowMessageBox(PromptOwner::MainWindow, message.MessageText(),
                                  message.CaptionText(), PromptIcon::Error, PromptButtons::Ok);
        return false;
    }
    RememberFile(doc->GetPathName());
    Adopt(std::move(doc));
    return true;
}

void CKestrinApp::CloseDocumentWindow()
{
    if (m_window)
        m_window->CloseWithoutPrompt();
    // Whatever the window system did with the close, the document is gone now.
    if (m_doc)
        OnDocumentWindowClosed();
}

void CKestrinApp::OnDocumentWindowClosed()
{
    m_window = nullptr;
    m_print.reset();
    m_doc.reset();
    RefreshMonitorTitles();
    StateChanged();
}

void CKestrinApp::RememberFile(const std::string &path)
{
    m_recentFiles.Add(QString::fromStdString(path));
    if (m_frame)
        m_frame->SetRecentFiles(m_recentFiles.Paths());
    StateChanged();
}

void CKestrinApp::ShowProblem(const std::string &text)
{
    m_prompts->ShowMessageBox(PromptOwner::MainWindow, text, Text(TextId::AppName),
                              PromptIcon::Warning, PromptButtons::Ok);
}

bool CKestrinApp::CanCloseMainWindow()
{
    if (m_drive->Jobs().TransferBusy())
        return false;
    if (m_drive->Jobs().AnsweringLine()) {
        // A box of a job's is up, and the job waits for its answer: the job is cancelled, and
        // the window closes (asking to save as always) once it has ended.
        m_drive->Jobs().CancelAllThen([frame = QPointer<CMainFrame>(m_frame.get())] {
            if (frame)
                frame->close();
        });
        return false;
    }
    if (m_doc && !PromptSave(*m_doc))
        return false;
    std::string error;
    if (!SaveSettings(m_state.Settings, m_settingsPath, &error)) {
        ShowProblem("设置文件不能写入!\n\n" + m_settingsPath + "\n" + error);
        return false;
    }
    CloseDocumentWindow();
    // The clients go before the line they were served.
    if (m_share)
        m_share->Stop();
    m_drive->Shutdown();
    return true;
}
