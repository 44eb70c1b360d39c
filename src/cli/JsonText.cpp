/*
 * Builds JSON text for strings and for arrays of strings or integers. JsonString quotes and
 * escapes one text; both array functions pass an item formatter to the shared JsonArray template,
 * which adds the brackets and commas.
 */
#include "cli/JsonText.h"

#include <cstdio>

std::string JsonString(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                json += escaped;
            } else {
                json += c;
            }
        }
    }
    return json + "\"";
}

namespace {

template<typename T, typename Format>
std::string JsonArray(const std::vector<T> &items, Format format)
{
    std::string json = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            json += ',';
        json += format(items[i]);
    }
    return json + "]";
}

} // namespace

std::string JsonStringArray(const std::vector<std::string> &texts)
{
    return JsonArray(texts, [](const std::string &text) { return JsonString(text); });
}

std::string JsonIntArray(const std::vector<int> &values)
{
    return JsonArray(values, [](int value) { return std::to_string(value); });
}
