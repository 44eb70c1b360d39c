#pragma once

// What the document tests share: the files tests/data/make_document_files.py writes from the
// layout table, the contents it puts into them, and a scratch folder.

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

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

// A folder of its own for each test, removed afterwards.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        char dir[] = "/tmp/qx725-doc-XXXXXX";
        if (!::mkdtemp(dir))
            std::abort(); // nothing of this test could be trusted without its own folder
        m_path = dir;
    }
    ~ScratchFolder() { std::system(("rm -rf '" + m_path + "'").c_str()); }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    std::string File(const std::string &name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};
