// SPDX-License-Identifier: MIT
// The main of every test program. Before anything else it creates the file
// named by QV_TEST_STARTED_FILE, when that is set: the wine runner
// (cmake/wine-run.sh) takes a missing file as wine having failed to start the
// program, and a present one as the program's own outcome, never to be run
// again. Then it runs GoogleTest.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (const char* startedFile = std::getenv("QV_TEST_STARTED_FILE")) {
        if (std::FILE* file = std::fopen(startedFile, "w"))
            std::fclose(file);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
