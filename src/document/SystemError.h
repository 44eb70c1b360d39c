#pragma once

#include <string>

// The system's own words for an errno value, as the C library has them untranslated, whatever
// the locale: "ECONNRESET: Connection reset by peer". They go where a supporter reads (the
// communication log, qx725ctl --trace), never alone into a message the user reads.
std::string SystemErrorText(int error);

// The errno's symbolic name ("ENOSPC"), or its number for a value the library does not know: a
// code short enough to stand at the end of a Chinese message and be looked up by support.
std::string SystemErrorName(int error);
