// The main of the core's tests: Google Test's own, with a data folder for each test program.
#include "support/JournalFolder.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new JournalFolder); // gtest owns and deletes it
    return RUN_ALL_TESTS();
}
