/*
 * Shows the outcome of a run over several stations either as padded columns for a terminal or as
 * CSV text. Both forms walk the stations in their given order and share the small helpers here, so
 * a station number, model or value reads the same in each. The terminal form makes two passes, a
 * line per station and then the differences, while the CSV folds both into one.
 */
#include "cli/LineTable.h"

#include "cli/CliOutput.h"
#include "comm/protocol/DriveIdentity.h"
#include "params/DriveModels.h"
#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"

#include <cstdio>
#include <ostream>

namespace {

std::string StationText(int station)
{
    // Station 7 becomes 007; the buffer holds seven characters and the terminator, and snprintf
    // cuts anything longer.
    char text[8];
    std::snprintf(text, sizeof text, "%03d", station);
    return text;
}

std::string ModelText(int model)
{
    // A negative model means none is known, so ModelName is asked only for 0 and up.
    return model < 0 ? "-" : ModelName(model);
}

std::string Version(int version)
{
    return version < 0 ? "-" : VersionText(version);
}

std::string ValueText(int id, int raw)
{
    return FormatValue(Flags(id), raw);
}

} // namespace

void PrintLineTable(std::ostream &out, const LineOutcome &outcome)
{
    out << PadToColumns("站号", 6) << PadToColumns("机型", 10) << PadToColumns("版本", 6)
        << PadToColumns("标题", 20) << "状态\n";
    for (const StationOutcome &station : outcome.stations) {
        std::string state = StateText(station);
        if (!station.reason.empty())
            state += ": " + station.reason;
        // The model column shows station.model, so the folder's model is added here, where the two
        // differ and it is known.
        if (station.state == StationState::ModelDiffers && station.folderModel >= 0)
            state += " (文件: " + ModelText(station.folderModel) + ")";
        // The title goes through TerminalText before padding, so its width is counted on the text
        // that is printed.
        out << PadToColumns(StationText(station.station), 6)
            << PadToColumns(ModelText(station.model), 10)
            << PadToColumns(Version(station.version), 6)
            << PadToColumns(TerminalText(station.title), 20) << TerminalText(state) << "\n";
    }
    for (const StationOutcome &station : outcome.stations) {
        if (station.differences.empty())
            continue;
        out << "\n" << StationText(station.station) << ":\n";
        for (const ParamDifference &d : station.differences) {
            out << "  " << PadToColumns(CodeText(d.id), 5)
                << " 变频器=" << ValueText(d.id, d.driveValue)
                << " 文件=" << ValueText(d.id, d.folderValue);
            // The user and program names came from other programs: none may drive the terminal.
            if (!d.note.empty())
                out << "  " << TerminalText(OneLine(d.note));
            out << "\n";
        }
    }
}

std::string LineCsv(const LineOutcome &outcome)
{
    std::string csv = CsvLine(
        {"station", "state", "model", "folder_model", "code", "drive", "folder", "reason"});
    for (const StationOutcome &s : outcome.stations) {
        const std::vector<std::string> head
            = {StationText(s.station), StateText(s), ModelText(s.model),
               s.folderModel < 0 ? "-" : ModelText(s.folderModel)};
        // The heading has eight columns and head fills four. Three blanks keep the reason in the
        // eighth, and the loop below then adds no row for this station.
        if (s.differences.empty()) {
            std::vector<std::string> row = head;
            row.insert(row.end(), {"", "", "", s.reason});
            csv += CsvLine(row);
        }
        for (const ParamDifference &d : s.differences) {
            std::vector<std::string> row = head;
            row.insert(row.end(), {CodeText(d.id), ValueText(d.id, d.driveValue),
                                   ValueText(d.id, d.folderValue), s.reason});
            csv += CsvLine(row);
        }
    }
    return csv;
}
