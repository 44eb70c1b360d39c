#pragma once

#include <string>

// What the communication log costs a transaction on its own, without a line: the request and
// the reply event as the drive protocol makes them, taken into a full log (each entry decoded
// into its meaning, the oldest let go). The desktop program records from its start, so this is
// paid by every transaction whether the log window is open or not.
class LogRecordBench
{
public:
    static constexpr double kGoalMicroseconds = 2.0;

    // The mean microseconds of one transaction over `transactions` of them.
    static double MicrosecondsPerTransaction(int transactions);
    // "log-record us_per_transaction=X goal=2.0"
    static std::string Line(double microseconds);
};
