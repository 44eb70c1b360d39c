#pragma once

#include <string>

// Who a write goes on record for when it is not this program's own user: the program that
// serves or publishes the line ("qx725ctl serve") and its client (an address, an MQTT client
// id). Empty fields take the program's name and the login name.
struct JournalWriter
{
    std::string program;
    std::string user;
};
