#include "sim/SimTty.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct SpeedCode
{
    int baud;
    speed_t code;
};

constexpr SpeedCode kSpeeds[] = {
    {1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};

speed_t SpeedCodeOf(int baud)
{
    for (const SpeedCode &speed : kSpeeds) {
        if (speed.baud == baud)
            return speed.code;
    }
    return B38400;
}

int BaudOf(speed_t code)
{
    for (const SpeedCode &speed : kSpeeds) {
        if (speed.code == code)
            return speed.baud;
    }
    return 0;
}

bool Fail(std::string *error, const std::string &what)
{
    if (error)
        *error = what + ": " + std::strerror(errno);
    return false;
}

bool SetRaw(int fd, const LineSettings &settings)
{
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    tio.c_cflag &= static_cast<tcflag_t>(~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS));
    tio.c_cflag |= CLOCAL | CREAD | (settings.dataBits == 7 ? CS7 : CS8);
    if (settings.parity != 0)
        tio.c_cflag |= PARENB | (settings.parity == 1 ? PARODD : 0);
    if (settings.twoStopBits)
        tio.c_cflag |= CSTOPB;
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    ::cfsetspeed(&tio, SpeedCodeOf(settings.baud));
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

// Whether 7 data bits with parity survive on this tty. A pseudo-terminal forces 8 bits without
// parity whatever is set; a real port keeps them.
bool ShowsDataBitsAndParity(int fd)
{
    termios saved{};
    if (::tcgetattr(fd, &saved) != 0)
        return false;
    termios probe = saved;
    probe.c_cflag = (probe.c_cflag & static_cast<tcflag_t>(~CSIZE)) | CS7 | PARENB;
    termios seen{};
    const bool shown = ::tcsetattr(fd, TCSANOW, &probe) == 0 && ::tcgetattr(fd, &seen) == 0
                       && (seen.c_cflag & CSIZE) == CS7 && (seen.c_cflag & PARENB);
    ::tcsetattr(fd, TCSANOW, &saved);
    return shown;
}

} // namespace

SimTty::~SimTty()
{
    Close();
}

bool SimTty::OpenPseudoTerminal(std::string *error)
{
    Close();
    m_lineFd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (m_lineFd < 0)
        return Fail(error, "cannot create a pseudo-terminal");
    char name[128];
    if (::grantpt(m_lineFd) != 0 || ::unlockpt(m_lineFd) != 0
        || ::ptsname_r(m_lineFd, name, sizeof name) != 0) {
        Fail(error, "cannot unlock the pseudo-terminal");
        Close();
        return false;
    }
    m_path = name;
    // We keep the slave side open ourselves, for two reasons: while no descriptor of it is
    // open, reads on our side fail with EIO (the drive tool closes and reopens its port), and
    // the settings the drive tool makes live on the slave side only, so they are read there.
    m_settingsFd = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    m_ownsSettingsFd = true;
    // Raw from the start: with the default echo on, the slave would send our replies back.
    if (m_settingsFd < 0 || !SetRaw(m_settingsFd, LineSettings{})) {
        Fail(error, "cannot open " + m_path);
        Close();
        return false;
    }
    m_showsDataBitsAndParity = ShowsDataBitsAndParity(m_settingsFd);
    return true;
}

bool SimTty::OpenLink(const std::string &path, const LineSettings &settings, std::string *error)
{
    Close();
    m_lineFd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (m_lineFd < 0)
        return Fail(error, "cannot open " + path);
    if (!SetRaw(m_lineFd, settings)) {
        Fail(error, path + " is not a usable tty");
        Close();
        return false;
    }
    m_path = path;
    m_settingsFd = m_lineFd;
    m_ownsSettingsFd = false;
    m_showsDataBitsAndParity = ShowsDataBitsAndParity(m_lineFd);
    return true;
}

void SimTty::Close()
{
    if (m_ownsSettingsFd && m_settingsFd >= 0)
        ::close(m_settingsFd);
    if (m_lineFd >= 0)
        ::close(m_lineFd);
    m_lineFd = -1;
    m_settingsFd = -1;
    m_ownsSettingsFd = false;
    m_path.clear();
}

TtyLineView SimTty::View() const
{
    TtyLineView view;
    view.showsDataBitsAndParity = m_showsDataBitsAndParity;
    termios tio{};
    if (m_settingsFd < 0 || ::tcgetattr(m_settingsFd, &tio) != 0) {
        view.seen.baud = 0; // nothing matches a line we cannot see
        return view;
    }
    view.seen.baud = BaudOf(::cfgetospeed(&tio));
    view.seen.twoStopBits = (tio.c_cflag & CSTOPB) != 0;
    switch (tio.c_cflag & CSIZE) {
    case CS5:
        view.seen.dataBits = 5;
        break;
    case CS6:
        view.seen.dataBits = 6;
        break;
    case CS7:
        view.seen.dataBits = 7;
        break;
    default:
        view.seen.dataBits = 8;
        break;
    }
    if (tio.c_cflag & PARENB)
        view.seen.parity = (tio.c_cflag & PARODD) ? 1 : 2;
    return view;
}
