/*
 * Checks that the command table agrees with itself: no id and no key string occurs twice, and a
 * lookup by id leads back to its row. The fixed totals make a command or key that is added or
 * dropped show up here.
 */
#include "app/CommandCatalogue.h"
#include "app/CommandIds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(CommandCatalogue, EveryCommandHasOneRowAndIsFoundByItsNumber)
{
    std::set<int> ids;
    for (const CommandRow &row : CommandCatalogue::Rows()) {
        EXPECT_TRUE(ids.insert(row.id).second) << row.id << " has two rows";
        // Compares addresses, so Find must return the row inside the table and not a copy.
        EXPECT_EQ(CommandCatalogue::Find(row.id), &row);
    }
    EXPECT_EQ(ids.size(), 39u);
    // A text number that is no command, and the program's own title.
    EXPECT_EQ(CommandCatalogue::Find(2008), nullptr);
    EXPECT_EQ(CommandCatalogue::Find(128), nullptr);
}

TEST(CommandCatalogue, AKeyBelongsToOneCommand)
{
    std::set<std::string> keys;
    for (const CommandRow &row : CommandCatalogue::Rows()) {
        for (const char *key : row.keys) {
            // A row may have fewer keys than slots; the unused ones are null.
            if (key) {
                EXPECT_TRUE(keys.insert(key).second) << key << " twice";
            }
        }
    }
    EXPECT_EQ(keys.size(), 19u);
}

} // namespace
