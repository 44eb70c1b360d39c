#include "app/ui/DriveCommands.h"

#include "app/CommandIds.h"
#include "app/StatusPanes.h"
#include "app/ui/ChildFrame.h"
#include "app/ui/KestrinApp.h"
#include "app/ui/MainFrame.h"
#include "comm/job/IdleLinkCheck.h"
#include "comm/job/LinkSequence.h"
#include "comm/job/OnlineEdit.h"
#include "comm/job/ReadSequence.h"
#include "comm/job/WriteSequence.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/ui/LinkDialog.h"
#include "comm/ui/ReadParaDialog.h"
#include "comm/ui/WriteParaDialog.h"
#include "document/KestrinDoc.h"
#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"
#include "ui/ShellServices.h"
#include "view/ui/KestrinView.h"

#include <QDialog>
#include <QTimer>

CDriveCommands::CDriveCommands(CKestrinApp &app)
    : m_app(app)
    , m_protocol(std::make_unique<CDriveProtocol>(app.UserPrompts(), app.State()))
    , m_link(std::make_unique<CLinkSequence>(*m_protocol, app.UserPrompts(), app.State()))
{}

CDriveCommands::~CDriveCommands() = default;

void CDriveCommands::Install(CMainFrame &frame)
{
    frame.SetHandler(CommandId::Connect, [this] { OnConnect(); });
    frame.SetHandler(CommandId::Read, [this] { OnRead(); });
    frame.SetHandler(CommandId::Write, [this] { OnWrite(); });
    m_idleCheck = new QTimer(&frame);
    QObject::connect(m_idleCheck, &QTimer::timeout, &frame, [this] { CheckIdleLink(); });
    m_idleCheck->start(kIdleCheckMs);
}

void CDriveCommands::CheckIdleLink()
{
    const AppState &state = m_app.State();
    // A command or a dialog of one holds the port; it hears of a lost link from its requests.
    if (!state.Connected || state.OperationActive || state.TransferBusy)
        return;
    const std::string device = m_protocol->DevicePath();
    ::CheckIdleLink(*m_protocol, m_app.UserPrompts(), [this, &device] {
        m_app.MainFrame()->ShowMessage(QString::fromStdString("连接已中断: " + device));
        m_app.StateChanged();
    });
}

void CDriveCommands::AttachView(CKestrinView &view)
{
    QObject::connect(&view, &CKestrinView::ValueCommitted, &view,
                     [this, &view](int id, const EditedGrid &grid) {
                         OnlineEdit().OnGridValueCommitted(view.Document(), id, grid);
                         m_app.StateChanged();
                     });
}

COnlineEdit CDriveCommands::OnlineEdit()
{
    COnlineEdit edit(*m_protocol, m_app.UserPrompts(), m_app.State());
    edit.Written = [this](int station, int id, int value) {
        m_app.MainFrame()->ShowMessage(QString::fromStdString(
            StationWrittenMessage(station, CodeText(id), FormatValue(Flags(id), value))));
    };
    return edit;
}

void CDriveCommands::Shutdown()
{
    if (m_app.State().Connected)
        m_link->Disconnect();
}

void CDriveCommands::OnConnect()
{
    m_link->OnConnect([this](LinkChoice &choice) {
        CLinkDialog dialog(choice, m_app.State().Connected, m_app.MainFrame());
        const int result = m_app.Shell().RunDialog(dialog);
        choice = dialog.Choice();
        return result;
    });
    if (m_link->NoDriveFound())
        m_app.MainFrame()->ShowMessage(QStringLiteral("没有找到变频器"));
    m_app.StateChanged();
}

// A read replaces the values of a parameter document; anything else is closed first, after the
// user could save it.
bool CDriveCommands::CloseDocumentForRead()
{
    CKestrinDoc *doc = m_app.Document();
    CChildFrame *window = m_app.DocumentWindow();
    if (!doc || !window || !window->View())
        return true;
    if (!m_app.PromptSaveYesNo(*doc))
        return false;
    if (m_app.State().Seed.CompareMode != 0 || window->View()->Previewing)
        m_app.CloseDocumentWindow();
    return true;
}

void CDriveCommands::OnRead()
{
    ReadHooks hooks;
    hooks.ShowReadDialog = [this](ReadChoice &choice) {
        CReadParaDialog dialog(choice, m_app.State().MonitorOpen, m_app.MainFrame());
        if (m_app.Shell().RunDialog(dialog) != QDialog::Accepted)
            return false;
        choice = dialog.Choice();
        return true;
    };
    hooks.CloseDocumentForRead = [this] {
        return CloseDocumentForRead();
    };
    hooks.OpenDocument = [this] {
        return m_app.Document();
    };
    hooks.NewDocument = [this] {
        m_app.NewDocument();
    };
    CReadSequence(*m_protocol, m_app.UserPrompts(), m_app.State()).OnReadPara(hooks);
    m_app.StateChanged();
}

void CDriveCommands::OnWrite()
{
    CKestrinDoc *doc = m_app.Document();
    if (!doc)
        return;
    CWriteSequence write(*m_protocol, m_app.UserPrompts(), m_app.State());
    write.RefreshStationPane = [this] {
        m_app.MainFrame()->RefreshStatusPane(StatusPane::Station);
    };
    write.RefreshVersionPane = [this] {
        m_app.MainFrame()->RefreshStatusPane(StatusPane::Version);
    };
    bool chosen = false;
    const WriteOutcome outcome = write.OnWritePara(*doc, [&](WriteChoice &choice) {
        CWriteParaDialog dialog(choice, m_app.MainFrame());
        if (m_app.Shell().RunDialog(dialog) != QDialog::Accepted)
            return false;
        choice = dialog.Choice();
        chosen = !choice.Stations.Stations.empty();
        return true;
    });
    if (chosen && !outcome.ValuesRefused)
        m_app.MainFrame()->ShowMessage(
            QString::fromStdString(StationsWrittenMessage(outcome.StationsWritten)));
    m_app.StateChanged();
}
