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
