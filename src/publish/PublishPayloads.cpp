/*
 * Builds the JSON texts for the broker and reads the one kind that comes back, the set request.
 * The builders fill an ordered object, so fields appear in the order they are assigned, and pass
 * it to Dump for the text. ParseSetRequest checks only the form of a request; whether codes and
 * values make sense is left to its caller.
 */
#include "publish/PublishPayloads.h"

#include "comm/protocol/DriveIdentity.h"
#include "journal/JournalPlace.h"
#include "params/DriveModels.h"
#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// A text from a file (a title) may hold bytes that are not UTF-8: they are replaced rather
// than let the writer throw.
std::string Dump(const Json &json)
{
    // -1 keeps the text on one line, and false leaves characters beyond ASCII as UTF-8 instead of
    // escaping them.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

std::string InfoPayload(const StationInfo &info)
{
    Json json;
    json["station"] = info.station;
    json["model"] = {{"code", info.model}, {"name", ModelName(info.model)}};
    json["firmware"] = VersionText(info.version);
    json["title"] = info.title;
    json["port"] = info.port;
    return Dump(json);
}

std::string MonitorPayload(std::chrono::system_clock::time_point time, int station,
                           const std::vector<CStationPoll::Value> &values,
                           const std::string &failure)
{
    Json json;
    json["time"] = JournalTime(time);
    json["station"] = station;
    json["answering"] = failure.empty();
    // Made an object from the start, so a poll without values gives {} and not null.
    Json shown = Json::object();
    for (const CStationPoll::Value &value : values) {
        Json entry = {{"value", value.text}};
        // `unit` must point at a text; an empty one leaves the field out.
        if (*value.unit)
            entry["unit"] = value.unit;
        shown[value.name] = std::move(entry);
    }
    json["values"] = std::move(shown);
    if (!failure.empty())
        json["failure"] = failure;
    return Dump(json);
}

std::string ParametersPayload(std::chrono::system_clock::time_point time, int station,
                              const std::map<int, std::uint16_t> &values)
{
    Json parameters = Json::object();
    // The map runs by id and the object keeps that order, so the codes come out in the order of
    // their ids.
    for (const auto &[id, raw] : values)
        parameters[CodeText(id)] = FormatValue(Flags(id), raw);
    Json json;
    json["time"] = JournalTime(time);
    json["station"] = station;
    json["parameters"] = std::move(parameters);
    return Dump(json);
}

std::optional<std::map<std::string, std::string>> ParseSetRequest(const std::string &payload,
                                                                  std::string &error)
{
    // With false a syntax error gives a discarded value instead of an exception.
    const Json json = Json::parse(payload, nullptr, false);
    if (json.is_discarded() || !json.is_object() || json.empty()) {
        error = "not a JSON object of codes and values, such as {\"F07\": \"45.50\"}";
        return std::nullopt;
    }
    std::map<std::string, std::string> request;
    for (const auto &[code, value] : json.items()) {
        // One value of another type refuses the whole request: {"F07": 45.5} fails, since 45.5 is
        // a number.
        if (!value.is_string()) {
            error = code + ": the value must be a text, as the grid shows it (\"45.50\")";
            return std::nullopt;
        }
        request[code] = value.get<std::string>();
    }
    return request;
}

std::string SetResultPayload(std::chrono::system_clock::time_point time, const SetAnswer &answer)
{
    Json json;
    json["time"] = JournalTime(time);
    json["ok"] = answer.ok;
    // An empty map becomes {}, so `written` and `errors` are present in every result, unlike
    // `error`.
    json["written"] = answer.written;
    json["errors"] = answer.errors;
    if (!answer.error.empty())
        json["error"] = answer.error;
    return Dump(json);
}
