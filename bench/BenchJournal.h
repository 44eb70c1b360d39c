#pragma once

#include <cstdlib>
#include <filesystem>

// The writes go on record in a journal of the benchmark's own, never the user's.
class BenchJournal
{
public:
    BenchJournal()
    {
        if (::mkdtemp(m_folder) != nullptr)
            ::setenv("QX725_DATA_DIR", m_folder, 1);
        else
            m_folder[0] = '\0';
    }
    ~BenchJournal()
    {
        if (m_folder[0] != '\0')
            std::filesystem::remove_all(m_folder);
    }
    BenchJournal(const BenchJournal &) = delete;
    BenchJournal &operator=(const BenchJournal &) = delete;

private:
    char m_folder[32] = "/tmp/qx725-bench-journal-XXXXXX";
};
