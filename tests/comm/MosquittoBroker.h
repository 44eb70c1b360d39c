#pragma once

// Debian's mosquitto as the test's own broker: on a free port of 127.0.0.1, with a
// configuration file in the test's folder, started as our child and stopped by its pid. It
// keeps nothing on disk, so a restart forgets what was retained, as a broker that lost its
// store does.

#include "ChildStop.h"
#include "Ser2netServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <pwd.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

struct BrokerTls
{
    std::string caFile;
    std::string certFile;
    std::string keyFile;
};

class MosquittoBroker
{
public:
    static constexpr const char *kProgram = "/usr/sbin/mosquitto";

    // `passwordFile`: a mosquitto_passwd file, and no anonymous client then.
    explicit MosquittoBroker(std::string folder, BrokerTls tls = {}, std::string passwordFile = {})
        : m_folder(std::move(folder))
        , m_tls(std::move(tls))
        , m_passwordFile(std::move(passwordFile))
        , m_port(Ser2netServer::FreePort())
    {}
    MosquittoBroker(const MosquittoBroker &) = delete;
    MosquittoBroker &operator=(const MosquittoBroker &) = delete;
    ~MosquittoBroker() { Stop(); }

    int Port() const { return m_port; }
    std::string Log() const
    {
        std::ifstream file(m_folder + "/mosquitto.log");
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // Starts it and waits until it takes connections; false with its log otherwise.
    bool Start(std::string *error)
    {
        const std::string config = m_folder + "/mosquitto.conf";
        {
            std::ofstream file(config);
            file << "listener " << m_port << " 127.0.0.1\n"
                 << "persistence false\n"
                 // Run as root, it would become the user mosquitto, who cannot read the
                 // test's folder.
                 << "user " << UserName() << "\n"
                 << "log_dest stderr\n";
            if (m_passwordFile.empty())
                file << "allow_anonymous true\n";
            else
                file << "allow_anonymous false\npassword_file " << m_passwordFile << "\n";
            if (!m_tls.caFile.empty())
                file << "cafile " << m_tls.caFile << "\ncertfile " << m_tls.certFile << "\nkeyfile "
                     << m_tls.keyFile << "\n";
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            const int log = ::open((m_folder + "/mosquitto.log").c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
            ::execl(kProgram, kProgram, "-c", config.c_str(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
        for (int tries = 0; tries < 100; ++tries) {
            if (Ser2netServer::Accepts(m_port))
                return true;
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        *error = "mosquitto did not come up on port " + std::to_string(m_port) + ":\n" + Log();
        return false;
    }

    void Stop() { StopChild(m_pid); }

private:
    static std::string UserName()
    {
        const passwd *user = ::getpwuid(::geteuid());
        return user ? user->pw_name : "root";
    }

    std::string m_folder;
    BrokerTls m_tls;
    std::string m_passwordFile;
    int m_port = 0;
    pid_t m_pid = -1;
};
