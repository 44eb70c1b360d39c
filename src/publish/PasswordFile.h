#pragma once

#include <string>

// The broker's password from a file of its own (never from the command line, where every user
// of the machine can read it in the process list). The file must be a regular file that only
// its owner may read or write, as ssh asks of a private key; the password is its first line.
// False with `error` naming the problem, never the password.
bool ReadPasswordFile(const std::string &path, std::string &password, std::string &error);
