#pragma once

#include <string>

// The simulator's line served over TCP on the loopback interface, for tests and benchmarks that
// reach the drives as a raw serial server would offer them. One client at a time: a new
// connection takes the line over from the one before, as on a serial server.
class SimSocket
{
public:
    SimSocket() = default;
    ~SimSocket();
    SimSocket(const SimSocket &) = delete;
    SimSocket &operator=(const SimSocket &) = delete;

    // Listens on 127.0.0.1:port (0: a free port of the system's choice).
    bool Listen(int port, std::string *error);
    void Close();

    int ListenFd() const { return m_listenFd; }
    // The connected client, or -1.
    int ClientFd() const { return m_clientFd; }
    void Accept();
    void DropClient();

    // "tcp://127.0.0.1:PORT", what the drive tool opens.
    const std::string &Address() const { return m_address; }

private:
    int m_listenFd = -1;
    int m_clientFd = -1;
    std::string m_address;
};
