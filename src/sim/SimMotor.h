#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

// The parameters the output stage works from, read from the drive's registers each time.
struct MotorSettings
{
    int accelTime = 50;         // F01, 0.1 s from 0 to the maximum output frequency
    int decelTime = 50;         // F02, 0.1 s
    int upperLimit = 5000;      // F07, 0.01 Hz
    int lowerLimit = 0;         // F08, 0.01 Hz
    int ratedCurrent = 10;      // F43, 0.1 A
    int maxFrequency = 5000;    // C17, 0.01 Hz
    int baseVoltage = 2200;     // C16, 0.1 V at the maximum output frequency
    int maxVoltageRatio = 1000; // C18, 0.1 % of the base voltage
    int noLoadCurrent = 5;      // C25, 0.1 A
    int busVoltage = 3110;      // 0.1 V, the rectified supply
};

// A drive's output stage as the monitor sees it: the `CommandWord` and the frequency command
// written over the line, the `StatusWord`, fault code, `TerminalWord` and the outputs read back.
// The output frequency ramps towards the command at the acceleration and deceleration times;
// it is brought up to date from the clock whenever the registers are used, so no thread runs.
class SimMotor
{
public:
    using Clock = std::chrono::steady_clock;

    SimMotor(std::uint16_t frequencyCommand, Clock::time_point now);

    static constexpr std::uint16_t kFaultCodeRegister = 0x00F0;

    static bool IsMotorRegister(std::uint16_t reg);

    void Advance(Clock::time_point now, const MotorSettings &settings);

    // The register's value after Advance; nullopt for a register that is not the motor's.
    std::optional<std::uint16_t> Read(std::uint16_t reg, const MotorSettings &settings) const;

    // 0 when a write over the line is accepted, else the drive's exception code.
    int CheckWrite(std::uint16_t reg, std::uint16_t value, const MotorSettings &settings) const;
    void Write(std::uint16_t reg, std::uint16_t value);

    // A fault code other than 0 trips the drive; 0 clears the fault.
    void SetFaultCode(std::uint16_t code);

private:
    double Target(const MotorSettings &settings) const;
    std::uint16_t StatusWord() const;
    std::uint16_t TerminalWord() const;
    std::uint16_t OutputVoltage(const MotorSettings &settings) const;
    std::uint16_t OutputCurrent(const MotorSettings &settings) const;
    std::uint16_t SetFrequency(const MotorSettings &settings) const;

    std::uint16_t m_commandWord = 0;
    std::uint16_t m_frequencyCommand = 0;
    std::uint16_t m_faultCode = 0;
    double m_frequency = 0; // 0.01 Hz, negative while turning in reverse
    bool m_ramping = false;
    Clock::time_point m_lastAdvance;
};
