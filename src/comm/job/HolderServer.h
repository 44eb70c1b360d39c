#pragma once

#include "comm/port/HeldLineWire.h"

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The socket where a program that holds a serial line takes the transactions of the user's
// other programs (HeldPort), and the thread that serves it. A peer of another user (root's
// aside) is refused; a greeting is answered here at once; an exchange is handed to the runner
// (the holder's line, among its own work) and its reply sent back when the runner answers.
// Bounded: a few peers at once, one request of each under way (the next one is not read
// before its reply went out), messages of HeldLineWire's sizes; a peer that breaks the rules
// is dropped. Nothing here waits for a peer: a reply that does not fit the peer's socket
// drops it.
class HolderServer
{
public:
    using Answer = std::function<void(const HeldLineWire::Reply &reply)>;
    // Runs `exchange` and calls `answer` once, from any thread; `answer` does nothing once
    // the server is gone.
    using Runner = std::function<void(const HeldLineWire::Exchange &exchange, Answer answer)>;

    static constexpr std::size_t kMaxPeers = 8;

    // Listens at `path` (a socket left there by a program that ended is replaced).
    HolderServer(const std::string &path, Runner runner);
    // Stops the thread, drops the peers and takes the socket away.
    ~HolderServer();
    HolderServer(const HolderServer &) = delete;
    HolderServer &operator=(const HolderServer &) = delete;

    // False when the socket could not be made (Error says why): nobody is served.
    bool Listening() const { return m_listen >= 0; }
    const std::string &Error() const { return m_error; }
    // What greetings say of the line from now on.
    void SetGreeting(const HeldLineWire::Hello &hello);

private:
    struct Peer
    {
        int fd = -1;
        std::uint64_t id = 0;
        std::string in;
        bool waiting = false; // its exchange runs; nothing more is read from it
    };
    struct Answers;

    bool Bind(const std::string &path);
    void Loop();
    void Accept();
    // Reads what `peer` sent and handles whole requests; false to drop the peer.
    bool Read(Peer &peer);
    bool Handle(Peer &peer, const std::string &body);
    void Deliver();
    static bool SendWhole(int fd, const std::string &message);
    void Drop(std::size_t index);

    Runner m_runner;
    std::string m_path;
    std::string m_error;
    int m_listen = -1;
    dev_t m_device = 0; // the socket file's, so only ours is taken away
    ino_t m_inode = 0;
    std::mutex m_greetingMutex;
    HeldLineWire::Hello m_greeting;
    std::shared_ptr<Answers> m_answers;
    std::vector<Peer> m_peers;
    std::uint64_t m_nextPeer = 1;
    std::atomic<bool> m_ending{false};
    std::thread m_thread;
};
