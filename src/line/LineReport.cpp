/*
 * Turns the outcome of work on a line into text cells split over pages, with no drawing of its
 * own. Lines builds one flat list, with the summary and the station table ahead of the parameters
 * that differ, and MakeLineReport cuts that list into pages. Both station sections follow the
 * order of `outcome.stations`, so whoever fills the outcome decides the order of the report.
 */
#include "line/LineReport.h"

#include "comm/job/StationList.h"
#include "comm/protocol/DriveIdentity.h"
#include "line/LineManifest.h"
#include "params/DriveModels.h"
#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"

#include <cstdio>

namespace {

using Kind = ReportLine::Kind;

std::string StationText(int station)
{
    // Pads with zeros to three digits, so 7 becomes "007" and the numbers line up in their column.
    char text[8];
    std::snprintf(text, sizeof text, "%03d", station);
    return text;
}

std::string StationState(const StationOutcome &station)
{
    std::string text = StateText(station);
    if (!station.reason.empty())
        text += ": " + station.reason;
    return text;
}

std::vector<ReportLine> Lines(const std::string &folder, const LineOutcome &outcome,
                              const std::string &date)
{
    std::vector<ReportLine> lines;
    lines.push_back({Kind::Info, {"文件夹:", folder}});
    lines.push_back({Kind::Info, {"日期:", date}});
    // A report of work that stopped short says so before anything that might look whole.
    if (!outcome.Finished())
        lines.push_back({Kind::Info, {"结果:", FinishText(outcome)}});
    if (outcome.searched)
        lines.push_back({Kind::Info,
                         {"搜索:", StationListText(outcome.search.searched) + ", 找到 "
                                       + std::to_string(outcome.search.found.size()) + " 台"}});
    lines.push_back({Kind::TableHeader, {"站号", "机型", "版本", "标题", "状态"}});
    // A negative model or version means it was not read, and a dash stands in so that the later
    // cells keep their columns.
    for (const StationOutcome &s : outcome.stations)
        lines.push_back({Kind::Station,
                         {StationText(s.station), s.model < 0 ? "-" : ModelName(s.model),
                          s.version < 0 ? "-" : VersionText(s.version), s.title, StationState(s)}});
    for (const StationOutcome &s : outcome.stations) {
        if (s.differences.empty())
            continue;
        lines.push_back({Kind::DiffHeading,
                         {"站号_" + StationText(s.station) + "  " + StationFileName(s.station)
                          + "  " + StateText(s)}});
        lines.push_back({Kind::DiffHeader, {"代码", "描述", "变频器", "文件"}});
        for (const ParamDifference &d : s.differences)
            lines.push_back(
                {Kind::Diff,
                 {CodeText(d.id), NameText(d.id), FormatValue(Flags(d.id), d.driveValue),
                  FormatValue(Flags(d.id), d.folderValue)}});
    }
    return lines;
}

} // namespace

LineReportPlan MakeLineReport(const std::string &folder, const LineOutcome &outcome,
                              const std::string &date)
{
    LineReportPlan plan;
    // The lines are taken by non-const reference so that their cells can be moved into the page. A
    // page is opened when there is none or the last one is full: 51 lines give a page of 50 and a
    // page of 1. The folder, date and table header lines are there even without stations, so the
    // plan has at least one page.
    for (ReportLine &line : Lines(folder, outcome, date)) {
        if (plan.pages.empty() || plan.pages.back().size() >= LineReportPlan::kLinesPerPage)
            plan.pages.emplace_back();
        plan.pages.back().push_back(std::move(line));
    }
    return plan;
}
