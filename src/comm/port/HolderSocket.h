#pragma once

#include <string>

// Where a program that holds a serial line lets the user's other programs hand it their
// requests: a local socket in a folder of the user's own (XDG_RUNTIME_DIR/qx725, or
// /tmp/qx725-UID without one), named after the device's resolved path, so that a program
// that finds the port locked finds the holder's socket by the same name.
//
// The folder is made 0700; one that is not a plain folder of this user's with that mode is
// refused, since whoever could write in it could put a socket of theirs in the holder's place.
struct HolderSocket
{
    // The folder, made when missing and checked; empty with `error` telling why.
    static std::string Folder(std::string *error);
    // The socket of `device` (links followed, so every name of one device meets at one
    // socket) in that folder; empty with `error` telling why.
    static std::string PathFor(const std::string &device, std::string *error);
    // Whether the other end of the connected socket `fd` runs as this user or as root: only
    // those may hand a line requests, or be handed ours.
    static bool PeerIsTrusted(int fd);
};
