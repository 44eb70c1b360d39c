#include "sim/SimMotor.h"

#include <algorithm>
#include <cmath>

namespace {

namespace Reg {
constexpr std::uint16_t CommandWord = 0x00E6;
constexpr std::uint16_t FrequencyCommand = 0x00E7;
constexpr std::uint16_t StatusWord = 0x00EF;
constexpr std::uint16_t FaultCode = SimMotor::kFaultCodeRegister;
constexpr std::uint16_t TerminalWord = 0x00F1;
constexpr std::uint16_t SetFrequency = 0x00F2;
constexpr std::uint16_t OutputFrequency = 0x00F3;
constexpr std::uint16_t OutputVoltage = 0x00F4;
constexpr std::uint16_t BusVoltage = 0x00F5;
constexpr std::uint16_t OutputCurrent = 0x00F6;
constexpr std::uint16_t LastSpare = 0x00FA; // 00F7..00FA are read with the outputs, unused
} // namespace Reg

constexpr std::uint16_t kRun = 0x0001;
constexpr std::uint16_t kReverse = 0x0002;
constexpr std::uint16_t kFaultReset = 0x0008;

struct TerminalBit
{
    std::uint16_t command; // bit of the command word that switches the terminal
    std::uint16_t status;  // bit of the terminal word that shows it
};

constexpr TerminalBit kTerminals[] = {
    {0x0020, 0x0001}, // S1
    {0x0040, 0x0002}, // S2
    {0x0080, 0x0004}, // S3
    {0x0100, 0x0008}, // S4
    {0x0800, 0x0040}, // AIN
    {0x1000, 0x0080}, // RY1
};

// 0.01 Hz per second for a time in 0.1 s from standstill to the maximum output frequency.
double RampRate(int time, int maxFrequency)
{
    return std::max(maxFrequency, 1) / (std::max(time, 1) / 10.0);
}

std::uint16_t ToRegister(double value)
{
    return static_cast<std::uint16_t>(std::clamp(std::lround(value), 0L, 65535L));
}

} // namespace

SimMotor::SimMotor(std::uint16_t frequencyCommand, Clock::time_point now)
    : m_frequencyCommand(frequencyCommand)
    , m_lastAdvance(now)
{}

bool SimMotor::IsMotorRegister(std::uint16_t reg)
{
    return reg == Reg::CommandWord || reg == Reg::FrequencyCommand
           || (reg >= Reg::StatusWord && reg <= Reg::LastSpare);
}

void SimMotor::Advance(Clock::time_point now, const MotorSettings &settings)
{
    double left = std::chrono::duration<double>(now - m_lastAdvance).count();
    m_lastAdvance = now;
    const double target = Target(settings);
    // At most two legs: down to standstill when the direction changes, then up to the target.
    for (int leg = 0; leg < 2 && left > 0 && m_frequency != target; ++leg) {
        const bool turning = m_frequency * target < 0;
        const double goal = turning ? 0.0 : target;
        const bool away = std::abs(goal) > std::abs(m_frequency);
        const double rate = away ? RampRate(settings.accelTime, settings.maxFrequency)
                                 : RampRate(settings.decelTime, settings.maxFrequency);
        const double needed = std::abs(goal - m_frequency) / rate;
        if (needed <= left) {
            m_frequency = goal;
            left -= needed;
        } else {
            m_frequency += (goal > m_frequency ? rate : -rate) * left;
            left = 0;
        }
    }
    m_ramping = m_frequency != target;
}

std::optional<std::uint16_t> SimMotor::Read(std::uint16_t reg, const MotorSettings &settings) const
{
    switch (reg) {
    case Reg::CommandWord:
        return m_commandWord;
    case Reg::FrequencyCommand:
        return m_frequencyCommand;
    case Reg::StatusWord:
        return StatusWord();
    case Reg::FaultCode:
        return m_faultCode;
    case Reg::TerminalWord:
        return TerminalWord();
    case Reg::SetFrequency:
        return SetFrequency(settings);
    case Reg::OutputFrequency:
        return ToRegister(std::abs(m_frequency));
    case Reg::OutputVoltage:
        return OutputVoltage(settings);
    case Reg::BusVoltage:
        return static_cast<std::uint16_t>(settings.busVoltage);
    case Reg::OutputCurrent:
        return OutputCurrent(settings);
    default:
        break;
    }
    if (IsMotorRegister(reg))
        return std::uint16_t{0};
    return std::nullopt;
}

int SimMotor::CheckWrite(std::uint16_t reg, std::uint16_t value,
                         const MotorSettings &settings) const
{
    if (reg == Reg::CommandWord)
        return 0;
    if (reg == Reg::FrequencyCommand)
        return value > settings.upperLimit ? 0x54 : 0;
    return 0x55; // status and outputs are the drive's to report
}

void SimMotor::Write(std::uint16_t reg, std::uint16_t value)
{
    if (reg == Reg::FrequencyCommand) {
        m_frequencyCommand = value;
        return;
    }
    if (reg != Reg::CommandWord)
        return;
    if (value & kFaultReset) {
        m_faultCode = 0;
        // The monitor sets the reset bit and never clears it; the drive takes it as a one-shot
        // request so that the next reset is seen as a new one.
        value &= static_cast<std::uint16_t>(~kFaultReset);
    }
    if (m_faultCode != 0)
        value &= static_cast<std::uint16_t>(~kRun); // a tripped drive will not start
    m_commandWord = value;
}

void SimMotor::SetFaultCode(std::uint16_t code)
{
    m_faultCode = code;
    if (code == 0)
        return;
    // A trip switches the output off at once (the motor coasts) and drops the run command, so
    // the drive does not start again by itself when the fault is reset.
    m_frequency = 0;
    m_ramping = false;
    m_commandWord &= static_cast<std::uint16_t>(~kRun);
}

double SimMotor::Target(const MotorSettings &settings) const
{
    if (m_faultCode != 0 || !(m_commandWord & kRun))
        return 0;
    const double set = SetFrequency(settings);
    return (m_commandWord & kReverse) ? -set : set;
}

std::uint16_t SimMotor::StatusWord() const
{
    // Still running while it decelerates after a stop command.
    const bool running = (m_commandWord & kRun) || m_frequency != 0;
    return static_cast<std::uint16_t>((running ? kRun : 0) | (m_commandWord & kReverse));
}

std::uint16_t SimMotor::TerminalWord() const
{
    std::uint16_t word = 0;
    for (const TerminalBit &terminal : kTerminals) {
        if (m_commandWord & terminal.command)
            word |= terminal.status;
    }
    return word;
}

std::uint16_t SimMotor::SetFrequency(const MotorSettings &settings) const
{
    const int top = std::min(settings.upperLimit, settings.maxFrequency);
    return static_cast<std::uint16_t>(
        std::clamp<int>(m_frequencyCommand, std::min(settings.lowerLimit, top), top));
}

std::uint16_t SimMotor::OutputVoltage(const MotorSettings &settings) const
{
    // A straight V/f line from standstill to the base voltage at the maximum frequency.
    const double full = settings.baseVoltage * settings.maxVoltageRatio / 1000.0;
    const double share = std::abs(m_frequency) / std::max(settings.maxFrequency, 1);
    return ToRegister(full * std::min(share, 1.0));
}

std::uint16_t SimMotor::OutputCurrent(const MotorSettings &settings) const
{
    if (m_frequency == 0)
        return 0;
    // Magnetising current, a load that grows with speed, and more while the motor accelerates.
    const double share = std::abs(m_frequency) / std::max(settings.maxFrequency, 1);
    const double load = (settings.ratedCurrent - settings.noLoadCurrent) * 0.5 * share;
    const double boost = m_ramping ? settings.ratedCurrent * 0.3 : 0.0;
    return ToRegister(settings.noLoadCurrent + std::max(load, 0.0) + boost);
}
