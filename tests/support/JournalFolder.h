#pragma once

#include <gtest/gtest.h>

#include <memory>

class TempFolder;

// Gives each test program a data folder of its own (QX725_DATA_DIR), so that the writes its
// tests make, and the programs it starts, journal there and never in the user's own journal.
// Each test runs as a program of its own, so each test has its own journal too.
class JournalFolder : public testing::Environment
{
public:
    JournalFolder();
    ~JournalFolder() override;

    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<TempFolder> m_folder;
};
