#pragma once

#include <string>
#include <string_view>

// The outcome column of a journal row. A row is written as pending before the frame goes out,
// so that a write the program never saw the end of (a crash, a kill, a lost line) stays on
// record as such; the drive's answer then makes it one of the others.
inline constexpr std::string_view kOutcomePending = "pending";
// Read back equal to the value written.
inline constexpr std::string_view kOutcomeConfirmed = "confirmed";
// What the two outcomes with a text after them begin with.
inline constexpr std::string_view kFailedPrefix = "failed: ";
inline constexpr std::string_view kReadBackPrefix = "read back ";

// The drive refused (an exception) or did not answer: "failed: REASON".
std::string FailedOutcome(const std::string &reason);
// The drive holds another value than the one written: "read back VALUE".
std::string ReadBackOutcome(const std::string &value);

// Whether the outcome says what the drive holds since the write: confirmed or read back.
bool OutcomeIsSettled(std::string_view outcome);
