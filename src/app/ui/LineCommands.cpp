/*
 * Connects the line window to the documents and to the menu. The window is built once, on the
 * drive commands' jobs and protocol, and the menu command only brings it up. It reaches back
 * through hooks: one reads the open document's station titles, another turns a station's verify
 * outcome into a compare document. For that the outcome is written into the shared seed first,
 * then the document is created from it, and the row notes go to its view last.
 */
#include "app/ui/LineCommands.h"

#include "app/CommandIds.h"
#include "app/ui/ChildFrame.h"
#include "app/ui/CommandParts.h"
#include "app/ui/DocumentHost.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/MainFrame.h"
#include "comm/prompt/Prompts.h"
#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "line/LineManifest.h"
#include "line/ui/LineWindow.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "view/ui/KestrinView.h"

#include <cstdio>
#include <map>
#include <utility>

namespace {

// The compare of two columns (mode 2): the drive's values beside its file's, the rows that
// differ marked, titled with the station and the file.
void OpenDriveWithFile(DocumentHost &documents, AppState &state, const StationOutcome &station)
{
    // If the user keeps the open document, the seed is left as it was.
    if (!documents.CloseOpenDocument())
        return;
    DocumentSeed &seed = state.Seed;
    char number[16];
    // Three digits with leading zeros: station 7 gives "_007".
    std::snprintf(number, sizeof number, "_%03d", station.station);
    const std::string stationTitle = Text(TextId::Station) + number;
    const std::string file = StationFileName(station.station);
    seed.CompareMode = 2;
    seed.ColumnShown = {1, 1, 0};
    seed.ColumnTitle = {stationTitle, file, ""};
    seed.Differs = {};
    // The outcome lists the file's values only where they differ, so both columns start as the
    // drive's. With 50 in the drive and 60 in the file, the loop marks the row and puts 60 in the
    // second column; an unlisted row shows the same value twice.
    seed.Columns[0] = station.driveValues;
    seed.Columns[1] = station.driveValues;
    seed.Columns[2] = {};
    for (const ParamDifference &d : station.differences) {
        seed.Differs[IndexOfId(d.id)] = 1;
        seed.Columns[1][IndexOfId(d.id)] = d.folderValue;
    }
    CKestrinDoc &doc = documents.NewDocument();
    doc.SetTitle(stationTitle + " - " + file);
    CChildFrame *window = documents.DocumentWindow();
    if (!window)
        return;
    window->setWindowTitle(QString::fromStdString(doc.GetTitle()));
    // The verify named the last write of each differing parameter; its row says so too.
    std::map<int, std::string> notes;
    for (const ParamDifference &d : station.differences)
        notes[IndexOfId(d.id)] = d.note;
    if (window->View())
        window->View()->SetRowNotes(std::move(notes));
}

} // namespace

CLineWindow *InstallLineCommands(const CommandParts &parts, CMainFrame &frame,
                                 CDriveCommands &drive)
{
    LineWindowHooks hooks;
    // The captures refer to the document host and the state themselves, not to the parts
    // structure, which need not outlive this call.
    hooks.OpenCompare = [&documents = parts.documents,
                         &state = parts.state](const StationOutcome &station, const std::string &) {
        OpenDriveWithFile(documents, state, station);
    };
    hooks.StateChanged = parts.stateChanged;
    hooks.StationTitles = [&documents = parts.documents] {
        std::map<int, std::string> titles;
        // A compare document gives no titles, nor does having no document open.
        if (const CKestrinDoc *doc = documents.Document(); doc && doc->CompareMode == 0) {
            for (int station = 1; station <= kStationTitleCount; ++station) {
                // Stations count from 1 and the array from 0, so station 1 reads element 0.
                // Stations without a title are left out of the map.
                if (!doc->StationTitles[station - 1].empty())
                    titles[station] = doc->StationTitles[station - 1];
            }
        }
        return titles;
    };
    auto *window = new CLineWindow(drive.Jobs(), drive.Protocol(), parts.state, parts.prompts,
                                   parts.shell, hooks, &frame);
    frame.SetHandler(CommandId::LineWork, [&state = parts.state, &prompts = parts.prompts, window] {
        // Tested on each call, since the connection can come and go while the window exists.
        if (!state.Connected) {
            prompts.ShowFixedDialog(PromptOwner::MainWindow, FixedDialogId::NotConnected);
            return;
        }
        window->show();
        window->raise();
        window->activateWindow();
    });
    return window;
}
