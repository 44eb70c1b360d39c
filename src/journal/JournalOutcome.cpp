/*
 * Builds and tests the outcome texts, with the same prefix constant used to write a value and
 * recognise it.
 */
#include "journal/JournalOutcome.h"

std::string FailedOutcome(const std::string &reason)
{
    return std::string(kFailedPrefix) + reason;
}

std::string ReadBackOutcome(const std::string &value)
{
    return std::string(kReadBackPrefix) + value;
}

bool OutcomeIsSettled(std::string_view outcome)
{
    return outcome == kOutcomeConfirmed || outcome.starts_with(kReadBackPrefix);
}
