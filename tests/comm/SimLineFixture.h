#pragma once

// Drive sequences end to end: the real serial port on the slave side of a pseudo-terminal, the
// simulated line of drives on the master side, paced at the line speed, prompts scripted.

#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "sim/SimulatedLine.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

// Also notes the state flags a sequence holds while it talks to the user.
class StateWatchingPrompts : public ScriptedPrompts
{
public:
    struct Flags
    {
        bool operationActive = false;
    };

    explicit StateWatchingPrompts(const AppState &state)
        : m_state(state)
    {}

    std::vector<Flags> seen;

    bool AllOperationActive() const
    {
        for (const Flags &flags : seen) {
            if (!flags.operationActive)
                return false;
        }
        return !seen.empty();
    }

    std::vector<std::string> ProgressTexts() const
    {
        std::vector<std::string> texts;
        for (const Entry &entry : EntriesOf(Kind::ProgressText))
            texts.push_back(entry.text);
        return texts;
    }

protected:
    void Watch(Kind kind) override
    {
        if (kind == Kind::FixedDialog || kind == Kind::MessageBox || kind == Kind::ProgressText
            || kind == Kind::Pump)
            seen.push_back({m_state.OperationActive});
    }

private:
    const AppState &m_state;
};

class SimLineFixture : public testing::Test
{
protected:
    static constexpr int kReadFunction = 0x03;
    static constexpr int kWriteParamFunction = 0x10;
    static constexpr int kLoopbackFunction = 0x08;

    static SimDriveConfig Drive(int station, int model = 0, std::vector<Fault> faults = {})
    {
        SimDriveConfig drive;
        drive.station = station;
        drive.model = model;
        drive.freq50 = true;
        drive.faults = std::move(faults);
        return drive;
    }

    // Starts the line; COM1 stands for its pseudo-terminal (or its address, with
    // m_lineOverTcp), whatever the environment says.
    void StartLine(std::vector<SimDriveConfig> drives)
    {
        ::unsetenv("QX725_COM1");
        SimLineConfig config;
        config.drives = std::move(drives);
        if (m_lineOverTcp)
            config.tcpPort = 0;
        m_line = std::make_unique<SimulatedLine>(config);
        std::string error;
        ASSERT_TRUE(m_line->Start(&error)) << error;
        m_state.Settings.ComPort = 1;
        m_state.Settings.PortDevices[1] = m_line->SlavePath();
        m_state.Settings.Freq50HzFlag = true;
    }

    // The link as a connect to `station` leaves it.
    void Link(int station, int model = 0)
    {
        ASSERT_EQ(m_protocol.Open(m_line->SlavePath(), 2048, 2048), 0);
        ASSERT_EQ(m_protocol.SetState(38400, 8, 0, 0), 0);
        m_state.Connected = true;
        m_state.CurrentStation = station;
        m_state.CurrentModel = model;
    }

    std::vector<SimRequest> RequestsTo(int station) const
    {
        std::vector<SimRequest> found;
        for (const SimRequest &request : m_line->Requests()) {
            if (request.station == station)
                found.push_back(request);
        }
        return found;
    }

    // The requests of one function to the station, in the order they were sent.
    std::vector<SimRequest> RequestsTo(int station, int function) const
    {
        std::vector<SimRequest> found;
        for (const SimRequest &request : RequestsTo(station)) {
            if (request.function == function)
                found.push_back(request);
        }
        return found;
    }

    // The registers of the requests of one function, in the order they were sent.
    std::vector<std::uint16_t> RegistersOf(const std::vector<SimRequest> &requests,
                                           int function) const
    {
        std::vector<std::uint16_t> registers;
        for (const SimRequest &request : requests) {
            if (request.function == function)
                registers.push_back(request.reg);
        }
        return registers;
    }

    static std::vector<std::uint16_t> RegistersOfIds(int firstId, int lastId)
    {
        std::vector<std::uint16_t> registers;
        for (int id = firstId; id <= lastId; ++id)
            registers.push_back(RegisterOf(id));
        return registers;
    }

    bool m_lineOverTcp = false; // the line as a raw serial server offers it, on the loopback
    AppState m_state;
    StateWatchingPrompts m_prompts{m_state};
    CDriveProtocol m_protocol{m_prompts};
    std::unique_ptr<SimulatedLine> m_line;
};

inline long MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
}
