#include "app/ui/HistoryCommands.h"

#include "app/CommandIds.h"
#include "app/ui/CommandParts.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/MainFrame.h"
#include "comm/job/LinkChoice.h"
#include "comm/job/UndoWrite.h"
#include "comm/prompt/Prompts.h"
#include "document/AppState.h"
#include "journal/Journal.h"
#include "journal/JournalPlace.h"
#include "ui/LineJobs.h"

#include <QPointer>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

// The user's journal as it is now; none yet (no program has written) is no rows, and reading
// makes no file.
std::vector<JournalRow> QueryJournal(const JournalFilter &filter)
{
    std::vector<JournalRow> rows;
    const std::string path = JournalPath();
    std::error_code missing;
    if (!std::filesystem::exists(path, missing))
        return rows;
    CJournal journal;
    if (!journal.Open(path) || !journal.Query(filter, rows))
        throw std::runtime_error(journal.Error());
    return rows;
}

} // namespace

CHistoryWindow *InstallHistoryCommands(const CommandParts &parts, CMainFrame &frame,
                                       CDriveCommands &drive, HistoryWindowHooks hooks)
{
    if (!hooks.query)
        hooks.query = QueryJournal;
    // Filled once the window exists: the undo refreshes it when it is done.
    auto windowOf = std::make_shared<QPointer<CHistoryWindow>>();
    if (!hooks.undo) {
        hooks.undo
            = [&drive, &prompts = parts.prompts, windowOf](const std::vector<JournalRow> &rows) {
                  auto messages = std::make_shared<std::string>();
                  drive.Jobs().Submit(
                      [&drive, rows, messages] {
                          for (const JournalRow &row : rows) {
                              const UndoOutcome outcome
                                  = UndoWrite(drive.Protocol(),
                                              drive.LineState().Settings.BlockReads, row, false);
                              *messages += outcome.message + "\n";
                          }
                      },
                      [&prompts, messages, windowOf] {
                          if (*windowOf)
                              (*windowOf)->Refresh();
                          prompts.ShowMessageBox(PromptOwner::MainWindow, *messages, "修改记录",
                                                 PromptIcon::Information, PromptButtons::Ok);
                      });
              };
    }
    if (!hooks.linePort) {
        // The name the connect command opened the line by, which its writes go on record with.
        hooks.linePort = [&state = parts.state] {
            return state.Connected ? LinkPortName(state.Settings) : std::string();
        };
    }
    auto *window = new CHistoryWindow(std::move(hooks), &frame);
    *windowOf = window;
    // Whatever the line did may have written (a write, an online edit, an undo): once it is
    // idle again, an open window shows the journal as it now is.
    QObject::connect(&drive.Jobs(), &CLineJobs::BusyChanged, window,
                     [&jobs = drive.Jobs(), window] {
                         if (!jobs.Busy() && window->isVisible())
                             window->Refresh();
                     });
    // The journal is a file: it is read whether a drive is linked or not.
    frame.SetHandler(CommandId::History, [window] {
        window->show();
        window->raise();
        window->activateWindow();
    });
    return window;
}
