/*
 * Turns a LineManifest into JSON text and back, and moves block limits between the manifest and
 * the list form. Reading is strict about what identifies a station and lenient about the rest:
 * ParseManifest passes each entry to ReadStation and gives up on the whole text at the first bad
 * one, while optional keys fall back to defaults. The helpers that read JSON let its exceptions
 * pass, so they have to be called inside ParseManifest's try block. In the manifest a block limit
 * of 0 means none, which the list form expresses as kMaxBlock.
 */
#include "line/LineManifest.h"

#include "comm/job/StationList.h"
#include "comm/protocol/DriveIdentity.h"
#include "comm/protocol/DriveProtocol.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <set>

namespace {

using Json = nlohmann::ordered_json;

constexpr const char *kFormatName = "qx725-line";

// "1.2" -> 12; nothing for anything else.
std::optional<int> VersionOf(const std::string &text)
{
    // Exactly one digit may follow the dot and at least one must precede it: "1.25" fails because
    // its second last character is '2'.
    if (text.size() < 3 || text[text.size() - 2] != '.')
        return std::nullopt;
    int value = 0;
    // The digits are joined across the dot: "1.2" gives 1, then 1 * 10 + 2 = 12, and "10.3" gives
    // 103.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == text.size() - 2)
            continue;
        // The cap is tested before the multiplication, so the value cannot pass 1000009 and an
        // endless row of digits cannot overflow the int.
        if (text[i] < '0' || text[i] > '9' || value > 100000)
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

Json LineJson(const ManifestLine &line)
{
    return Json{{"port", line.port},     {"baud", line.baud},          {"data_bits", line.dataBits},
                {"parity", line.parity}, {"stop_bits", line.stopBits}, {"freq50", line.freq50}};
}

// A missing key takes the same default as ManifestLine; a key of the wrong type throws. The key
// names must match those in LineJson.
ManifestLine LineOf(const Json &json)
{
    ManifestLine line;
    line.port = json.value("port", "");
    line.baud = json.value("baud", 38400);
    line.dataBits = json.value("data_bits", 8);
    line.parity = json.value("parity", 0);
    line.stopBits = json.value("stop_bits", 0);
    line.freq50 = json.value("freq50", false);
    return line;
}

bool ReadStation(const Json &json, ManifestStation &station, std::string *error)
{
    // These three keys are required: `at` throws when one is missing. The others below may be
    // absent.
    station.station = json.at("station").get<int>();
    station.file = json.at("file").get<std::string>();
    station.model = json.at("model").get<int>();
    station.modelName = json.value("model_name", "");
    station.title = json.value("title", "");
    // A limit the program cannot use is no limit: the drive is asked in full blocks again.
    const auto blockOf = [&json](const char *key) {
        const int value = json.value(key, 0);
        return value >= 1 && value <= CDriveProtocol::kMaxBlock ? value : 0;
    };
    station.readBlock = blockOf("read_block");
    station.writeBlock = blockOf("write_block");
    // A missing version counts as "0.0" and is accepted as 0, but one that is present and
    // malformed refuses the station.
    const std::optional<int> version = VersionOf(json.value("version", "0.0"));
    if (station.station < kFirstStation || station.station > kLastStation) {
        *error = "站号 " + std::to_string(station.station) + " 不在 1..254 之内";
        return false;
    }
    // The name is compared whole, so for station 7 only "S007.qx7" passes; "S7.qx7" or
    // "../S007.qx7" does not.
    if (station.file != StationFileName(station.station)) {
        *error = "站号 " + std::to_string(station.station) + ": 文件 \"" + station.file + "\" 应为 "
                 + StationFileName(station.station);
        return false;
    }
    if (!version) {
        *error = "站号 " + std::to_string(station.station) + ": 版本错误";
        return false;
    }
    station.version = *version;
    return true;
}

} // namespace

std::vector<StationBlockLimit> BlockLimitsOf(const LineManifest &manifest)
{
    std::vector<StationBlockLimit> limits;
    for (const ManifestStation &s : manifest.stations) {
        // With a limit on one side only, the other side gets the full block: read 10 and write 0
        // become 10 and kMaxBlock. A station with neither is left out.
        if (s.readBlock > 0 || s.writeBlock > 0)
            limits.push_back({s.station, s.readBlock > 0 ? s.readBlock : CDriveProtocol::kMaxBlock,
                              s.writeBlock > 0 ? s.writeBlock : CDriveProtocol::kMaxBlock});
    }
    return limits;
}

void KeepBlockLimits(LineManifest &manifest, const std::vector<StationBlockLimit> &limits)
{
    for (ManifestStation &s : manifest.stations) {
        for (const StationBlockLimit &limit : limits) {
            if (limit.station != s.station)
                continue;
            // The reverse of BlockLimitsOf: a full block is stored as 0, so the manifest records
            // only real restrictions. Stations without an entry in `limits` keep what they had.
            s.readBlock = limit.read < CDriveProtocol::kMaxBlock ? limit.read : 0;
            s.writeBlock = limit.write < CDriveProtocol::kMaxBlock ? limit.write : 0;
        }
    }
}

std::string StationFileName(int station)
{
    char name[16];
    // Padding to three digits gives 7 the name "S007.qx7" and 254 "S254.qx7", so the names sort in
    // station order.
    std::snprintf(name, sizeof name, "S%03d.qx7", station);
    return name;
}

std::string FormatManifest(const LineManifest &manifest)
{
    Json stations = Json::array();
    for (const ManifestStation &s : manifest.stations) {
        stations.push_back(Json{{"station", s.station},
                                {"file", s.file},
                                {"model", s.model},
                                {"model_name", s.modelName},
                                {"version", VersionText(s.version)},
                                {"title", s.title}});
        // The key is written only for a limit that was found; when it is absent, reading gives 0
        // again.
        if (s.readBlock > 0)
            stations.back()["read_block"] = s.readBlock;
        if (s.writeBlock > 0)
            stations.back()["write_block"] = s.writeBlock;
    }
    Json failed = Json::array();
    for (const ManifestFailure &f : manifest.failed)
        failed.push_back(Json{{"station", f.station}, {"reason", f.reason}});
    const Json json{
        {"format", kFormatName},           {"format_version", LineManifest::kFormatVersion},
        {"made", manifest.made},           {"line", LineJson(manifest.line)},
        {"stations", std::move(stations)}, {"failed", std::move(failed)}};
    // Texts that are not UTF-8 (a damaged title) are written with U+FFFD, never refused.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<LineManifest> ParseManifest(const std::string &text, std::string *error)
{
    // Gives the code below something to write to when the caller passes null, as TitlesOf does, so
    // no later step has to test the pointer.
    std::string ignored;
    if (error == nullptr)
        error = &ignored;
    try {
        const Json json = Json::parse(text);
        // The object test comes first because `value` throws on any other kind of JSON, and a
        // plain array should draw this message instead.
        if (!json.is_object() || json.value("format", "") != kFormatName) {
            *error = "不是整线清单";
            return std::nullopt;
        }
        LineManifest manifest;
        manifest.made = json.value("made", "");
        if (json.contains("line"))
            manifest.line = LineOf(json.at("line"));
        std::set<int> seen;
        for (const Json &entry : json.at("stations")) {
            ManifestStation station;
            if (!ReadStation(entry, station, error))
                return std::nullopt;
            // insert reports false for a number already in the set. A repeated station would
            // otherwise overwrite the earlier one in maps keyed by station.
            if (!seen.insert(station.station).second) {
                *error = "站号 " + std::to_string(station.station) + " 列出两次";
                return std::nullopt;
            }
            manifest.stations.push_back(station);
        }
        if (json.contains("failed")) {
            for (const Json &entry : json.at("failed"))
                manifest.failed.push_back(
                    {entry.value("station", 0), entry.value("reason", std::string())});
        }
        return manifest;
    } catch (const nlohmann::json::exception &e) {
        *error = std::string("整线清单格式错误: ") + e.what();
        return std::nullopt;
    }
}
