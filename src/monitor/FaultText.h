#pragma once

#include <string>

// The fault a drive reports in its fault code register, as the monitor shows it: a space and
// the code's short name, empty for no fault and for codes the drives do not define.
std::string FaultText(int code);
