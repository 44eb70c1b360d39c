/*
 * Reads a station's version and model registers in turn, stopping at the first failure, and
 * formats the version for display.
 */
#include "comm/protocol/DriveIdentity.h"

#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"

DriveIdentity ReadDriveIdentity(CDriveProtocol &protocol, int station)
{
    DriveIdentity identity;
    identity.station = station;
    std::uint16_t value = 0;
    identity.result = protocol.ReadRegister(station, DriveRegister::Version, &value);
    if (identity.result != ReplyOk)
        return identity;
    // Kept even if the model read then fails, leaving model 0 and that failure in result.
    identity.version = value;
    identity.result = protocol.ReadRegister(station, DriveRegister::Model, &value);
    if (identity.result == ReplyOk)
        identity.model = value;
    return identity;
}

std::string VersionText(int version)
{
    // The last digit is the minor part: 105 gives "10.5".
    return std::to_string(version / 10) + "." + std::to_string(version % 10);
}
