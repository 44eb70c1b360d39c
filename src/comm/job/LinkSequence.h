#pragma once

#include "comm/job/LinkChoice.h"
#include "comm/port/DeviceLossListener.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDriveProtocol;
class Prompts;
struct AppState;

// The second line of the "cannot open the port" message: which device and why, in words the
// user can act on (permission denied names the dialout group).
std::string PortOpenFailureDetail(const std::string &device, int error);

// Bringing the link up and down: the connect command, and its steps for the command line.
// A link is up (Connected) once the port is open, a listed station answered, and that drive's
// software version and model were read into DriveVersion and CurrentModel. While it exists it
// hears from the protocol when the port's device goes away, and takes the link down.
class CLinkSequence : public DeviceLossListener
{
public:
    // Shows the link dialog on `choice` and returns its LinkDialogResult.
    using LinkDialog = std::function<int(LinkChoice &choice)>;

    CLinkSequence(CDriveProtocol &protocol, Prompts &prompts, AppState &state);
    // Gives the protocol back the loss listener it had before.
    ~CLinkSequence() override;
    CLinkSequence(const CLinkSequence &) = delete;
    CLinkSequence &operator=(const CLinkSequence &) = delete;

    // The connect command (the desktop ignores it during a scan before it comes here); holds
    // OperationActive throughout.
    void OnConnect(const LinkDialog &showDialog);

    // Opens `portName` ("COMn" or a device path) with the line settings kept in the state and
    // looks for a drive among `stations`; true when the link is up. The user is told of every
    // failure except an empty list, a scan that found nothing and a cancelled scan.
    bool Connect(const std::string &portName, const std::vector<int> &stations);
    // Opens the port with the kept line settings; false after telling the user why not.
    bool OpenPort(const std::string &portName);
    // On the open port: looks for a drive among `stations` and reads its version and model;
    // the port is closed again when that fails.
    bool LinkUp(const std::vector<int> &stations);
    // The station whose loopback the last LinkUp found answering, also when its version or
    // model could not be read after that; 0 when none answered.
    int FoundStation() const { return m_foundStation; }
    // Closes the port, takes the link down and cancels the monitor windows.
    void Disconnect();

    // The protocol closed the port and told the user; what depends on the link goes too.
    void OnDeviceLost() override;

    // Whether the last connect scanned several stations and none answered; no box says so, so
    // the desktop program tells it in the status bar.
    bool NoDriveFound() const { return m_noDriveFound; }

    // Cancels open monitor windows when the link goes down (set by the desktop program).
    std::function<void()> CancelMonitors;

private:
    bool FindDrive(const std::vector<int> &stations);
    bool LoopbackAnswered(int station);
    bool ReadIdentity();
    bool ReadFromDrive(std::uint16_t reg, std::uint16_t *value);
    void ShowOpenFailure(int error);
    void Drop();

    CDriveProtocol &m_protocol;
    Prompts &m_prompts;
    AppState &m_state;
    DeviceLossListener *m_previousListener = nullptr;
    int m_foundStation = 0;
    bool m_noDriveFound = false;
};
