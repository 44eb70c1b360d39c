#pragma once

#include "app/ui/CommandParts.h"
#include "document/AppState.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDriveProtocol;
class CKestrinDoc;
class CKestrinView;
class CLineJobs;
class CLinkSequence;
class CMainFrame;
class COnlineEdit;
class Prompts;
class QTimer;
class QueuedPrompts;
class QueuedRecorder;
struct EditedGrid;

// The commands that talk to the drives: connect, read and write, and the online edit of the
// view's grid. Owns the program's line: its owner thread (CLineJobs), the drive protocol and
// the link, and the line's copy of the application state that the jobs work on. The window's
// copy is the application's; the two meet as CLineJobs describes.
class CDriveCommands
{
public:
    // The line starts with a copy of the window's state; its dialogs and messages go to `frame`.
    CDriveCommands(const CommandParts &parts, CMainFrame &frame);
    ~CDriveCommands();

    CLineJobs &Jobs() { return *m_jobs; }
    // For jobs on the line's thread only.
    CDriveProtocol &Protocol() { return *m_protocol; }
    CLinkSequence &Link() { return *m_link; }
    AppState &LineState() { return m_lineState; }
    // Another pair of copies that meets with the application state's (the monitor's table):
    // its `toLine` and `toWindow` run after the state's, while the line is parked.
    void AddHandover(std::function<void()> toLine, std::function<void()> toWindow);
    // What a sequence on the line's thread tells or asks the user.
    Prompts &LinePrompts();
    // Where the line's traffic is shown (the communication log sets its log there).
    QueuedRecorder &Recorder() { return *m_recorder; }

    // The commands' handlers, and the watch over an idle link.
    void Install();
    // Each committed setting of the view's grid goes through the online edit.
    void AttachView(CKestrinView &view);
    // A setting committed in a grid of `view`'s document goes on through `edit`. Online, as a
    // job on the line: the commit returns at once, the job edits a copy of the document, the
    // grids and the status bar hear of it on the window's thread, and the document takes the
    // edited value back when the job ended; the view's grid takes no edit meanwhile. Offline
    // the edit never reaches the line and is carried out at once.
    using SettingEdit = std::function<void(COnlineEdit &edit, CKestrinDoc &doc)>;
    void EditSetting(CKestrinView &view, int id, const SettingEdit &edit);
    // `grid` as the line's thread may use it: its calls reach the grid on the window's thread.
    EditedGrid PostedGrid(const EditedGrid &grid);
    // At exit: what runs on the line is cancelled, and the port is closed while the link is up.
    void Shutdown();

    void OnConnect();
    // The link to `portName` without the dialog, as a command on the line (CLinkSequence's
    // Connect): true when it is up.
    bool ConnectTo(const std::string &portName, const std::vector<int> &stations);
    void OnRead();
    void OnWrite();

    // Every this often an idle link is looked at: a network link whose server went away
    // shows as lost within a few seconds, not at the next command.
    static constexpr int kIdleCheckMs = 1000;

private:
    bool CloseDocumentForRead();
    // The online edit on the program's port, on the line's thread; every setting the drive
    // takes is named in the status bar.
    COnlineEdit OnlineEdit();
    void CheckIdleLink();
    // The view's grid takes no edit while a job is to change its document; holds are counted,
    // the last release gives it back (a view gone meanwhile is not touched).
    void HoldGrid(CKestrinView &view);
    void ReleaseGrid(CKestrinView *view);
    // Runs `call` on the window's thread from a job (in place from the window's thread).
    void OnWindow(const std::function<void()> &call);

    CommandParts m_parts;
    CMainFrame &m_frame;
    AppState m_lineState;
    AppState m_synced; // what both copies held when they last met
    std::vector<std::function<void()>> m_moreToLine;
    std::vector<std::function<void()>> m_moreToWindow;
    std::unique_ptr<CLineJobs> m_jobs;
    std::unique_ptr<QueuedPrompts> m_prompts;
    std::unique_ptr<QueuedRecorder> m_recorder;
    std::unique_ptr<CDriveProtocol> m_protocol;
    std::unique_ptr<CLinkSequence> m_link;
    QTimer *m_idleCheck = nullptr; // owned by the main frame
    int m_gridHolds = 0;           // online edits and reads holding the grid, not ended
};
