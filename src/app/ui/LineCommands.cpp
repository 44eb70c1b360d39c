#include "app/ui/LineCommands.h"

#include "app/CommandIds.h"
#include "app/ui/ChildFrame.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/KestrinApp.h"
#include "app/ui/MainFrame.h"
#include "comm/prompt/Prompts.h"
#include "document/KestrinDoc.h"
#include "line/LineManifest.h"
#include "line/ui/LineWindow.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <cstdio>

namespace {

// The compare of two columns (mode 2): the drive's values beside its file's, the rows that
// differ marked, titled with the station and the file.
void OpenDriveWithFile(CKestrinApp &app, const StationOutcome &station)
{
    if (!app.CloseOpenDocument())
        return;
    DocumentSeed &seed = app.State().Seed;
    char number[16];
    std::snprintf(number, sizeof number, "_%03d", station.station);
    const std::string stationTitle = Text(TextId::Station) + number;
    const std::string file = StationFileName(station.station);
    seed.CompareMode = 2;
    seed.ColumnShown = {1, 1, 0};
    seed.ColumnTitle = {stationTitle, file, ""};
    seed.Differs = {};
    seed.Columns[0] = station.driveValues;
    seed.Columns[1] = station.driveValues;
    seed.Columns[2] = {};
    for (const ParamDifference &d : station.differences) {
        seed.Differs[IndexOfId(d.id)] = 1;
        seed.Columns[1][IndexOfId(d.id)] = d.folderValue;
    }
    CKestrinDoc &doc = app.NewDocument();
    doc.SetTitle(stationTitle + " - " + file);
    if (app.DocumentWindow())
        app.DocumentWindow()->setWindowTitle(QString::fromStdString(doc.GetTitle()));
}

} // namespace

CLineWindow *InstallLineCommands(CKestrinApp &app, ShellServices &shell)
{
    CMainFrame &frame = *app.MainFrame();
    LineWindowHooks hooks;
    hooks.OpenCompare = [&app](const StationOutcome &station, const std::string &) {
        OpenDriveWithFile(app, station);
    };
    hooks.StateChanged = [&app] {
        app.StateChanged();
    };
    hooks.StationTitles = [&app] {
        std::map<int, std::string> titles;
        if (const CKestrinDoc *doc = app.Document(); doc && doc->CompareMode == 0) {
            for (int station = 1; station <= kStationTitleCount; ++station) {
                if (!doc->StationTitles[station - 1].empty())
                    titles[station] = doc->StationTitles[station - 1];
            }
        }
        return titles;
    };
    auto *window = new CLineWindow(app.Drive().Jobs(), app.Drive().Protocol(), app.State(),
                                   app.UserPrompts(), shell, hooks, &frame);
    frame.SetHandler(CommandId::LineWork, [&app, window] {
        if (!app.State().Connected) {
            app.UserPrompts().ShowFixedDialog(PromptOwner::MainWindow, FixedDialogId::NotConnected);
            return;
        }
        window->show();
        window->raise();
        window->activateWindow();
    });
    return window;
}
