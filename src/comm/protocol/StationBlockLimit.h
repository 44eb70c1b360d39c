#pragma once

// The largest blocks a station was found to take, as a line folder keeps them between visits.
struct StationBlockLimit
{
    int station = 0;
    int read = 0;  // registers in one read
    int write = 0; // registers in one write

    bool operator==(const StationBlockLimit &) const = default;
};
