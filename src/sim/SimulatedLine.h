#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A simulated RS-485 line of QX725 drives behind a pseudo-terminal (or a given tty, or a TCP
// port on the loopback interface, as a raw serial server offers its line). It serves
// on a thread of its own, so a test can drive the real serial port against it in-process;
// qx725-sim serves the same from a shell.

enum class FaultKind {
    Silent,        // never answers
    BadLrc,        // replies with a wrong LRC
    LowerCaseHex,  // replies with a-f digits
    TrailingBytes, // extra bytes after the LF (arg: how many, default 2)
    ByteByByte,    // every reply byte separated by a gap (arg: gap in ms, default 20)
    OtherStation,  // replies carry another station's address (arg: that station)
    SilentAfter,   // answers arg requests, then falls silent
    SilentFirst,   // lets the first arg requests go unanswered, then answers
    ExceptionOn,   // exception reply for requests on register arg (code 52 unless set)
    Latency,       // waits arg ms before replying
    Echo,          // first repeats the request it heard, like an adapter hearing itself
    NoBlock,       // a read or write of more than one parameter register draws exception 53
    SilentAbove,   // never answers a read or write of more than arg registers
    RefusesWrite,  // exception reply for writes to register arg (code 52 unless set); reads pass
};

struct Fault
{
    FaultKind kind = FaultKind::Silent;
    int arg = 0;
    int exceptionCode = 0x52;
};

struct SimDriveConfig
{
    // The most registers one read may ask for: its reply, 11 + 4n characters, must fit the
    // 80 characters the master reads. A write is held to as many.
    static constexpr int kMaxBlock = 17;

    int station = 1;
    int model = 0;
    bool freq50 = true;
    std::vector<Fault> faults;
    int maxBlock = kMaxBlock; // a read or write of more registers draws exception 53
};

struct SimLineConfig
{
    std::vector<SimDriveConfig> drives;
    std::string linkPath;        // serve this tty instead of creating a pseudo-terminal
    bool paceAtLineSpeed = true; // wait each request's and reply's wire time
    int responseLatencyMs = 0;   // for every drive, before the reply starts
    // The requests kept for Requests(), the oldest dropped first, so a line that serves for
    // hours (the demo's monitor) stays small; 0 keeps none.
    std::size_t requestLogLimit = 20000;
    // Last, so that the configurations written field by field keep their meaning.
    int tcpPort = -1; // >= 0: serve on 127.0.0.1:tcpPort instead (0: any free port)
    // Another master on the same pair polls these stations, a request every period; every byte
    // of its requests and the drives' replies reaches the tty as the pair carries it.
    std::vector<int> secondMasterStations{};
    int secondMasterPeriodMs = 200;
    // A second pseudo-terminal, linked at this path, that hears every byte of the line.
    std::string tapPath{};
};

// One request as the line heard it, for tests that check what was sent in which order.
struct SimRequest
{
    int station = 0;
    int function = 0;
    std::uint16_t reg = 0;
    std::uint16_t value = 0; // value written, or register count of a read
    bool answered = false;
    std::string frame;
};

class SimulatedLine
{
public:
    explicit SimulatedLine(SimLineConfig config);
    ~SimulatedLine(); // stops serving

    // Opens the pseudo-terminal (or the link path) and starts serving; false with a reason.
    bool Start(std::string *error = nullptr);
    void Stop();

    // What the master opens: the pseudo-terminal's slave side, the link path, or the address
    // "tcp://127.0.0.1:PORT".
    std::string SlavePath() const;

    // The last requests heard, at most the configured limit, oldest first.
    std::vector<SimRequest> Requests() const;
    void ClearRequests();
    // Every byte received from the master behind the tty (or the socket) since the start.
    std::size_t BytesHeard() const;

    // Thread-safe access to a drive's registers (parameters and monitor registers).
    std::uint16_t Register(int station, std::uint16_t reg) const;
    void SetRegister(int station, std::uint16_t reg, std::uint16_t value);
    void SetFaults(int station, std::vector<Fault> faults);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
