/*
 * Switches a server for the connected line on and off from a checkable command and shows its
 * client count in a status bar pane. Start builds a gate to the line's jobs and a server on top of
 * it; Stop takes them down in the reverse order. The existence of the server is the whole sharing
 * state, which the command's check mark, the port and the pane all follow. Client events come on
 * the server's thread and are queued to this object's thread before they touch the pane.
 */
#include "app/ui/ShareCommands.h"

#include "app/CommandIds.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/LineJobsGate.h"
#include "app/ui/MainFrame.h"
#include "document/AppState.h"
#include "share/ShareServer.h"
#include "ui/LineJobs.h"

#include <QLabel>
#include <QStatusBar>

CShareCommands::CShareCommands(const CommandParts &parts, CMainFrame &frame, CDriveCommands &drive)
    : QObject(&frame)
    , m_parts(parts)
    , m_frame(frame)
    , m_drive(drive)
    , m_pane(new QLabel(&frame))
{
    m_pane->hide();
    // Framed as the information panes beside it, with room so that its last word is not
    // cut at the window's edge.
    m_pane->setFrameShape(QFrame::Panel);
    m_pane->setFrameShadow(QFrame::Sunken);
    m_pane->setContentsMargins(2, 0, 6, 0);
    frame.statusBar()->addPermanentWidget(m_pane);
    frame.SetHandler(CommandId::ShareLine, [this] { Toggle(); });
    frame.SetCheckedRule(CommandId::ShareLine, [this] { return Sharing(); });
    // The link went down (a disconnect, a lost adapter): nothing is left to share.
    connect(&drive.Jobs(), &CLineJobs::BusyChanged, this, [this] {
        // BusyChanged tells of jobs, not of the link, so the connected flag decides whether to
        // stop.
        if (Sharing() && !m_parts.state.Connected)
            Stop();
    });
}

CShareCommands::~CShareCommands()
{
    // Its thread ends before the gate it posts through goes.
    m_server.reset();
}

int CShareCommands::Port() const
{
    return m_server ? m_server->Port() : 0;
}

void CShareCommands::ClientCame(const std::string &, int clients)
{
    // Only the count is captured, and with `this` as the context Qt drops a call still queued when
    // the object is destroyed.
    QMetaObject::invokeMethod(
        this, [this, clients] { ShowClients(clients); }, Qt::QueuedConnection);
}

void CShareCommands::ClientLeft(const std::string &, const std::string &, int clients)
{
    QMetaObject::invokeMethod(
        this, [this, clients] { ShowClients(clients); }, Qt::QueuedConnection);
}

void CShareCommands::Toggle()
{
    if (Sharing())
        Stop();
    else
        Start();
    m_frame.UpdateCommandUI();
}

void CShareCommands::Start()
{
    if (!m_parts.state.Connected)
        return;
    ServeRules rules;
    rules.blocks = m_parts.state.Settings.BlockReads;
    rules.program = "qx725";
    // The gate comes first, since the server is built on a reference to it.
    m_gate = std::make_unique<CLineJobsGate>(m_drive, this);
    m_server = std::make_unique<ShareServer>(*m_gate, rules, ShareLimits{}, this);
    std::string error;
    const int port = m_parts.state.Settings.SharePort;
    if (!m_server->Start("127.0.0.1", port, error)) {
        // Without this reset Sharing() would stay true and the command checked with nothing
        // listening.
        m_server.reset();
        m_gate.reset();
        m_frame.ShowMessage(QStringLiteral("无法共享本线: 端口 %1 不可用").arg(port));
        return;
    }
    ShowClients(0);
    m_pane->show();
}

void CShareCommands::Stop()
{
    m_server.reset();
    m_gate.reset();
    m_pane->hide();
    m_frame.UpdateCommandUI();
}

void CShareCommands::ShowClients(int clients)
{
    // A count queued before Stop can arrive after it and is then ignored.
    if (Sharing())
        m_pane->setText(QStringLiteral("共享: %1 个客户端").arg(clients));
}

CShareCommands &InstallShareCommands(const CommandParts &parts, CMainFrame &frame,
                                     CDriveCommands &drive)
{
    return *new CShareCommands(parts, frame, drive);
}
