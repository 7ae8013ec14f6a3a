#include <gtest/gtest.h>

#include "host/Storage.h"
#include "support/TempDir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // No test may touch the user's real data folder (save games, preferences).
    testsupport::TempDir persistent;
    host::Storage::SetRoot(persistent.Path());
    return RUN_ALL_TESTS();
}
