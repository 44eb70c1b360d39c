#pragma once

#include "journal/Journal.h"
#include "support/JournalWrites.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

// A journal of its own in a temporary folder, and rows to put in it.
class JournalFixture : public ::testing::Test
{
protected:
    std::string JournalFile() const { return m_folder.File("data/journal.sqlite3"); }

    static JournalRow Write(int station, const std::string &code, const std::string &after,
                            const std::string &port = "/dev/ttyUSB0")
    {
        JournalRow row = WriteRow(port, station, code, "", ""); // stamped by the journal
        row.before = "0.00";
        row.after = after;
        return row;
    }

    // The journal's file through SQLite itself, past CJournal: what another program sees.
    static std::string Scalar(const std::string &path, const char *sql)
    {
        sqlite3 *db = nullptr;
        std::string value = "(cannot open)";
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt *statement = nullptr;
            value = "(no row)";
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK
                && sqlite3_step(statement) == SQLITE_ROW) {
                const unsigned char *text = sqlite3_column_text(statement, 0);
                value = text ? reinterpret_cast<const char *>(text) : "";
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return value;
    }

    TempFolder m_folder{"qx725-journal"};
};
