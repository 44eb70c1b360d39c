#pragma once

#include "params/ParamCatalogue.h"
#include "sim/LineSettings.h"
#include "sim/SimFrame.h"
#include "sim/SimMotor.h"
#include "sim/SimulatedLine.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One QX725 drive on the line: its parameter registers, its output stage and its answers to
// the four request functions, with the exception codes a drive gives.
class SimDrive
{
public:
    using Clock = std::chrono::steady_clock;

    SimDrive(const SimDriveConfig &config, Clock::time_point now);

    // The address the drive answers to: its C49.
    int Station() const;
    LineSettings OwnLineSettings() const;

    // Carries out a request addressed to this drive (or broadcast) and gives the reply.
    SimFrame Answer(const SimFrame &request, Clock::time_point now);

    // Register access for the program's owner: nullopt for a register the drive lacks.
    std::optional<std::uint16_t> Register(std::uint16_t reg, Clock::time_point now);
    // Sets a register without the checks of a write over the line (a parameter, the command
    // word, the frequency command or the fault code); false for any other register.
    bool SetRegister(std::uint16_t reg, std::uint16_t value, Clock::time_point now);

    const std::vector<Fault> &Faults() const { return m_faults; }
    void SetFaults(std::vector<Fault> faults);
    // Requests answered since the faults were set, for the drive that falls silent.
    int AnsweredCount() const { return m_answered; }
    void CountAnswer() { ++m_answered; }
    // Requests let go unanswered since the faults were set, for the drive that answers late.
    int IgnoredCount() const { return m_ignored; }
    void CountIgnored() { ++m_ignored; }

private:
    SimFrame ReadRegisters(const SimFrame &request, Clock::time_point now);
    // Whether a read or write of `count` registers from `start` is more than the drive takes.
    bool RefusesBlock(std::uint16_t start, int count) const;
    SimFrame WriteRegister(const SimFrame &request, Clock::time_point now);
    SimFrame WriteRegisters(const SimFrame &request, Clock::time_point now);
    static SimFrame Loopback(const SimFrame &request);

    // 0 when `value` may be written to `reg` over the line, else the exception code.
    int CheckWrite(std::uint16_t reg, std::uint16_t value) const;
    void Store(std::uint16_t reg, std::uint16_t value, Clock::time_point now);
    void FillDefaults(bool freq50, bool settingsOnly);
    std::optional<std::uint16_t> Read(std::uint16_t reg, Clock::time_point now);

    std::uint16_t &Param(int id);
    std::uint16_t Param(int id) const;
    MotorSettings Motor() const;

    int m_model = 0;
    int m_maxBlock = SimDriveConfig::kMaxBlock;
    std::array<std::uint16_t, kParamRows> m_params{};
    SimMotor m_motor;
    std::vector<Fault> m_faults;
    int m_answered = 0;
    int m_ignored = 0;
};
