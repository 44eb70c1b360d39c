#include "app/ui/DefParaCommand.h"

#include "app/CommandIds.h"
#include "app/ui/ChildFrame.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/KestrinApp.h"
#include "app/ui/MainFrame.h"
#include "comm/job/OnlineEdit.h"
#include "document/KestrinDoc.h"
#include "document/OperationScope.h"
#include "ui/LineJobs.h"
#include "ui/ShellServices.h"
#include "view/ui/DefParaDialog.h"
#include "view/ui/KestrinView.h"

#include <QPointer>

namespace {

bool IsActiveView(const CKestrinApp &app, const CKestrinView *view)
{
    return view && app.DocumentWindow() && app.DocumentWindow()->View() == view;
}

void OnCustomValueCommitted(CKestrinApp &app, CKestrinView &view, int id, int station,
                            const EditedGrid &dialogGrid)
{
    // The dialog's grid is passed even when the dialog has closed in the meantime: its cells
    // are out of reach then, but a write the drive refuses still takes the value back out of
    // the document, whose view never showed it.
    CDriveCommands &drive = app.Drive();
    drive.EditSetting(view, id,
                      [id, station, viewGrid = drive.PostedGrid(view.EditedGridOf()),
                       dialog = drive.PostedGrid(dialogGrid)](COnlineEdit &edit, CKestrinDoc &doc) {
                          edit.OnCustomValueCommitted(doc, id, station, viewGrid, &dialog);
                      });
}

void RunDefParaCommand(CKestrinApp &app)
{
    CChildFrame *window = app.DocumentWindow();
    CKestrinView *view = window ? window->View() : nullptr;
    // A compare document is a result to read, not a parameter set; its rows are not the
    // parameter rows an edit would update.
    if (!view || view->Document().CompareMode != 0)
        return;
    AppState &state = app.State();
    const OperationScope operation(state);
    CDefParaDialog dialog(view->Document(), state, app.UserPrompts(), app.Shell(), app.MainFrame());
    // Posted, as the view's own commits are, so the write runs after the editor has closed;
    // it reaches the view only while that is still the view of the open document.
    QObject::connect(
        &dialog, &CDefParaDialog::ValueCommitted, &dialog,
        [&app, target = QPointer<CKestrinView>(view)](int id, int station, const EditedGrid &grid) {
            if (!target)
                return;
            QMetaObject::invokeMethod(
                target.data(),
                [&app, target, id, station, grid] {
                    if (IsActiveView(app, target.data()))
                        OnCustomValueCommitted(app, *target, id, station, grid);
                },
                Qt::QueuedConnection);
        });
    app.Shell().RunDialog(dialog);
    // The writes the dialog started end inside the command, while it holds OperationActive.
    app.Drive().Jobs().WaitIdle();
    state.Settings.DefiniteParamList = dialog.List;
}

} // namespace

void InstallDefParaCommand(CKestrinApp &app)
{
    app.MainFrame()->SetHandler(CommandId::CustomParams, [&app] {
        RunDefParaCommand(app);
        app.StateChanged();
    });
}
