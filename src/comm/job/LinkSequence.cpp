/*
 * Takes the link up in a fixed order: open and set up the port, find a station by loopback, read
 * that drive's version and model, and only then set Connected. OnConnect wraps this in the dialog,
 * while Connect, OpenPort and LinkUp can also be called directly. The steps share AppState:
 * FindDrive puts the station into CurrentStation and the identity reads take it from there. A
 * failure after the port was opened closes it again, so a later attempt starts from a closed port.
 */
#include "comm/job/LinkSequence.h"

#include "comm/job/StationScan.h"
#include "comm/port/CommResult.h"
#include "comm/port/PortHolder.h"
#include "comm/port/PortNames.h"
#include "comm/protocol/CommEvent.h"
#include "comm/protocol/CommRecorder.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "document/OperationScope.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <cerrno>

namespace {

constexpr int kQueueSize = 2048;
// The connect command's modem-line mode: RTS and DTR raised, which RS-485 adapters that
// switch direction by RTS need.
constexpr int kHardwareHandshaking = 2;

const char *const kAlreadyOpen = "端口已经打开!";

} // namespace

std::string PortOpenFailureDetail(const std::string &device, int error)
{
    // A busy port is the lock of another program: the user is told which, so it can be found.
    return device + ": " + (error == EBUSY ? PortBusyText(device) : CommResultText(error));
}

CLinkSequence::CLinkSequence(CDriveProtocol &protocol, Prompts &prompts, AppState &state)
    : m_protocol(protocol)
    , m_prompts(prompts)
    , m_state(state)
    , m_previousListener(protocol.SetDeviceLossListener(this))
{}

CLinkSequence::~CLinkSequence()
{
    // Restores the earlier listener only while this object is still the registered one; a listener
    // set later stays in place.
    if (m_protocol.LossListener() == this)
        m_protocol.SetDeviceLossListener(m_previousListener);
}

void CLinkSequence::OnDeviceLost()
{
    // Cleared before the callback runs, so that code called from it already sees the link as down.
    m_state.Connected = false;
    if (CancelMonitors)
        CancelMonitors();
}

void CLinkSequence::OnConnect(const LinkDialog &showDialog)
{
    // Cleared here as well as in FindDrive, because a dialog that is closed or a port that fails
    // to open never gets that far, and the result of an earlier scan would remain.
    m_noDriveFound = false;
    const OperationScope operation(m_state);
    LinkChoice choice = LinkChoice::From(m_state);
    // The dialog edits a local copy. Any result other than Connect or Disconnect drops it and
    // leaves the settings and the link alone.
    const int result = showDialog(choice);
    if (result == LinkDialogResult::Disconnect) {
        Disconnect();
    } else if (result == LinkDialogResult::Connect) {
        // Stored first because LinkPortName and OpenPort read the settings; the choice is
        // therefore kept even when connecting fails.
        choice.StoreInto(m_state.Settings);
        Connect(LinkPortName(m_state.Settings), choice.Stations.Stations);
    }
}

bool CLinkSequence::Connect(const std::string &portName, const std::vector<int> &stations)
{
    return OpenPort(portName) && LinkUp(stations);
}

bool CLinkSequence::LinkUp(const std::vector<int> &stations)
{
    // A cancel left from an earlier operation would make FindDrive take a scan that found nothing
    // for a cancelled one.
    m_state.CancelRequested = false;
    if (!FindDrive(stations) || !ReadIdentity()) {
        Drop();
        return false;
    }
    m_state.Connected = true;
    return true;
}

bool CLinkSequence::OpenPort(const std::string &portName)
{
    m_protocol.SetPortDevices(PortNames(m_state.Settings.PortDevices));
    m_protocol.SetEchoRemoval(m_state.Settings.LocalEcho == LocalEchoMode::Automatic);
    const int opened = m_protocol.Open(portName, kQueueSize, kQueueSize);
    // Unlike the failures below, this one leaves the open port and Connected as they are, so a
    // link already up goes on.
    if (opened == CommResult::AlreadyOpen) {
        m_prompts.ShowMessageBox(PromptOwner::MainWindow, kAlreadyOpen, Text(TextId::CommCaption),
                                 PromptIcon::Information, PromptButtons::Ok);
        return false;
    }
    const AppSettings &line = m_state.Settings;
    int error = opened;
    // Each set-up step runs only while error is still 0, so the message names the first step that
    // failed.
    if (error == 0)
        error = m_protocol.SetState(line.BaudRate, line.DataLengthBits, line.ParityBit,
                                    line.StopBits);
    if (error == 0)
        error = m_protocol.SetHandshaking(kHardwareHandshaking);
    if (error != 0) {
        // A port left open by a failed set-up would make every later connect "already open".
        if (m_protocol.IsOpen())
            m_protocol.Close();
        m_state.Connected = false;
        ShowOpenFailure(error);
        return false;
    }
    return true;
}

void CLinkSequence::ShowOpenFailure(int error)
{
    // The message says it in Chinese; the log keeps the system's own words for support.
    if (CommRecorder *recorder = m_protocol.Recorder()) {
        CommEvent event;
        event.kind = CommEventKind::PortError;
        event.time = CommEvent::Clock::now();
        event.error = error;
        event.device = m_protocol.DevicePath();
        recorder->Record(event);
    }
    const std::string text = Text(TextId::CommError) + "\n" + Text(TextId::CannotOpenPort) + "\n"
                             + PortOpenFailureDetail(m_protocol.DevicePath(), error);
    m_prompts.ShowMessageBox(PromptOwner::MainWindow, text, Text(TextId::CommCaption),
                             PromptIcon::Error, PromptButtons::Ok);
}

bool CLinkSequence::FindDrive(const std::vector<int> &stations)
{
    m_foundStation = 0;
    m_noDriveFound = false;
    if (stations.empty())
        return false;
    if (stations.size() == 1) {
        // Set before the loopback is sent, so a single listed station becomes the current one even
        // when it does not answer; a scan changes CurrentStation only when it finds a drive.
        m_state.CurrentStation = stations.front();
        if (!LoopbackAnswered(stations.front()))
            return false;
        m_foundStation = stations.front();
        return true;
    }
    const int found = CStationScan(m_protocol, m_prompts, m_state).Run(stations);
    if (found == 0) {
        // A scan returns 0 both when nothing answered and when it was cancelled; only the first
        // counts as no drive found. The single-station path leaves the flag false, since
        // LoopbackAnswered shows its own message.
        m_noDriveFound = !m_state.CancelRequested;
        return false;
    }
    m_state.CurrentStation = m_foundStation = found;
    return true;
}

bool CLinkSequence::LoopbackAnswered(int station)
{
    CDriveProtocol::FrameBuffer request{};
    CDriveProtocol::FrameBuffer reply{};
    const int length = CDriveProtocol::BuildLoopback(request, station);
    const TransactResult result = m_protocol.TransactWithRetry(request.data(), length, reply.data(),
                                                               CDriveProtocol::kShortReplyCapacity);
    // Stricter than CLineSearch::AnswersByScanRule, which accepts any result but NoReply: here a
    // damaged reply fails too.
    if (result != ReplyOk)
        m_protocol.ShowTransactError(result, reply.data(), PromptOwner::MainWindow);
    return result == ReplyOk;
}

bool CLinkSequence::ReadIdentity()
{
    std::uint16_t value = 0;
    if (!ReadFromDrive(DriveRegister::Version, &value))
        return false;
    // Stored before the model is read: if that second read fails, DriveVersion is already the new
    // drive's while CurrentModel is still the old one, and LinkUp leaves Connected false.
    m_state.DriveVersion = value;
    if (!ReadFromDrive(DriveRegister::Model, &value))
        return false;
    m_state.CurrentModel = value;
    return true;
}

bool CLinkSequence::ReadFromDrive(std::uint16_t reg, std::uint16_t *value)
{
    const TransactResult result = m_protocol.ReadRegister(m_state.CurrentStation, reg, value);
    if (result != ReplyOk)
        m_protocol.ShowTransactError(result, m_protocol.LastReply(), PromptOwner::MainWindow);
    return result == ReplyOk;
}

void CLinkSequence::Drop()
{
    if (m_protocol.IsOpen())
        m_protocol.Close();
    m_state.Connected = false;
}

void CLinkSequence::Disconnect()
{
    // The port is closed and Connected cleared before the monitors are cancelled. A failed LinkUp
    // calls Drop alone and does not cancel them.
    Drop();
    if (CancelMonitors)
        CancelMonitors();
}
