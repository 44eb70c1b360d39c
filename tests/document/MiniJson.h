/*
 * Parses a complete JSON text into a tree of Json values that tests can query. JsonReader::Parse
 * is the only way in: it runs a recursive descent in which Value looks at one character and hands
 * over to the reader for that type, and objects and arrays call Value again for their contents.
 * The readers share one position that only moves forward, and a false from any of them travels up
 * and turns the whole result into nullopt.
 */
#pragma once

// A small strict JSON reader for checking what qx725ctl prints: objects keep their key order,
// numbers are integers (all the program prints), and anything malformed makes Parse fail.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct JsonMember;

// The kind tells which field carries the value; the others stay at their defaults. A
// default-constructed Json is null.
struct Json
{
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    long long number = 0;
    std::string text;
    std::vector<Json> items;
    // A vector may hold a type that is still incomplete, a std::pair<std::string, Json> may not:
    // the member type is named here and defined once Json is complete.
    std::vector<JsonMember> members;

    const Json *Find(std::string_view key) const;
    std::vector<std::string> Keys() const;
    // Does not check kinds: an item that is not a string adds an empty text, so ["a", 1] gives "a"
    // and "". The result always has as many entries as the array.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        texts.reserve(items.size());
        for (const Json &item : items)
            texts.push_back(item.text);
        return texts;
    }
    // As with Texts, an item of another kind is not skipped but adds its default, here 0.
    std::vector<long long> Numbers() const
    {
        std::vector<long long> numbers;
        numbers.reserve(items.size());
        for (const Json &item : items)
            numbers.push_back(item.number);
        return numbers;
    }
};

struct JsonMember
{
    // Lets emplace_back build a member in place from a key and a value.
    JsonMember(std::string key, Json value)
        : first(std::move(key))
        , second(std::move(value))
    {}
    std::string first;
    Json second;
};

// Returns the first match if a key is repeated, and nullptr if it is absent or this is not an
// object. The pointer leads into this Json and must not outlive it. A key whose value is null
// still gives a non-null pointer.
inline const Json *Json::Find(std::string_view key) const
{
    for (const auto &[name, value] : members) {
        if (name == key)
            return &value;
    }
    return nullptr;
}

inline std::vector<std::string> Json::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(members.size());
    for (const auto &member : members)
        keys.push_back(member.first);
    return keys;
}

class JsonReader
{
public:
    static std::optional<Json> Parse(std::string_view text)
    {
        JsonReader reader(text);
        Json value;
        if (!reader.Value(value))
            return std::nullopt;
        // Blanks may follow the value, such as a final newline, but nothing else: "1 2" is
        // rejected because the position stops before the 2.
        reader.Blanks();
        if (reader.m_pos != text.size())
            return std::nullopt;
        return value;
    }

private:
    explicit JsonReader(std::string_view text)
        : m_text(text)
    {}

    void Blanks()
    {
        while (m_pos < m_text.size() && std::string_view(" \t\r\n").find(m_text[m_pos]) != npos)
            ++m_pos;
    }
    // Skips blanks even when the character does not match; the position then rests on the next
    // significant character.
    bool Take(char c)
    {
        Blanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // Matches only the letters themselves. In "truex" it accepts "true", and the caller then fails
    // on the x.
    bool Word(std::string_view word)
    {
        if (m_text.substr(m_pos, word.size()) != word)
            return false;
        m_pos += word.size();
        return true;
    }

    // Expects a freshly made Json: the null branch sets no kind and relies on the default. Any
    // unexpected character ends up in Number, which fails for lack of digits.
    bool Value(Json &value)
    {
        Blanks();
        if (m_pos >= m_text.size())
            return false;
        const char c = m_text[m_pos];
        if (c == '{')
            return Object(value);
        if (c == '[')
            return Array(value);
        if (c == '"') {
            value.kind = Json::Kind::String;
            return String(value.text);
        }
        if (c == 't' || c == 'f') {
            value.kind = Json::Kind::Bool;
            value.boolean = c == 't';
            return Word(c == 't' ? "true" : "false");
        }
        if (c == 'n')
            return Word("null");
        return Number(value);
    }

    bool Object(Json &value)
    {
        value.kind = Json::Kind::Object;
        ++m_pos;
        // The empty object is handled before the loop, because the loop demands a member after
        // each comma. That is also why {"a":1,} fails.
        if (Take('}'))
            return true;
        do {
            std::string key;
            Json member;
            // String expects the quote at the current position and skips nothing itself, unlike
            // Take and Value.
            Blanks();
            if (!String(key) || !Take(':') || !Value(member))
                return false;
            value.members.emplace_back(std::move(key), std::move(member));
        } while (Take(','));
        return Take('}');
    }

    bool Array(Json &value)
    {
        value.kind = Json::Kind::Array;
        ++m_pos;
        // As in Object, only an empty array may close here; in [1,] the loop asks for another
        // value and finds the bracket.
        if (Take(']'))
            return true;
        do {
            Json item;
            if (!Value(item))
                return false;
            value.items.push_back(std::move(item));
        } while (Take(','));
        return Take(']');
    }

    bool Number(Json &value)
    {
        value.kind = Json::Kind::Number;
        const std::size_t start = m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '-')
            ++m_pos;
        const std::size_t digits = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
            ++m_pos;
        // Rejects a lone minus sign and anything that is not a number. For 1.5 only the 1 is
        // taken, and the point left behind makes the caller fail.
        if (m_pos == digits)
            return false;
        value.number = std::stoll(std::string(m_text.substr(start, m_pos - start)));
        return true;
    }

    // Handles codes up to 0xFFFF, all that four hex digits can give. For example, 0x20AC becomes
    // the three bytes E2 82 AC, and 0xE9 becomes C3 A9.
    static void AppendUtf8(std::string &out, unsigned code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool String(std::string &out)
    {
        if (m_pos >= m_text.size() || m_text[m_pos] != '"')
            return false;
        ++m_pos;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"')
                return true;
            // The cast matters where char is signed: bytes of UTF-8 text would be negative there
            // and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return false; // control characters must be escaped
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size())
                return false;
            const char e = m_text[m_pos++];
            // The two strings are parallel: the n at index 5 here stands for the line feed at
            // index 5 of the next one, so entries must be added to both.
            const std::string_view simple = "\"\\/bfnrt";
            const std::string_view meant = "\"\\/\b\f\n\r\t";
            if (const auto k = simple.find(e); k != std::string_view::npos) {
                out += meant[k];
            } else if (e == 'u' && m_pos + 4 <= m_text.size()) {
                AppendUtf8(out, static_cast<unsigned>(
                                    std::stoul(std::string(m_text.substr(m_pos, 4)), nullptr, 16)));
                m_pos += 4;
            } else {
                return false;
            }
        }
        return false;
    }

    static constexpr std::size_t npos = std::string_view::npos;
    // Only a view of the caller's text. Parse keeps the reader local and the tree copies its
    // strings, so the text need not outlive the call.
    std::string_view m_text;
    std::size_t m_pos = 0;
};
