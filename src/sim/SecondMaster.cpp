#include "sim/SecondMaster.h"

#include "comm/protocol/FunctionCodes.h"
#include "comm/protocol/RegisterMap.h"

#include <algorithm>
#include <utility>

namespace {

struct Step
{
    int function;
    std::uint16_t start;
    int count;
};

// F00..F06, the status, the outputs, F07..F10, and F01 and F02 written back.
constexpr Step kSteps[] = {
    {FunctionCode::ReadRegisters, 0x0000, 7},
    {FunctionCode::ReadRegisters, DriveRegister::StatusBlock1, 3},
    {FunctionCode::ReadRegisters, DriveRegister::StatusBlock2, 9},
    {FunctionCode::ReadRegisters, DriveRegister::FrequencyLimits, 4},
    {FunctionCode::WriteRegisters, 0x0001, 2},
};

} // namespace

SecondMaster::SecondMaster(std::vector<int> stations, std::chrono::milliseconds period,
                           Clock::time_point now)
    : m_stations(std::move(stations))
    , m_period(std::max(period, std::chrono::milliseconds(1)))
    , m_due(now + m_period)
{}

SimFrame SecondMaster::Next(const RegisterRead &read, Clock::time_point now)
{
    const int station = m_stations[m_sent % m_stations.size()];
    const Step &step = kSteps[(m_sent / m_stations.size()) % std::size(kSteps)];
    ++m_sent;
    // Late (the line was busy with the other master): the next one waits its full period.
    m_due = std::max(m_due + m_period, now + m_period / 2);
    SimFrame request{station, step.function, {}};
    AppendWord(request.data, step.start);
    AppendWord(request.data, static_cast<unsigned>(step.count));
    if (step.function == FunctionCode::WriteRegisters) {
        request.data.push_back(static_cast<std::uint8_t>(2 * step.count));
        for (int n = 0; n < step.count; ++n)
            AppendWord(request.data, read(station, static_cast<std::uint16_t>(step.start + n)));
    }
    return request;
}
