/*
 * Answers decoded request frames from a table of 16-bit parameters and a motor model. Answer picks
 * a handler by function code; the handler checks size and count, goes through Read or through
 * CheckWrite and Store, and returns a normal reply or an exception frame. A register belongs
 * either to the motor or, by way of ParamOfRegister, to a row of m_params. Time comes in as `now`:
 * the motor has to be advanced on the old settings before a write changes them, so Store and
 * SetRegister call Advance first.
 */
#include "sim/SimDrive.h"

#include "comm/protocol/RegisterMap.h"
#include "params/DriveModels.h"
#include "sim/SimFaults.h"

#include <algorithm>

namespace {

namespace Id {
constexpr int F01 = 1, F02 = 2, F07 = 7, F08 = 8, F28 = 28, F43 = 43, F52 = 52, F53 = 53;
constexpr int C16 = 116, C17 = 117, C18 = 118, C25 = 125, C49 = 149;
constexpr int C50 = 150, C51 = 151, C52 = 152, C53 = 153;
} // namespace Id

namespace Function {
constexpr int Read = 0x03, WriteOne = 0x06, Loopback = 0x08, WriteMany = 0x10;
} // namespace Function

namespace Exception {
// SimMotor::CheckWrite returns 0x54 and 0x55 as plain numbers. They go out on the line unchanged
// and SetRegister compares them with ReadOnly, so the values here and there have to stay equal.
constexpr int Function = 0x51, Register = 0x52, Quantity = 0x53, Range = 0x54, ReadOnly = 0x55;
} // namespace Exception

constexpr std::uint16_t kSoftwareVersion = 12; // 1.2
constexpr std::uint16_t kReset50Hz = 10;
constexpr std::uint16_t kReset60Hz = 20;

constexpr int kMaxRegisters = SimDriveConfig::kMaxBlock;

// The DC bus is the rectified supply: 220 V (the 100 V models double it) or 440 V, in 0.1 V.
int BusVoltageOf(int model)
{
    // The peak of the supply voltage: 220 V times the square root of 2 is about 311 V, kept as
    // 3110, and 440 V gives about 622 V, kept as 6220.
    return model >= 8 ? 6220 : 3110;
}

} // namespace

// The motor is first built with a frequency of 0, because F28 has no value until FillDefaults has
// run; the body then replaces it. FillDefaults looks up defaults by m_model, so the model code is
// clamped before that.
SimDrive::SimDrive(const SimDriveConfig &config, Clock::time_point now)
    : m_model(std::clamp(config.model, 0, kMaxModelCode))
    , m_maxBlock(std::clamp(config.maxBlock, 1, SimDriveConfig::kMaxBlock))
    , m_motor(0, now)
    , m_faults(config.faults)
{
    FillDefaults(config.freq50, false);
    // FillDefaults writes these two rows as well, so they are set after it; the other way round
    // they would be overwritten.
    Param(Id::F53) = kSoftwareVersion;
    Param(Id::C49) = static_cast<std::uint16_t>(config.station);
    // At power-up the drive runs at its main speed setting until told another frequency.
    m_motor = SimMotor(Param(Id::F28), now);
}

int SimDrive::Station() const
{
    return Param(Id::C49);
}

LineSettings SimDrive::OwnLineSettings() const
{
    return LineSettings::OfDriveCodes(Param(Id::C50), Param(Id::C51), Param(Id::C52),
                                      Param(Id::C53));
}

// A broadcast gets a reply built like that of any other request, and neither the station nor the
// answer count is looked at here.
SimFrame SimDrive::Answer(const SimFrame &request, Clock::time_point now)
{
    switch (request.function) {
    case Function::Read:
        return ReadRegisters(request, now);
    case Function::WriteOne:
        return WriteRegister(request, now);
    case Function::Loopback:
        return Loopback(request);
    case Function::WriteMany:
        return WriteRegisters(request, now);
    default:
        return ExceptionReply(request, Exception::Function);
    }
}

std::optional<std::uint16_t> SimDrive::Register(std::uint16_t reg, Clock::time_point now)
{
    return Read(reg, now);
}

// A frequency command above the upper limit is stored here, since ReadOnly is the one refusal that
// counts; SimMotor clamps it later when it works out the set frequency. F52 is kept as a plain
// value and starts no factory reset, unlike in Store.
bool SimDrive::SetRegister(std::uint16_t reg, std::uint16_t value, Clock::time_point now)
{
    m_motor.Advance(now, Motor());
    // Comes before the motor test below because CheckWrite reports the fault code as read-only and
    // would have it refused.
    if (reg == SimMotor::kFaultCodeRegister) {
        m_motor.SetFaultCode(value);
        return true;
    }
    if (SimMotor::IsMotorRegister(reg)) {
        if (m_motor.CheckWrite(reg, value, Motor()) == Exception::ReadOnly)
            return false;
        m_motor.Write(reg, value);
        return true;
    }
    const int id = ParamOfRegister(reg);
    if (id < 0)
        return false;
    Param(id) = value;
    return true;
}

void SimDrive::SetFaults(std::vector<Fault> faults)
{
    m_faults = std::move(faults);
    m_answered = 0;
    m_ignored = 0;
}

SimFrame SimDrive::ReadRegisters(const SimFrame &request, Clock::time_point now)
{
    if (request.data.size() != 4)
        return ExceptionReply(request, Exception::Quantity);
    const std::uint16_t start = request.Word(0);
    const int count = request.Word(2);
    if (count < 1 || count > kMaxRegisters || RefusesBlock(start, count))
        return ExceptionReply(request, Exception::Quantity);
    // The byte count leads, then the words follow: 3 registers give a data part of 06 and six
    // bytes.
    SimFrame reply{request.station, request.function, {static_cast<std::uint8_t>(2 * count)}};
    for (int n = 0; n < count; ++n) {
        // The same `now` is passed for the whole block, so its motor values all show one instant.
        // A single register the drive lacks turns the whole read into an exception.
        const std::optional<std::uint16_t> value = Read(static_cast<std::uint16_t>(start + n), now);
        if (!value)
            return ExceptionReply(request, Exception::Register);
        AppendWord(reply.data, *value);
    }
    return reply;
}

// Two limits apply: m_maxBlock for registers of either kind and, with the NoBlock fault, one
// parameter register. Registers that map to no parameter do not count towards the second.
bool SimDrive::RefusesBlock(std::uint16_t start, int count) const
{
    if (count > m_maxBlock)
        return true;
    if (!FindFault(m_faults, FaultKind::NoBlock))
        return false;
    int parameters = 0;
    for (int n = 0; n < count; ++n)
        parameters += ParamOfRegister(static_cast<std::uint16_t>(start + n)) >= 0 ? 1 : 0;
    return parameters > 1;
}

SimFrame SimDrive::WriteRegister(const SimFrame &request, Clock::time_point now)
{
    if (request.data.size() != 4)
        return ExceptionReply(request, Exception::Quantity);
    const std::uint16_t reg = request.Word(0);
    const std::uint16_t value = request.Word(2);
    if (const int code = CheckWrite(reg, value))
        return ExceptionReply(request, code);
    Store(reg, value, now);
    return request; // the reply echoes register and value
}

SimFrame SimDrive::WriteRegisters(const SimFrame &request, Clock::time_point now)
{
    // Start, count and byte count take 5 bytes; data[4] below is read without a bounds check and
    // relies on this test.
    if (request.data.size() < 5)
        return ExceptionReply(request, Exception::Quantity);
    const std::uint16_t start = request.Word(0);
    const int count = request.Word(2);
    const std::size_t bytes = request.data[4];
    // Both counts must fit the real length: 3 registers need a byte count of 6 and 11 data bytes,
    // with the values at offsets 5, 7 and 9.
    if (count < 1 || count > kMaxRegisters || bytes != std::size_t{2} * static_cast<unsigned>(count)
        || request.data.size() != 5 + bytes || RefusesBlock(start, count))
        return ExceptionReply(request, Exception::Quantity);
    // All or nothing: a drive checks the whole block before it changes a register.
    for (int n = 0; n < count; ++n) {
        const auto reg = static_cast<std::uint16_t>(start + n);
        if (const int code = CheckWrite(reg, request.Word(5 + 2 * static_cast<std::size_t>(n))))
            return ExceptionReply(request, code);
    }
    for (int n = 0; n < count; ++n)
        Store(static_cast<std::uint16_t>(start + n),
              request.Word(5 + 2 * static_cast<std::size_t>(n)), now);
    SimFrame reply{request.station, request.function, {}};
    AppendWord(reply.data, start);
    AppendWord(reply.data, static_cast<unsigned>(count));
    return reply;
}

SimFrame SimDrive::Loopback(const SimFrame &request)
{
    if (request.data.size() != 4)
        return ExceptionReply(request, Exception::Quantity);
    // The drive knows only the sub-function that returns the query data.
    if (request.Word(0) != 0)
        return ExceptionReply(request, Exception::Function);
    return request;
}

// Parameters are tested in the order unknown, read-only, range, so a read-only row answers 0x55
// even for a value outside its range.
int SimDrive::CheckWrite(std::uint16_t reg, std::uint16_t value) const
{
    if (SimMotor::IsMotorRegister(reg))
        return m_motor.CheckWrite(reg, value, Motor());
    const int id = ParamOfRegister(reg);
    if (id < 0)
        return Exception::Register;
    if (IsReadOnly(id))
        return Exception::ReadOnly;
    // F52 takes three separate values, 0, 10 and 20; a test between a minimum and a maximum would
    // let 15 through.
    if (id == Id::F52)
        return value == 0 || value == kReset50Hz || value == kReset60Hz ? 0 : Exception::Range;
    if (value < MinRaw(id) || value > MaxRaw(id))
        return Exception::Range;
    return 0;
}

// Expects a register and value that CheckWrite has passed: an unknown register would hand Param an
// id below 0.
void SimDrive::Store(std::uint16_t reg, std::uint16_t value, Clock::time_point now)
{
    // The ramp up to now ran on the settings from before this write.
    m_motor.Advance(now, Motor());
    if (SimMotor::IsMotorRegister(reg)) {
        m_motor.Write(reg, value);
        return;
    }
    const int id = ParamOfRegister(reg);
    if (id == Id::F52 && value != 0) {
        // 10 gives true and 20 gives false; 0 does not get here and is stored below like any other
        // value.
        FillDefaults(value == kReset50Hz, true); // F52 itself reads 0 again
        return;
    }
    Param(id) = value;
}

// The constructor passes settingsOnly as false so that the read-only rows get their first values
// too; Store passes true.
void SimDrive::FillDefaults(bool freq50, bool settingsOnly)
{
    // A factory reset restores the settings; the read-only rows describe the drive itself and
    // its link (model, version, fault record, station, line settings), and a reset that moved
    // the drive to another station or speed would take it off the line.
    for (int row = 0; row < kParamRows; ++row) {
        const int id = IdOfIndex(row);
        if (!settingsOnly || !IsReadOnly(id))
            Param(id) = static_cast<std::uint16_t>(DefaultValue(id, m_model, freq50));
    }
}

// Not const, because reading a motor register moves the ramp on to `now`. One copy of the settings
// serves both calls, so the ramp and the value follow the same limits.
std::optional<std::uint16_t> SimDrive::Read(std::uint16_t reg, Clock::time_point now)
{
    if (SimMotor::IsMotorRegister(reg)) {
        const MotorSettings settings = Motor();
        m_motor.Advance(now, settings);
        return m_motor.Read(reg, settings);
    }
    const int id = ParamOfRegister(reg);
    if (id < 0)
        return std::nullopt;
    return Param(id);
}

// There is no bounds check: the id has to be one from Id, from IdOfIndex, or a result of 0 or more
// from ParamOfRegister.
std::uint16_t &SimDrive::Param(int id)
{
    return m_params[static_cast<std::size_t>(IndexOfId(id))];
}

std::uint16_t SimDrive::Param(int id) const
{
    return m_params[static_cast<std::size_t>(IndexOfId(id))];
}

// Built anew from the parameters on each call, so a stored parameter counts from the next Advance
// on and there is no second copy to keep in step.
MotorSettings SimDrive::Motor() const
{
    MotorSettings settings;
    settings.accelTime = Param(Id::F01);
    settings.decelTime = Param(Id::F02);
    settings.upperLimit = Param(Id::F07);
    settings.lowerLimit = Param(Id::F08);
    settings.ratedCurrent = Param(Id::F43);
    settings.maxFrequency = Param(Id::C17);
    settings.baseVoltage = Param(Id::C16);
    settings.maxVoltageRatio = Param(Id::C18);
    settings.noLoadCurrent = Param(Id::C25);
    settings.busVoltage = BusVoltageOf(m_model);
    return settings;
}
