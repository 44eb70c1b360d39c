#pragma once

#include <iosfwd>
#include <string>

// Why no file can be saved at `path`, or empty when one can. Checked before a command opens the
// port, so that a long read does not end in an output that was never possible. The checks are
// the save's own (CFileSave::Check): an existing file must be a regular file that may be written
// (through a link: its target), a new one needs a folder that takes it; the text names the
// path. "-" stands for standard output.
std::string OutputProblem(const std::string &path);

// Flushes `out` and, when anything written to it was lost (a full disk, /dev/full, a closed
// pipe), says so on stderr naming `name` ("standard output", a file's path); false then. A
// command that writes for long checks on every flush, so it stops at the first lost line.
bool OutputWritten(std::ostream &out, const std::string &name);
