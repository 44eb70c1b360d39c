#pragma once

#include <array>
#include <string>
#include <vector>

// What a server in front of a line forwards and how it writes.
struct ServeRules
{
    // Writes (functions 06 and 10) go to the drives only when the user said so.
    bool allowWrite = false;
    // By unit id: served. Every station 1..254 unless a list was given.
    std::array<bool, 256> served = AllStations();
    // Parameters are written and read back in blocks (the settings' "成块读写").
    bool blocks = true;
    // The program the journal's rows name; the client's address is their user.
    std::string program = "qx725ctl serve";

    void ServeOnly(const std::vector<int> &stations)
    {
        served.fill(false);
        for (const int station : stations) {
            if (station >= 1 && station <= 254)
                served[static_cast<std::size_t>(station)] = true;
        }
    }

    static std::array<bool, 256> AllStations()
    {
        std::array<bool, 256> all{};
        for (std::size_t station = 1; station <= 254; ++station)
            all[station] = true;
        return all;
    }
};
