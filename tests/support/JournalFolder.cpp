/*
 * Points QX725_DATA_DIR at a fresh temporary folder before the tests and lets go of that folder
 * afterwards.
 */
#include "support/JournalFolder.h"

#include "support/TempFolder.h"

#include <cstdlib>

JournalFolder::JournalFolder() = default;
JournalFolder::~JournalFolder() = default;

void JournalFolder::SetUp()
{
    m_folder = std::make_unique<TempFolder>("qx725-data");
    ::setenv("QX725_DATA_DIR", m_folder->Path().c_str(), 1);
}

void JournalFolder::TearDown()
{
    m_folder.reset();
}
