#pragma once

#include <chrono>
#include <memory>
#include <string>

// A Modbus TCP gateway in front of the simulated line, as one in front of a plant's RS-485 line:
// it takes Modbus TCP requests from its clients, sends each to the line as a Modbus-ASCII frame
// and answers with the line's reply under the request's transaction id, or with exception 0B
// (the target did not respond) when no good reply came within kStationTimeout, and 0A (no path)
// when the line cannot be reached. A client that sends a frame no Modbus TCP peer sends is
// closed. It serves on a thread of its own, the requests one after the other as on the line.
class SimGateway
{
public:
    // The gateway's own wait for a station: a serial master's 400 ms and the wire time of the
    // longest frames at the lowest line speed the drives are set to.
    static constexpr std::chrono::milliseconds kStationTimeout{500};

    // lineAddress: the simulated line as a raw serial server offers it ("tcp://127.0.0.1:PORT").
    explicit SimGateway(std::string lineAddress);
    ~SimGateway(); // stops serving
    SimGateway(const SimGateway &) = delete;
    SimGateway &operator=(const SimGateway &) = delete;

    // Listens on host:port (an IPv4 address; port 0: a free one) and starts serving; false
    // with a reason.
    bool Start(const std::string &host, int port, std::string *error = nullptr);
    // Closes every connection and stops serving.
    void Stop();

    // "modbus-tcp://HOST:PORT", what the drive tool opens.
    std::string Address() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
