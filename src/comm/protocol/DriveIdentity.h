#pragma once

#include "comm/protocol/Framing.h"

#include <string>

class CDriveProtocol;

// What a drive says it is: its software version (F53) and its model code (F00), read in that
// order with the retry rule, as every sequence reads them.
struct DriveIdentity
{
    int station = 0;
    int version = 0;
    int model = 0;
    TransactResult result = NoReply; // ReplyOk when both were read
};

DriveIdentity ReadDriveIdentity(CDriveProtocol &protocol, int station);

// "1.2" for the software version 12.
std::string VersionText(int version);
