#pragma once

// Debian's ser2net as the serial device server in front of a tty: both kinds of network port
// of one device, a raw TCP port and an RFC 2217 Telnet port, on the loopback interface. The
// configuration is written here; the server is started here and stopped by its process id.

#include "ChildStop.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

class Ser2netServer
{
public:
    static constexpr const char *kProgram = "/usr/sbin/ser2net";

    // `device` is served with `lineSettings` ("38400n81") until a client sets others.
    Ser2netServer(std::string folder, std::string device, std::string lineSettings = "38400n81")
        : m_folder(std::move(folder))
        , m_device(std::move(device))
        , m_lineSettings(std::move(lineSettings))
    {}
    ~Ser2netServer() { Stop(); }
    Ser2netServer(const Ser2netServer &) = delete;
    Ser2netServer &operator=(const Ser2netServer &) = delete;

    static bool Installed() { return ::access(kProgram, X_OK) == 0; }

    // A loopback port nobody uses now: bound once to learn a free number, then let go.
    static int FreePort()
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const bool bound
            = ::bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
              && ::getsockname(s, reinterpret_cast<sockaddr *>(&address), &length) == 0;
        ::close(s);
        if (!bound)
            return 0;
        return ntohs(address.sin_port);
    }

    // Starts the server and waits until both ports take connections; false with a reason.
    bool Start(std::string *error)
    {
        m_rawPort = FreePort();
        m_telnetPort = FreePort();
        const std::string config = m_folder + "/ser2net.yaml";
        std::ofstream(config) << Configuration();
        m_pid = ::fork();
        if (m_pid == 0) {
            // -n: stay in the foreground, our child; -u: no UUCP lock files in /var/lock.
            const std::string pidFile = m_folder + "/ser2net.pid";
            // Its notices (no mDNS here, for one) go to a log of its own, not into the test's.
            const int log
                = ::open((m_folder + "/ser2net.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
            ::execl(kProgram, kProgram, "-n", "-u", "-c", config.c_str(), "-P", pidFile.c_str(),
                    static_cast<char *>(nullptr));
            ::_exit(127);
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Accepts(m_rawPort) || !Accepts(m_telnetPort)) {
            int status = 0;
            const bool ended = m_pid < 0 || ::waitpid(m_pid, &status, WNOHANG) == m_pid;
            if (ended || std::chrono::steady_clock::now() > end) {
                if (!ended)
                    Stop();
                m_pid = -1;
                // Its own words say why (a missing program, a port taken, a bad configuration).
                std::ifstream log(m_folder + "/ser2net.log");
                *error = std::string(kProgram) + " did not start:\n"
                         + std::string(std::istreambuf_iterator<char>(log), {});
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    void Stop() { StopChild(m_pid); }

    // Whether a server takes connections on the port of 127.0.0.1.
    static bool Accepts(int port)
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool accepted
            = ::connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::close(s);
        return accepted;
    }

    // ser2net takes a moment to let go of its device after a client left; a client that comes
    // sooner, on the other port of the device, is disconnected at once.
    static void LetGo() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

    std::string RawAddress() const { return "tcp://127.0.0.1:" + std::to_string(m_rawPort); }
    std::string Rfc2217Address() const
    {
        return "rfc2217://127.0.0.1:" + std::to_string(m_telnetPort);
    }

private:
    std::string Configuration() const
    {
        const std::string connector = "serialdev," + m_device + "," + m_lineSettings + ",local";
        return "%YAML 1.1\n---\n"
               "connection: &raw\n"
               "  accepter: tcp,127.0.0.1,"
               + std::to_string(m_rawPort)
               + "\n"
                 "  connector: "
               + connector
               + "\n"
                 "  options:\n    kickolduser: true\n"
                 "connection: &rfc2217\n"
                 "  accepter: telnet(rfc2217),tcp,127.0.0.1,"
               + std::to_string(m_telnetPort)
               + "\n"
                 "  connector: "
               + connector
               + "\n"
                 "  options:\n    kickolduser: true\n";
    }

    std::string m_folder;
    std::string m_device;
    std::string m_lineSettings;
    pid_t m_pid = -1;
    int m_rawPort = 0;
    int m_telnetPort = 0;
};
