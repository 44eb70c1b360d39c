/*
 * Asks an open port whether its connection still stands and, on an error that means the device is
 * gone, takes the link down in a fixed order: log entry, port, owner, status display, message. A
 * different error counts as no loss and gives 0, so the next call simply asks again.
 */
#include "comm/job/IdleLinkCheck.h"

#include "comm/port/CommResult.h"
#include "comm/port/DeviceLossListener.h"
#include "comm/protocol/CommEvent.h"
#include "comm/protocol/CommRecorder.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/LinkLostText.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

int CheckIdleLink(CDriveProtocol &protocol, Prompts &prompts, const std::function<void()> &linkDown)
{
    if (!protocol.IsOpen())
        return 0;
    const int error = protocol.Port().CheckConnection();
    if (error == 0 || !IsDeviceGone(error))
        return 0;
    // Taken before DropDevice, since the message at the end still names the device once the port
    // is closed.
    const std::string device = protocol.DevicePath();
    if (CommRecorder *recorder = protocol.Recorder()) {
        CommEvent event;
        event.kind = CommEventKind::PortError;
        event.time = CommEvent::Clock::now();
        event.error = error;
        event.device = device;
        recorder->Record(event);
    }
    protocol.DropDevice(error);
    // The owner takes the link down first, so no window polls it while the user reads.
    if (DeviceLossListener *owner = protocol.LossListener())
        owner->OnDeviceLost();
    if (linkDown)
        linkDown();
    prompts.ShowMessageBox(PromptOwner::MainWindow, LinkLostText(device, error),
                           Text(TextId::CommCaption), PromptIcon::Error, PromptButtons::Ok);
    return error;
}
