#pragma once

// What the monitor's drive traffic needs of the monitor windows, which the desktop program
// owns. At most one of the two windows is open at a time.
class MonitorWindows
{
public:
    virtual ~MonitorWindows() = default;

    virtual bool HasSingle() const = 0;
    virtual bool HasMulti() const = 0;

    // Makes the window and shows it; false when it could not be made. The single monitor
    // watches `station`; the multi monitor shows the row of five stations `topRow`.
    virtual bool OpenSingle(int station) = 0;
    virtual bool OpenMulti(int topRow) = 0;
    // Brings the open window to the front.
    virtual void Activate() = 0;

    // Shows MonitorTable again in whichever window is open.
    virtual void RefreshDisplay() = 0;
    // Closes the single monitor, as its exit button does.
    virtual void CancelSingle() = 0;
    // The multi monitor's first row shown, and taking one of its panels off line.
    virtual int TopRow() const = 0;
    virtual void ClosePanelStation(int station) = 0;

    // The version, station and model panes, after the start changed them.
    virtual void RefreshStatusPanes() = 0;
};
