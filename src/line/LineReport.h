#pragma once

#include "line/LineOutcome.h"

#include <string>
#include <vector>

// One printed line of a line report.
struct ReportLine
{
    enum class Kind {
        Info,        // the folder, the date, the search
        TableHeader, // 站号 机型 版本 标题 状态
        Station,     // one station and its state
        DiffHeading, // a station whose parameters differ
        DiffHeader,  // 代码 描述 变频器 文件
        Diff,        // one differing parameter
    };
    Kind kind = Kind::Info;
    std::vector<std::string> cells;
};

// What the pages of a report hold: first the line, the date and every station's state, then
// per differing station its parameters with the drive's and the folder's value.
struct LineReportPlan
{
    static constexpr int kLinesPerPage = 50;

    std::vector<std::vector<ReportLine>> pages;
};

LineReportPlan MakeLineReport(const std::string &folder, const LineOutcome &outcome,
                              const std::string &date);
