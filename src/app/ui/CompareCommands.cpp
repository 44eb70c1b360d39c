#include "app/ui/CompareCommands.h"

#include "app/CommandIds.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/KestrinApp.h"
#include "app/ui/MainFrame.h"
#include "comm/job/DriveReader.h"
#include "compare/CompareSeed.h"
#include "compare/ui/FileWithDefDialog.h"
#include "compare/ui/FileWithFileDialog.h"
#include "compare/ui/SelStationDialog.h"
#include "document/OperationScope.h"
#include "ui/LineJobs.h"
#include "ui/ShellServices.h"

#include <memory>

CCompareCommands::CCompareCommands(CKestrinApp &app)
    : m_app(app)
    , m_shell(app.Shell())
{}

void CCompareCommands::OnCompareDriveWithDef()
{
    AppState &state = m_app.State();
    OperationScope operation(state);
    CSelStationDialog dialog({state.CurrentStation, state.Settings.Freq50HzFlag},
                             m_app.MainFrame());
    if (m_shell.RunDialog(dialog) != QDialog::Accepted || !m_app.CloseOpenDocument())
        return;
    const DriveCompareChoice choice = dialog.Choice();
    CDriveCommands &drive = m_app.Drive();
    bool read = false;
    int model = 0;
    int version = 0;
    // The values come back with the read, into the window's seed.
    ValueArray values{};
    drive.Jobs().RunCommand([&] {
        CDriveReader reader(drive.Protocol(), drive.LinePrompts(), drive.LineState());
        read = reader.ReadDriveParameters(choice.Station, true, true, values);
        model = reader.LastReadModel();
        version = reader.LastReadVersion();
    });
    if (!read)
        return;
    SeedDriveWithDefaults(state, choice, model, version, values);
    m_app.NewDocument();
}

void CCompareCommands::OnCompareFileWithFile()
{
    AppState &state = m_app.State();
    OperationScope operation(state);
    CFileWithFileDialog dialog(m_shell, m_app.UserPrompts(), m_app.MainFrame());
    if (m_shell.RunDialog(dialog) != QDialog::Accepted || !m_app.CloseOpenDocument())
        return;
    SeedFileWithFile(state.Seed, dialog.Slots()[0], dialog.Slots()[1], dialog.Differs());
    m_app.NewDocument();
}

void CCompareCommands::OnCompareFilesWithDef()
{
    AppState &state = m_app.State();
    OperationScope operation(state);
    CFileWithDefDialog dialog({state.CurrentModel, state.Settings.Freq50HzFlag}, m_shell,
                              m_app.UserPrompts(), m_app.MainFrame());
    if (m_shell.RunDialog(dialog) != QDialog::Accepted || !m_app.CloseOpenDocument())
        return;
    SeedFilesWithDefaults(state, dialog.Choice(), dialog.Slots());
    m_app.NewDocument();
}

void InstallCompareCommands(CKestrinApp &app)
{
    // The handlers share one object, which lives as long as the last of them.
    auto commands = std::make_shared<CCompareCommands>(app);
    CMainFrame &frame = *app.MainFrame();
    frame.SetHandler(CommandId::CompareDrive, [commands] { commands->OnCompareDriveWithDef(); });
    frame.SetHandler(CommandId::CompareFiles, [commands] { commands->OnCompareFileWithFile(); });
    frame.SetHandler(CommandId::CompareMulti, [commands] { commands->OnCompareFilesWithDef(); });
}
