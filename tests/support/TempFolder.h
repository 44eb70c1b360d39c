#pragma once

#include <string>

// A folder of its own for one test under the system's temporary folder, removed with all it
// holds when the object goes: every test that needs files makes them here, so parallel tests
// never meet and nothing stays behind.
class TempFolder
{
public:
    // The folder's name begins with `prefix`, so a left-over folder says whose it was. A folder
    // that cannot be made ends the test program: nothing of a test could be trusted without it.
    explicit TempFolder(const std::string &prefix = "qx725");
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const std::string &Path() const { return m_path; }
    std::string File(const std::string &name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};
