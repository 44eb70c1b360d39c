// The monitor's two tables meeting: the window's copy takes what the line's jobs changed since
// the last meeting and keeps what the user set meanwhile.
#include "monitor/MonitorTableMerge.h"
#include "monitor/MonitorTable.h"

#include <gtest/gtest.h>

namespace {

TEST(MonitorTableMergeTest, EachSideKeepsWhatItChangedFieldByField)
{
    MonitorTable base;
    base[5].SelectedParam = 7;
    base[5].RunRequest = true;
    MonitorTable window = base;
    MonitorTable line = base;

    // The user, during a cycle: a stop, a frequency, another parameter's setting.
    window[5].StopRequest = true;
    window[5].FreqCommand = 3000;
    window[5].PendingValueOf(8) = 12;
    window[5].SelectedParam = 9;
    // The cycle: what it read; a request it carried out (cleared); the same choice of parameter
    // changed on both sides, where the line wins.
    line[5].OutputFrequency = 2500;
    line[5].ParamValueOf(7) = 44;
    line[5].TerminalOn[TerminalS2] = true;
    line[5].RunRequest = false;
    line[5].SelectedParam = 11;
    line[9].Online = true;

    TakeChanges(window, base, line);

    const StationMonitor &record = window[5];
    EXPECT_TRUE(record.StopRequest);
    EXPECT_EQ(record.FreqCommand, 3000);
    EXPECT_EQ(record.PendingValue[8], 12);
    EXPECT_EQ(record.OutputFrequency, 2500);
    EXPECT_EQ(record.ParamValue[7], 44);
    EXPECT_TRUE(record.TerminalOn[TerminalS2]);
    EXPECT_FALSE(record.TerminalOn[TerminalS1]);
    EXPECT_FALSE(record.RunRequest);
    EXPECT_EQ(record.SelectedParam, 11);
    EXPECT_TRUE(window[9].Online);
    EXPECT_FALSE(window[4].Online);
}

} // namespace
