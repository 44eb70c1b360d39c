/*
 * Copies the port and line settings between the kept application settings and the structure the
 * link dialog edits. From also seeds the station choice from the current station.
 */
#include "comm/LinkChoice.h"

#include "document/AppState.h"

LinkChoice LinkChoice::From(const AppState &state)
{
    const AppSettings &settings = state.Settings;
    LinkChoice choice;
    choice.ComPort = settings.ComPort;
    choice.BaudRate = settings.BaudRate;
    choice.DataLengthBits = settings.DataLengthBits;
    choice.ParityBit = settings.ParityBit;
    choice.StopBits = settings.StopBits;
    choice.PortDevices = settings.PortDevices;
    choice.LocalEcho = settings.LocalEcho;
    choice.Stations.InitialStation = state.CurrentStation;
    choice.Stations.StationText = std::to_string(state.CurrentStation);
    return choice;
}

// Stations is left out: only the port and line settings go back, so a changed station does not
// reach settings through here.
void LinkChoice::StoreInto(AppSettings &settings) const
{
    settings.ComPort = ComPort;
    settings.BaudRate = BaudRate;
    settings.DataLengthBits = DataLengthBits;
    settings.ParityBit = ParityBit;
    settings.StopBits = StopBits;
    settings.PortDevices = PortDevices;
    settings.LocalEcho = LocalEcho;
}
