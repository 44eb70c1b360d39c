#pragma once

// What the document tests share: the files tests/data/make_document_files.py writes from the
// layout table and the contents it puts into them; each test's own folder is a TempFolder.

#include "support/TempFolder.h"

#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

inline std::string FixturePath(const std::string &name)
{
    return std::string(QX_TEST_DATA_DIR) + "/documents/" + name;
}

inline std::string ReadBytes(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

inline void WriteBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The contents of the pattern files, as the script makes them.
inline int PatternValue(int row, int column)
{
    static const std::map<int, int> special
        = {{3, 10}, {4, 0x0A0A0A0A}, {5, -1}, {6, 2147483647}, {7, -2147483647 - 1}};
    if (row >= 111)
        return 0;
    if (const auto it = special.find(row); it != special.end())
        return it->second;
    return row * 37 + column * 1000;
}

inline std::string PatternStationTitle(int station)
{
    if (station % 3 == 0)
        return "";
    if (station % 3 == 1)
        return std::to_string(station) + "号泵站";
    return "Line " + std::to_string(station) + " 传送带";
}

inline const std::array<std::string, 8> kPatternPrintTitles
    = {"参数表", "凯斯特林公司", "张三", "V1.2", "2026-12-31", "备注一", "", "备注三 end"};

// A parameter file as the old Windows tool writes it, put together byte by byte: model 0, 50 Hz,
// rows 0..110 shown, every value `value`, station titles and print title as the raw bytes
// given (code page 936), the rest empty.
inline std::string OldToolParameterFile(const std::map<int, std::string> &stationTitles,
                                        const std::map<int, std::string> &printTitles,
                                        int value = 0)
{
    std::string bytes = " QX725 Ver:1.2.060623\nParameter\n";
    const auto int32 = [&bytes](int number) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((static_cast<unsigned>(number) >> shift) & 0xFF);
    };
    int32(0); // compare mode
    int32(0); // model
    bytes += '\x01';
    for (int row = 0; row < 300; ++row)
        bytes += row < 111 ? '\x01' : '\x00';
    for (int row = 0; row < 300; ++row)
        int32(row < 111 ? value : 0);
    const auto lines = [&bytes](const std::map<int, std::string> &texts, int count) {
        for (int i = 1; i <= count; ++i) {
            const auto it = texts.find(i);
            bytes += (it == texts.end() ? std::string() : it->second) + "\n";
        }
    };
    lines(stationTitles, 254);
    lines(printTitles, 8);
    return bytes;
}

// Where the texts begin in such a file: after the header, kind, mode, model, frequency, flags
// and values.
inline constexpr std::size_t kOldToolTextsOffset = 22 + 10 + 4 + 4 + 1 + 300 + 1200;
