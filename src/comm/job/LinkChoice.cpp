/*
 * Copies the line settings between the application state and the dialog's choice, and turns the
 * kept settings into the name the port is opened by. LinkPortName reads AppSettings, not the
 * choice, so StoreInto has to run before it for a new choice to count.
 */
#include "comm/job/LinkChoice.h"

#include "comm/port/NetAddress.h"
#include "comm/port/PortNames.h"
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
    choice.Network = settings.Network;
    choice.BlockReads = settings.BlockReads;
    // The station goes one way only: StoreInto leaves it out, and a search sets CurrentStation
    // itself.
    choice.Stations.InitialStation = state.CurrentStation;
    choice.Stations.StationText = std::to_string(state.CurrentStation);
    return choice;
}

void LinkChoice::StoreInto(AppSettings &settings) const
{
    settings.ComPort = ComPort;
    settings.BaudRate = BaudRate;
    settings.DataLengthBits = DataLengthBits;
    settings.ParityBit = ParityBit;
    settings.StopBits = StopBits;
    settings.PortDevices = PortDevices;
    settings.LocalEcho = LocalEcho;
    settings.Network = Network;
    settings.BlockReads = BlockReads;
}

std::string NetworkAddressOf(const NetworkLine &network)
{
    const auto kind = network.Kind == NetworkLine::Rfc2217     ? NetAddress::Kind::Rfc2217
                      : network.Kind == NetworkLine::ModbusTcp ? NetAddress::Kind::ModbusTcp
                                                               : NetAddress::Kind::Raw;
    const std::string address = NetAddress::Compose(kind, network.Host, network.Port);
    // Parsing the composed text back is the check on host and port; a failure becomes the empty
    // string that LinkPortName tests for, which then falls back to the serial port.
    return NetAddress::Parse(address) ? address : std::string();
}

std::string LinkPortName(const AppSettings &settings)
{
    const std::string address = settings.Network.Use ? NetworkAddressOf(settings.Network) : "";
    return address.empty() ? PortNames::PortName(settings.ComPort) : address;
}
