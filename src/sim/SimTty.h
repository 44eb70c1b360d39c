#pragma once

#include "sim/LineSettings.h"

#include <string>

// The simulator's end of the line: a new pseudo-terminal whose slave side the drive tool opens,
// or an existing tty (one end of a null-modem cable, a USB adapter) given by path.
class SimTty
{
public:
    SimTty() = default;
    ~SimTty();
    SimTty(const SimTty &) = delete;
    SimTty &operator=(const SimTty &) = delete;

    bool OpenPseudoTerminal(std::string *error);
    // A real port's framing is ours to choose: it is set to the drives' own settings.
    bool OpenLink(const std::string &path, const LineSettings &settings, std::string *error);
    void Close();

    // Where the simulator reads requests and writes replies (non-blocking).
    int LineFd() const { return m_lineFd; }
    // The path the drive tool opens.
    const std::string &Path() const { return m_path; }

    // The line settings as they stand on the tty now.
    TtyLineView View() const;

private:
    int m_lineFd = -1;
    int m_settingsFd = -1; // a descriptor of the side whose settings the drive tool sets
    bool m_ownsSettingsFd = false;
    bool m_showsDataBitsAndParity = true;
    std::string m_path;
};
