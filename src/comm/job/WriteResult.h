#pragma once

#include <cstdint>
#include <string>

enum class WriteStatus : std::uint8_t {
    Confirmed, // written and read back equal
    Failed,    // refused, not answered, not sent or not read back: `reason` says which
    ReadBack,  // written, but the drive holds `found`
    Written,   // the drive took it; not read back, as asked
};

// What became of one parameter of a write.
struct WriteResult
{
    int id = 0;
    WriteStatus outcome = WriteStatus::Failed;
    std::uint16_t found = 0;
    std::string reason;

    bool operator==(const WriteResult &) const = default;
};
