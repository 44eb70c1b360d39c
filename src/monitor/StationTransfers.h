#pragma once

#include "comm/protocol/Framing.h"

#include <cstdint>

class CDriveProtocol;

// The monitor's requests, each with the retry rule. Nothing on the wire stops a reply from
// carrying another station's address (two drives set to one address, a converter that mixes
// up frames); such a reply counts as a bad frame rather than being taken for the station asked,
// so no value lands in the wrong record and a command word read from one drive is never
// written to another. (A parameter the monitor sets goes through WriteOnRecord, on record.)
TransactResult ReadStationRegisters(CDriveProtocol &protocol, int station, std::uint16_t start,
                                    int count, std::uint16_t *values);
TransactResult WriteStationRegister(CDriveProtocol &protocol, int station, std::uint16_t reg,
                                    std::uint16_t value);
