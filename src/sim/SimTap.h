#pragma once

#include "sim/SimTty.h"

#include <string>

// A second pseudo-terminal that hears every byte of the line in both directions, as a listener
// on the same RS-485 pair would; a link at the path given names its slave side. Nothing read
// there reaches the line.
class SimTap
{
public:
    SimTap() = default;
    ~SimTap();
    SimTap(const SimTap &) = delete;
    SimTap &operator=(const SimTap &) = delete;

    // Replaces a link already at `linkPath`, never another kind of file.
    bool Open(const std::string &linkPath, std::string *error);
    void Close();

    // Where the copies are written, -1 without a tap.
    int Fd() const { return m_tty.LineFd(); }

private:
    SimTty m_tty;
    std::string m_linkPath;
};
