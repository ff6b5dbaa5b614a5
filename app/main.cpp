#include "platform/foundation/NSBundle.h"
#include "platform/foundation/RunLoop.h"

#include <cstdio>
#include <cstring>

namespace {

void printUsage()
{
    std::printf("usage: orvik [--version] [--help]\n");
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("orvik %s\n", NSBundle::mainBundle()->shortVersionString().c_str());
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            printUsage();
            return 0;
        }
        std::fprintf(stderr, "orvik: unknown option %s\n", argv[i]);
        printUsage();
        return 2;
    }

    // Start the main run loop and stop it again once start-up work has run.
    RunLoop& loop = RunLoop::main();
    loop.post([&loop] { loop.stop(); });
    loop.run();
    return 0;
}
