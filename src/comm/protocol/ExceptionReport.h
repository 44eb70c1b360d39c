#pragma once

#include <string>

// What the user is told about an exception reply: the drive's own text for its codes 51..55;
// for any other code the code itself, with its meaning where the Modbus standard gives one, so
// that a reply from another kind of device or a gateway is not reported with an empty text.
std::string ExceptionReport(const char *reply);
