#pragma once

#include <memory>

class CDriveProtocol;
class CKestrinApp;
class CKestrinView;
class CLinkSequence;
class CMainFrame;
class COnlineEdit;
class QTimer;

// The commands that talk to the drives: connect, read and write, and the online edit of the
// view's grid. Owns the one serial port of the program (the drive protocol) and the link.
class CDriveCommands
{
public:
    explicit CDriveCommands(CKestrinApp &app);
    ~CDriveCommands();

    CDriveProtocol &Protocol() { return *m_protocol; }
    CLinkSequence &Link() { return *m_link; }

    // The commands' handlers, and the watch over an idle link.
    void Install(CMainFrame &frame);
    // Each committed setting of the view's grid goes through the online edit.
    void AttachView(CKestrinView &view);
    // The online edit on the program's port; every setting the drive takes is named in the
    // status bar.
    COnlineEdit OnlineEdit();
    // At exit: the port is closed while the link is up.
    void Shutdown();

    void OnConnect();
    void OnRead();
    void OnWrite();

    // Every this often an idle link is looked at: a network link whose server went away
    // shows as lost within a few seconds, not at the next command.
    static constexpr int kIdleCheckMs = 1000;

private:
    bool CloseDocumentForRead();
    void CheckIdleLink();

    CKestrinApp &m_app;
    std::unique_ptr<CDriveProtocol> m_protocol;
    std::unique_ptr<CLinkSequence> m_link;
    QTimer *m_idleCheck = nullptr; // owned by the main frame
};
