#include "app/ui/DriveCommands.h"

#include "app/CommandIds.h"
#include "app/StatusPanes.h"
#include "app/ui/ChildFrame.h"
#include "app/ui/DocumentHost.h"
#include "app/ui/MainFrame.h"
#include "comm/job/EditedGrid.h"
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
#include "document/StateMerge.h"
#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"
#include "ui/LineJobs.h"
#include "ui/QueuedPrompts.h"
#include "ui/QueuedRecorder.h"
#include "ui/ShellServices.h"
#include "view/ui/GridCtrl.h"
#include "view/ui/KestrinView.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

CDriveCommands::CDriveCommands(const CommandParts &parts, CMainFrame &frame)
    : m_parts(parts)
    , m_frame(frame)
    , m_lineState(parts.state)
    , m_synced(parts.state)
    , m_jobs(std::make_unique<CLineJobs>())
    , m_prompts(std::make_unique<QueuedPrompts>(*m_jobs, parts.prompts))
    , m_recorder(std::make_unique<QueuedRecorder>(*m_jobs))
    , m_protocol(std::make_unique<CDriveProtocol>(*m_prompts))
    , m_link(std::make_unique<CLinkSequence>(*m_protocol, *m_prompts, m_lineState))
{
    m_protocol->SetRecorder(m_recorder.get());
    m_jobs->SetSettle([this] { m_protocol->Settle(); });
    // The port is the owner's alone: a debug build stops at a use from the window's thread, so
    // a port call left there fails the first test that reaches it.
    m_jobs->Submit([this] { m_protocol->BindPortToThisThread(); });
    // Another qx725ctl that finds the port held sends its requests through this line.
    m_jobs->HoldForOtherPrograms(*m_protocol);
    m_jobs->SetHandover({[this] {
                             m_lineState = m_parts.state;
                             m_synced = m_lineState;
                             for (const auto &toLine : m_moreToLine)
                                 toLine();
                         },
                         [this] {
                             TakeChanges(m_parts.state, m_synced, m_lineState);
                             m_synced = m_lineState;
                             for (const auto &toWindow : m_moreToWindow)
                                 toWindow();
                         }});
}

// The line has one handover; what else the jobs keep a copy of meets in the same places, so
// CLineJobs need not know how many copies there are.
void CDriveCommands::AddHandover(std::function<void()> toLine, std::function<void()> toWindow)
{
    m_moreToLine.push_back(std::move(toLine));
    m_moreToWindow.push_back(std::move(toWindow));
}

CDriveCommands::~CDriveCommands()
{
    // The owner's thread goes first: nothing of the line may run once its parts are gone.
    m_jobs.reset();
}

Prompts &CDriveCommands::LinePrompts()
{
    return *m_prompts;
}

void CDriveCommands::OnWindow(const std::function<void()> &call)
{
    m_jobs->CallGui(call);
}

void CDriveCommands::Install()
{
    m_frame.SetHandler(CommandId::Connect, [this] { OnConnect(); });
    m_frame.SetHandler(CommandId::Read, [this] { OnRead(); });
    m_frame.SetHandler(CommandId::Write, [this] { OnWrite(); });
    m_idleCheck = new QTimer(&m_frame);
    QObject::connect(m_idleCheck, &QTimer::timeout, &m_frame, [this] { CheckIdleLink(); });
    m_idleCheck->start(kIdleCheckMs);
    QObject::connect(m_jobs.get(), &CLineJobs::BusyChanged, &m_frame,
                     [this] { m_parts.stateChanged(); });
}

void CDriveCommands::CheckIdleLink()
{
    const AppState &state = m_parts.state;
    // A command or a dialog of one holds the port; it hears of a lost link from its requests.
    if (!state.Connected || state.OperationActive || m_jobs->Busy())
        return;
    m_jobs->Submit(
        [this] {
            const std::string device = m_protocol->DevicePath();
            ::CheckIdleLink(*m_protocol, *m_prompts, [this, &device] {
                OnWindow([this, &device] {
                    m_frame.ShowMessage(QString::fromStdString("连接已中断: " + device));
                });
            });
        },
        [this] { m_parts.stateChanged(); });
}

void CDriveCommands::AttachView(CKestrinView &view)
{
    QObject::connect(
        &view, &CKestrinView::ValueCommitted, &view, [this, &view](int id, const EditedGrid &grid) {
            EditSetting(view, id,
                        [id, grid = PostedGrid(grid)](COnlineEdit &edit, CKestrinDoc &doc) {
                            edit.OnGridValueCommitted(doc, id, grid);
                        });
        });
}

void CDriveCommands::EditSetting(CKestrinView &view, int id, const SettingEdit &edit)
{
    const AppState &state = m_parts.state;
    const ParamIndex index = IndexOfId(id);
    if (index < 0 || !state.Settings.OnLineEdit || !state.Connected) {
        // Offline the edit never reaches the line: the view's cell shows it at once.
        COnlineEdit::ShowOffline(view.Document(), id, view.EditedGridOf());
        m_parts.stateChanged();
        return;
    }
    // Another setting committed meanwhile (an editor already open) is queued behind this one,
    // with its own copy; the grid takes no new edit until the last has ended.
    auto copy = std::make_shared<CKestrinDoc>(view.Document());
    const QPointer<CKestrinView> target(&view);
    HoldGrid(view);
    m_jobs->Submit(
        [this, copy, edit] {
            COnlineEdit online = OnlineEdit();
            edit(online, *copy);
        },
        [this, copy, target, index] {
            if (target) {
                // A write the drive refused has put the value before the edit into the copy.
                target->Document().Values[index] = copy->Values[index];
                target->Document().SetModifiedFlag(copy->IsModified());
            }
            ReleaseGrid(target);
            m_parts.stateChanged();
        });
}

void CDriveCommands::HoldGrid(CKestrinView &view)
{
    if (m_gridHolds++ == 0)
        view.Grid()->SetEditable(false);
}

void CDriveCommands::ReleaseGrid(CKestrinView *view)
{
    if (--m_gridHolds == 0 && view)
        view->Grid()->SetEditable(true);
}

EditedGrid CDriveCommands::PostedGrid(const EditedGrid &grid)
{
    EditedGrid posted = grid;
    if (grid.SetCellText) {
        posted.SetCellText
            = [this, set = grid.SetCellText](int row, int column, const std::string &text) {
                  m_jobs->PostGui([set, row, column, text] { set(row, column, text); });
              };
    }
    if (grid.SetFocus)
        posted.SetFocus = [this, focus = grid.SetFocus] {
            m_jobs->PostGui(focus);
        };
    if (grid.Redraw)
        posted.Redraw = [this, redraw = grid.Redraw] {
            m_jobs->PostGui(redraw);
        };
    return posted;
}

COnlineEdit CDriveCommands::OnlineEdit()
{
    COnlineEdit edit(*m_protocol, *m_prompts, m_lineState);
    edit.Written = [this](int station, int id, int value) {
        const QString text = QString::fromStdString(
            StationWrittenMessage(station, CodeText(id), FormatValue(Flags(id), value)));
        m_jobs->PostGui([this, text] { m_frame.ShowMessage(text); });
    };
    return edit;
}

void CDriveCommands::Shutdown()
{
    m_jobs->CancelAll();
    m_jobs->WaitIdle();
    if (m_parts.state.Connected)
        m_jobs->RunCommand([this] { m_link->Disconnect(); });
}

void CDriveCommands::OnConnect()
{
    if (m_jobs->TransferBusy())
        return;
    bool noDrive = false;
    m_jobs->RunCommand(
        [this, &noDrive] {
            m_link->OnConnect([this](LinkChoice &choice) {
                int result = 0;
                OnWindow([&] {
                    CLinkDialog dialog(choice, m_parts.state.Connected, &m_frame);
                    result = m_parts.shell.RunDialog(dialog);
                    choice = dialog.Choice();
                });
                return result;
            });
            noDrive = m_link->NoDriveFound();
        },
        CLineJobs::Kind::Transfer);
    if (noDrive)
        m_frame.ShowMessage(QStringLiteral("没有找到变频器"));
    m_parts.stateChanged();
}

bool CDriveCommands::ConnectTo(const std::string &portName, const std::vector<int> &stations)
{
    bool linked = false;
    m_jobs->RunCommand([&] { linked = m_link->Connect(portName, stations); },
                       CLineJobs::Kind::Transfer);
    m_parts.stateChanged();
    return linked;
}

// A read replaces the values of a parameter document; anything else is closed first, after the
// user could save it.
bool CDriveCommands::CloseDocumentForRead()
{
    CKestrinDoc *doc = m_parts.documents.Document();
    CChildFrame *window = m_parts.documents.DocumentWindow();
    if (!doc || !window || !window->View())
        return true;
    if (!m_parts.documents.PromptSaveYesNo(*doc))
        return false;
    if (m_parts.state.Seed.CompareMode != 0 || window->View()->Previewing)
        m_parts.documents.CloseDocumentWindow();
    return true;
}

void CDriveCommands::OnRead()
{
    ReadHooks hooks;
    hooks.ShowReadDialog = [this](ReadChoice &choice) {
        bool accepted = false;
        OnWindow([&] {
            CReadParaDialog dialog(choice, m_parts.state.MonitorOpen, &m_frame);
            accepted = m_parts.shell.RunDialog(dialog) == QDialog::Accepted;
            if (accepted)
                choice = dialog.Choice();
        });
        return accepted;
    };
    // The document the read refills takes no edit from its grid until the read has ended: the
    // values it brings would replace the edit without a word.
    QPointer<CKestrinView> held;
    bool holding = false;
    hooks.CloseDocumentForRead = [this, &held, &holding] {
        bool closed = false;
        OnWindow([&] {
            closed = CloseDocumentForRead();
            if (closed && m_parts.documents.DocumentWindow()
                && m_parts.documents.DocumentWindow()->View()) {
                held = m_parts.documents.DocumentWindow()->View();
                holding = true;
                HoldGrid(*held);
            }
        });
        return closed;
    };
    // The values come with the read's result into the window's own seed, which the document
    // is filled from.
    hooks.RefillOpenDocument = [this](const ValuesRead &read) {
        bool refilled = false;
        OnWindow([&] {
            if (CKestrinDoc *doc = m_parts.documents.Document()) {
                read.SeedInto(m_parts.state.Seed, false);
                doc->RefillFromDrive();
                refilled = true;
            }
        });
        return refilled;
    };
    hooks.NewDocument = [this](const ValuesRead &read) {
        OnWindow([this, &read] {
            read.SeedInto(m_parts.state.Seed, true);
            m_parts.documents.NewDocument();
        });
    };
    m_jobs->RunCommand(
        [this, &hooks] { CReadSequence(*m_protocol, *m_prompts, m_lineState).OnReadPara(hooks); });
    if (holding)
        ReleaseGrid(held);
    m_parts.stateChanged();
}

void CDriveCommands::OnWrite()
{
    const CKestrinDoc *open = m_parts.documents.Document();
    if (!open || m_jobs->TransferBusy())
        return;
    // The line writes what the document held when the command began; the window keeps its
    // document to itself meanwhile.
    const CKestrinDoc doc(*open);
    CWriteSequence write(*m_protocol, *m_prompts, m_lineState);
    write.RefreshStationPane = [this] {
        OnWindow([this] { m_frame.RefreshStatusPane(StatusPane::Station); });
    };
    write.RefreshVersionPane = [this] {
        OnWindow([this] { m_frame.RefreshStatusPane(StatusPane::Version); });
    };
    bool chosen = false;
    WriteOutcome outcome;
    m_jobs->RunCommand([&] {
        outcome = write.OnWritePara(doc, [&](WriteChoice &choice) {
            bool accepted = false;
            OnWindow([&] {
                CWriteParaDialog dialog(choice, &m_frame);
                accepted = m_parts.shell.RunDialog(dialog) == QDialog::Accepted;
                if (accepted) {
                    choice = dialog.Choice();
                    chosen = !choice.Stations.Stations.empty();
                }
            });
            return accepted;
        });
    });
    if (chosen && !outcome.ValuesRefused)
        m_frame.ShowMessage(
            QString::fromStdString(StationsWrittenMessage(outcome.StationsWritten)));
    m_parts.stateChanged();
}
