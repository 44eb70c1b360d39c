#pragma once

#include <cstdint>
#include <optional>

// One parameter about to be written: the value it gets and the one the drive held just
// before, read in the same job (none when the write was not asked to read it first).
struct WriteEntry
{
    int id = 0;
    std::uint16_t after = 0;
    std::optional<std::uint16_t> before;

    bool operator==(const WriteEntry &) const = default;
};
