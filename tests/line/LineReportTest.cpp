/*
 * Checks the pages that MakeLineReport lays out from outcomes built by hand, so neither a drive
 * nor a folder is needed. Verified supplies an outcome in which station 1 alone differs, and each
 * test then looks at the kinds, cells or page sizes of the resulting lines.
 */
#include "line/LineReport.h"

#include <gtest/gtest.h>

// What a line report prints: the line, the date and every station's state, then the
// differing parameters per station, fifty lines a page.

namespace {

using Kind = ReportLine::Kind;

// Needs at least one station, because front() of an empty vector is undefined. The first station
// is marked as differing even when differingAtFirst is 0.
LineOutcome Verified(int stations, int differingAtFirst)
{
    LineOutcome outcome;
    for (int s = 1; s <= stations; ++s) {
        StationOutcome station;
        station.station = s;
        station.model = 3;
        station.version = 12;
        station.state = StationState::Same;
        outcome.stations.push_back(station);
    }
    StationOutcome &first = outcome.stations.front();
    first.state = StationState::Differs;
    // The first value rises by one per difference, so 5000 and 5001 print as 50.00 and 50.01,
    // while 6000 prints as 60.00 in every row.
    for (int n = 0; n < differingAtFirst; ++n)
        first.differences.push_back({7, 5000 + n, 6000, {}});
    return outcome;
}

TEST(LineReport, StatesFirstThenTheDifferencesOfEachStation)
{
    const LineReportPlan plan = MakeLineReport("/data/line-a", Verified(3, 2), "2026-12-31 10:00");
    ASSERT_EQ(plan.pages.size(), 1u);
    const std::vector<ReportLine> &lines = plan.pages[0];
    // Two heading lines, the table header, three stations, the heading and header of the
    // differences, then two difference rows: ten lines.
    ASSERT_EQ(lines.size(), 2u + 1 + 3 + 1 + 1 + 2);
    EXPECT_EQ(lines[0].cells, (std::vector<std::string>{"文件夹:", "/data/line-a"}));
    EXPECT_EQ(lines[1].cells[1], "2026-12-31 10:00");
    EXPECT_EQ(lines[2].kind, Kind::TableHeader);
    EXPECT_EQ(lines[3].cells,
              (std::vector<std::string>{"001", "QX7-M04", "1.2", "", "2 个参数不同"}));
    EXPECT_EQ(lines[5].cells[4], "相同");
    EXPECT_EQ(lines[6].kind, Kind::DiffHeading);
    EXPECT_EQ(lines[6].cells[0], "站号_001  S001.qx7  2 个参数不同");
    EXPECT_EQ(lines[7].kind, Kind::DiffHeader);
    EXPECT_EQ(lines[8].cells[0], "F07");
    EXPECT_EQ(lines[8].cells[2], "50.00");
    EXPECT_EQ(lines[8].cells[3], "60.00");
    EXPECT_EQ(lines[9].cells[2], "50.01");
}

TEST(LineReport, WorkThatStoppedShortSaysSoUnderTheDate)
{
    LineOutcome outcome = Verified(2, 0);
    // The table header stands at index 2 while nothing was lost; the result line below pushes it
    // to index 3.
    EXPECT_EQ(MakeLineReport("f", outcome, "d").pages[0][2].kind, Kind::TableHeader);
    outcome.lost = "与串口服务器的连接已中断: tcp://127.0.0.1:4001";
    const LineReportPlan plan = MakeLineReport("f", outcome, "d");
    const std::vector<ReportLine> &lines = plan.pages[0];
    EXPECT_EQ(lines[2].cells,
              (std::vector<std::string>{"结果:",
                                        "未完成: 与串口服务器的连接已中断: tcp://127.0.0.1:4001"}));
    EXPECT_EQ(lines[3].kind, Kind::TableHeader);
}

TEST(LineReport, FiftyLinesAPage)
{
    // 3 heading lines + 60 stations + 2 + 40 differences = 105 lines: pages of 50, 50, 5.
    const LineReportPlan plan = MakeLineReport("f", Verified(60, 40), "d");
    ASSERT_EQ(plan.pages.size(), 3u);
    // Page one takes the 3 heading lines and 47 stations. Page two takes the other 13 stations, 2
    // lines of difference headings and 35 differences, which leaves 5 for the last page.
    EXPECT_EQ(plan.pages[0].size(), 50u);
    EXPECT_EQ(plan.pages[1].size(), 50u);
    EXPECT_EQ(plan.pages[2].size(), 5u);
}

} // namespace
