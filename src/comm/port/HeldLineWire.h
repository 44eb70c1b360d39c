#pragma once

#include "comm/port/LineSetting.h"

#include <cstdint>
#include <optional>
#include <string>

// The messages between a program that holds a serial line and another of the user's programs
// that hands it its transactions (HeldPort, LineHolder). Each message is its length (four
// bytes, little-endian) and its body; the body's first byte says what it is. Everything is
// bounded, so a peer that sends garbage is told apart at once and dropped.
namespace HeldLineWire {

// Far more than the longest frame and the longest read of the protocol.
constexpr int kMaxFrame = 512;
constexpr int kMaxCapacity = 4096;
constexpr std::size_t kMaxBody = 16 + kMaxCapacity;

// The holder's answer to a new client: who it is and how its line is set.
struct Hello
{
    int pid = 0;
    std::string name;
    LineSetting line; // as the holder set it up
};

// One transaction: the frame to send (none for a listen), then a read of up to `capacity`
// bytes by the port's time base, ended early at a whole reply when `complete`.
struct Exchange
{
    std::string frame;
    int capacity = 0;
    bool complete = false;
    int silenceUs = -1; // the read's silence limit in microseconds, -1 none
};

// What the exchange brought: the port's result and the bytes read.
struct Reply
{
    int result = 0;
    std::string bytes;
};

enum class Kind : char { Hello = 'H', Exchange = 'X' };

std::string HelloRequest();
std::string Encode(const Hello &hello);
std::string Encode(const Exchange &exchange);
std::string Encode(const Reply &reply);

// The request in a body: a hello (`hello` set) or an exchange (into `exchange`); false for
// garbage.
bool DecodeRequest(const std::string &body, bool *hello, Exchange *exchange);
std::optional<Hello> DecodeHello(const std::string &body);
std::optional<Reply> DecodeReply(const std::string &body, int capacity);

enum class Take { Whole, Partial, Garbage };
// Takes the first whole message off `buffer` into `body`: Partial while it has not all come,
// Garbage for a length past the bounds.
Take TakeMessage(std::string &buffer, std::string *body);

} // namespace HeldLineWire
