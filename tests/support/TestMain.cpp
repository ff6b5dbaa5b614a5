#include "platform/foundation/Process.h"
#include "platform/foundation/TurnWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Every test program runs with a fresh sandbox of its own (ctest starts one
// process per test) and a pinned time zone, so no test sees another's files.
int main(int argc, char** argv)
{
    char pattern[] = "/tmp/orvik-test-XXXXXX";
    const char* sandbox = mkdtemp(pattern);
    if (!sandbox)
        return 2;
    setenv("ORVIK_HOME", sandbox, 1);
    setenv("TZ", "Asia/Shanghai", 1);

    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();

    // Changes of the last turn (settings, the analytics log) land before
    // the sandbox goes, not in a sandbox made again at exit.
    TurnWriter::flushAll();
    std::error_code ignored;
    std::filesystem::remove_all(sandbox, ignored);
    Process::exitImmediately(result);
}
