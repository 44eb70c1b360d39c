#pragma once

#include "app/ui/CommandParts.h"
#include "share/ShareEvents.h"

#include <QObject>

#include <memory>

class CDriveCommands;
class CLineJobsGate;
class CMainFrame;
class QLabel;
class ShareServer;

// 操作 > 共享本线: while checked, the connected line is served to Modbus TCP clients (a plant's
// control system) on 127.0.0.1 and the port of the settings, each request a job of the line
// between the technician's own; writes are refused. The status bar says how many clients are
// connected. The sharing ends with the link.
class CShareCommands : public QObject, public ShareEvents
{
    Q_OBJECT

public:
    CShareCommands(const CommandParts &parts, CMainFrame &frame, CDriveCommands &drive);
    ~CShareCommands() override;

    bool Sharing() const { return m_server != nullptr; }
    // The port listened on while sharing.
    int Port() const;
    // The status bar's pane.
    QLabel *Pane() const { return m_pane; }

    // Ends the sharing: every client is closed (at exit, before the line goes).
    void Stop();

    // On the server's thread.
    void ClientCame(const std::string &client, int clients) override;
    void ClientLeft(const std::string &client, const std::string &why, int clients) override;

private:
    void Toggle();
    void Start();
    void ShowClients(int clients);

    CommandParts m_parts;
    CMainFrame &m_frame;
    CDriveCommands &m_drive;
    QLabel *m_pane; // owned by the status bar
    std::unique_ptr<CLineJobsGate> m_gate;
    std::unique_ptr<ShareServer> m_server;
};

CShareCommands &InstallShareCommands(const CommandParts &parts, CMainFrame &frame,
                                     CDriveCommands &drive);
