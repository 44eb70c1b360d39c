#include "app/ui/DefParaCommand.h"

#include "app/CommandIds.h"
#include "app/ui/ChildFrame.h"
#include "app/ui/CommandParts.h"
#include "app/ui/DocumentHost.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/MainFrame.h"
#include "comm/job/OnlineEdit.h"
#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "document/OperationScope.h"
#include "ui/LineJobs.h"
#include "ui/ShellServices.h"
#include "view/ui/DefParaDialog.h"
#include "view/ui/KestrinView.h"

#include <QPointer>

namespace {

bool IsActiveView(const DocumentHost &documents, const CKestrinView *view)
{
    return view && documents.DocumentWindow() && documents.DocumentWindow()->View() == view;
}

void OnCustomValueCommitted(CDriveCommands &drive, CKestrinView &view, int id, int station,
                            const EditedGrid &dialogGrid)
{
    // The dialog's grid is passed even when the dialog has closed in the meantime: its cells
    // are out of reach then, but a write the drive refuses still takes the value back out of
    // the document, whose view never showed it.
    drive.EditSetting(view, id,
                      [id, station, viewGrid = drive.PostedGrid(view.EditedGridOf()),
                       dialog = drive.PostedGrid(dialogGrid)](COnlineEdit &edit, CKestrinDoc &doc) {
                          edit.OnCustomValueCommitted(doc, id, station, viewGrid, &dialog);
                      });
}

void RunDefParaCommand(const CommandParts &parts, CMainFrame &frame, CDriveCommands &drive)
{
    CChildFrame *window = parts.documents.DocumentWindow();
    CKestrinView *view = window ? window->View() : nullptr;
    // A compare document is a result to read, not a parameter set; its rows are not the
    // parameter rows an edit would update.
    if (!view || view->Document().CompareMode != 0)
        return;
    AppState &state = parts.state;
    const OperationScope operation(state);
    CDefParaDialog dialog(view->Document(), state, parts.prompts, parts.shell, &frame);
    // Posted, as the view's own commits are, so the write runs after the editor has closed;
    // it reaches the view only while that is still the view of the open document.
    DocumentHost &documents = parts.documents;
    const QPointer<CKestrinView> target(view);
    QObject::connect(&dialog, &CDefParaDialog::ValueCommitted, &dialog,
                     [&documents, &drive, target](int id, int station, const EditedGrid &grid) {
                         if (!target)
                             return;
                         QMetaObject::invokeMethod(
                             target.data(),
                             [&documents, &drive, target, id, station, grid] {
                                 if (IsActiveView(documents, target.data()))
                                     OnCustomValueCommitted(drive, *target, id, station, grid);
                             },
                             Qt::QueuedConnection);
                     });
    parts.shell.RunDialog(dialog);
    // The writes the dialog started end inside the command, while it holds OperationActive.
    drive.Jobs().WaitIdle();
    state.Settings.DefiniteParamList = dialog.List;
}

} // namespace

void InstallDefParaCommand(const CommandParts &parts, CMainFrame &frame, CDriveCommands &drive)
{
    frame.SetHandler(CommandId::CustomParams, [parts, &frame, &drive] {
        RunDefParaCommand(parts, frame, drive);
        parts.stateChanged();
    });
}
