#pragma once

#include "sim/SimFrame.h"
#include "sim/SimulatedLine.h"

#include <string>
#include <vector>

// The faults a station can be given, and what they do to its replies.

// The first fault of a kind, or nullptr.
const Fault *FindFault(const std::vector<Fault> &faults, FaultKind kind);

// Whether a read or write request covers the register.
bool TouchesRegister(const SimFrame &request, std::uint16_t reg);

// The registers a request reads or writes: its count for a read or a block write, else 1.
int RegisterCount(const SimFrame &request);

// The reply's characters with the faults that damage them: another station's address, a wrong
// LRC, lower-case digits, bytes after the LF.
std::string ShapeReply(SimFrame reply, const std::vector<Fault> &faults);
