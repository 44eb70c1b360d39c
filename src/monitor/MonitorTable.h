#pragma once

#include <array>

// The monitor's view of every station: what the last poll read, what the monitor windows ask
// to be written, and whether the multi monitor polls the station. All values are raw drive
// integers (unsigned 16-bit words held in ints).

inline constexpr int kMonitorRecords = 255;    // stations 0..254; record 0 is never used
inline constexpr int kMonitorParamSlots = 200; // by ParamId: F00..F99 at 0..99, C00.. at 100..

// The six terminals the monitor shows and switches, in the order of their buttons and lamps.
enum Terminal { TerminalS1, TerminalS2, TerminalS3, TerminalS4, TerminalAIN, RelayRY1 };
inline constexpr int kTerminalCount = 6;

struct StationMonitor
{
    int FreqUpperLimit = 500; // F07, 0.01 Hz
    int FreqLowerLimit = 0;   // F08, 0.01 Hz
    int SetFrequency = 0;     // 0.01 Hz
    int OutputFrequency = 0;  // 0.01 Hz
    int OutputVoltage = 0;    // 0.1 V
    int BusVoltage = 0;       // 0.1 V
    int OutputCurrent = 0;    // 0.1 A
    bool Running = false;
    bool Reverse = false;
    int FaultCode = 0;
    std::array<bool, kTerminalCount> TerminalOn{};

    bool Online = false;
    int SelectedParam = 0; // ParamId shown in the function data box
    std::array<int, kMonitorParamSlots> ParamValue{};
    std::array<int, kMonitorParamSlots> PendingValue{};
    int FreqCommand = 0; // 0.01 Hz

    bool RunRequest = false;
    bool StopRequest = false;
    bool ForwardRequest = false;
    bool ReverseRequest = false;
    bool ResetRequest = false;
    std::array<bool, kTerminalCount> ToggleRequest{};

    void ClearRequests();
    // A ParamId outside the slots reads and writes a scratch slot instead of memory beyond.
    int &ParamValueOf(int id);
    int &PendingValueOf(int id);

    bool operator==(const StationMonitor &) const = default;

private:
    int m_scratch = 0;
};

class MonitorTable
{
public:
    static bool IsStation(int station) { return station >= 1 && station < kMonitorRecords; }

    // Record 0 stands in for any number that is not a station, so a bad number cannot reach
    // beyond the table.
    StationMonitor &operator[](int station);
    const StationMonitor &operator[](int station) const;

    void Reset();
    void ClearRequests();

private:
    std::array<StationMonitor, kMonitorRecords> m_records{};
};
