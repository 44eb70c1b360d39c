#pragma once

#include <string>

// The message that a link ended because its device or server went away: which one, the
// system's reason, and what to do. Said by the protocol when a request finds it gone and by
// the idle check when it goes between requests.
std::string LinkLostText(const std::string &device, int error);

// The program of ours that held the device and ran this line's requests went away.
std::string HolderGoneText(const std::string &device);
