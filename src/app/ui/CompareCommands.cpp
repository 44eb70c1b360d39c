/*
 * Runs the three compares and hooks them to the main window. The dialog's choice and the values
 * read or loaded go into the seed of the application state, and NewDocument builds the document
 * from it, so the seed has to be complete before that call. The drive compare also fetches values
 * over the line of CDriveCommands and, once the document has a window, puts journal notes on its
 * differing rows.
 */
#include "app/ui/CompareCommands.h"

#include "app/CommandIds.h"
#include "app/ui/ChildFrame.h"
#include "app/ui/DocumentHost.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/MainFrame.h"
#include "comm/job/DriveReader.h"
#include "comm/protocol/DriveProtocol.h"
#include "compare/CompareSeed.h"
#include "compare/ui/FileWithDefDialog.h"
#include "compare/ui/FileWithFileDialog.h"
#include "compare/ui/SelStationDialog.h"
#include "document/KestrinDoc.h"
#include "document/OperationScope.h"
#include "journal/ChangeNotes.h"
#include "journal/JournalPlace.h"
#include "params/ParamCatalogue.h"
#include "ui/LineJobs.h"
#include "ui/ShellServices.h"
#include "view/ui/KestrinView.h"

#include <map>
#include <memory>
#include <utility>

CCompareCommands::CCompareCommands(const CommandParts &parts, CMainFrame &frame,
                                   CDriveCommands &drive)
    : m_parts(parts)
    , m_frame(frame)
    , m_drive(drive)
    , m_shell(parts.shell)
{}

void CCompareCommands::OnCompareDriveWithDef()
{
    AppState &state = m_parts.state;
    // Held until the handler returns, early exits included, which keeps the idle link check of
    // CDriveCommands off the line meanwhile.
    OperationScope operation(state);
    CSelStationDialog dialog({state.CurrentStation, state.Settings.Freq50HzFlag}, &m_frame);
    // The order matters: a cancelled dialog ends the test early, so the open document is neither
    // asked about nor closed.
    if (m_shell.RunDialog(dialog) != QDialog::Accepted || !m_parts.documents.CloseOpenDocument())
        return;
    const DriveCompareChoice choice = dialog.Choice();
    bool read = false;
    int model = 0;
    int version = 0;
    // The values come back with the read, into the window's seed.
    ValueArray values{};
    std::string port; // as the writes name it in the journal
    // The job fills these locals by reference, so the call must not return before the job has
    // ended.
    m_drive.Jobs().RunCommand([&] {
        port = m_drive.Protocol().PortName();
        CDriveReader reader(m_drive.Protocol(), m_drive.LinePrompts(), m_drive.LineState());
        read = reader.ReadDriveParameters(choice.Station, true, true, values);
        model = reader.LastReadModel();
        version = reader.LastReadVersion();
    });
    // The former document is closed by now; a failed read ends the command without making a new
    // one.
    if (!read)
        return;
    SeedDriveWithDefaults(state, choice, model, version, values);
    const CKestrinDoc &doc = m_parts.documents.NewDocument();
    ShowChanges(doc, port, choice.Station);
}

void CCompareCommands::ShowChanges(const CKestrinDoc &doc, const std::string &port, int station)
{
    const CChildFrame *window = m_parts.documents.DocumentWindow();
    if (!window || !window->View())
        return;
    ChangeNotes notes(JournalPath());
    std::map<int, std::string> rowNotes;
    // One number indexes RowFlags, names the parameter through IdOfIndex and keys the note, so
    // flags, catalogue and view must agree on the row order. Rows with a zero flag get no entry.
    for (int row = 0; row < kParamRows; ++row) {
        if (doc.RowFlags[row])
            rowNotes[row] = notes.Note(port, station, CodeText(IdOfIndex(row)));
    }
    window->View()->SetRowNotes(std::move(rowNotes));
}

void CCompareCommands::OnCompareFileWithFile()
{
    AppState &state = m_parts.state;
    OperationScope operation(state);
    CFileWithFileDialog dialog(m_shell, m_parts.prompts, &m_frame);
    if (m_shell.RunDialog(dialog) != QDialog::Accepted || !m_parts.documents.CloseOpenDocument())
        return;
    SeedFileWithFile(state.Seed, dialog.Slots()[0], dialog.Slots()[1], dialog.Differs());
    m_parts.documents.NewDocument();
}

void CCompareCommands::OnCompareFilesWithDef()
{
    AppState &state = m_parts.state;
    OperationScope operation(state);
    CFileWithDefDialog dialog({state.CurrentModel, state.Settings.Freq50HzFlag}, m_shell,
                              m_parts.prompts, &m_frame);
    if (m_shell.RunDialog(dialog) != QDialog::Accepted || !m_parts.documents.CloseOpenDocument())
        return;
    SeedFilesWithDefaults(state, dialog.Choice(), dialog.Slots());
    m_parts.documents.NewDocument();
}

void InstallCompareCommands(const CommandParts &parts, CMainFrame &frame, CDriveCommands &drive)
{
    // The handlers share one object, which lives as long as the last of them.
    auto commands = std::make_shared<CCompareCommands>(parts, frame, drive);
    // Each handler holds its own copy of the shared pointer, but the object keeps plain references
    // to the frame and the drive commands, so both must outlive any call of a handler.
    frame.SetHandler(CommandId::CompareDrive, [commands] { commands->OnCompareDriveWithDef(); });
    frame.SetHandler(CommandId::CompareFiles, [commands] { commands->OnCompareFileWithFile(); });
    frame.SetHandler(CommandId::CompareMulti, [commands] { commands->OnCompareFilesWithDef(); });
}
