#pragma once

// Told by the drive protocol when the device of the open port went away (a USB adapter pulled
// out), after the port was closed and before the failed request returns: the owner of the
// link clears Connected and takes down what depends on it, such as the monitor windows.
class DeviceLossListener
{
public:
    virtual ~DeviceLossListener() = default;
    virtual void OnDeviceLost() = 0;
};
