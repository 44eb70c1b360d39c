/*
 * Folds one station's pending requests into a command word and hands the new word back; sending it
 * is left to the caller. Later requests override earlier ones, so stop beats run and reverse beats
 * forward when both are pending.
 */
#include "monitor/CommandWord.h"

#include "monitor/MonitorTable.h"

#include <array>

namespace {

constexpr std::uint16_t kRun = 0x0001;
constexpr std::uint16_t kReverse = 0x0002;
constexpr std::uint16_t kFaultReset = 0x0008;

// The command word bit that switches each terminal, in Terminal order.
constexpr std::array<std::uint16_t, kTerminalCount> kTerminalBits{0x0020, 0x0040, 0x0080,
                                                                  0x0100, 0x0800, 0x1000};

std::uint16_t With(std::uint16_t word, std::uint16_t bits, bool on)
{
    return static_cast<std::uint16_t>(on ? word | bits : word & ~bits);
}

} // namespace

std::uint16_t ApplyCommandRequests(std::uint16_t word, StationMonitor &record)
{
    if (record.RunRequest)
        word = With(word, kRun, true);
    if (record.StopRequest)
        word = With(word, kRun, false);
    if (record.ForwardRequest)
        word = With(word, kReverse, false);
    if (record.ReverseRequest)
        word = With(word, kReverse, true);
    if (record.ResetRequest)
        word = With(word, kFaultReset, true);
    // TerminalOn is only read here, so a flip goes by the last poll: with terminal 0 on, its
    // toggle clears 0x0020.
    for (int terminal = 0; terminal < kTerminalCount; ++terminal) {
        const auto t = static_cast<std::size_t>(terminal);
        if (record.ToggleRequest[t])
            word = With(word, kTerminalBits[t], !record.TerminalOn[t]);
    }
    // Without this the next call would apply the same requests again.
    record.ClearRequests();
    return word;
}
