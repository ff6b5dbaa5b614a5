#include "devportal/DevPortal.h"
#include "devportal/PortalShowcase.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

namespace {

// A signal only writes a byte here; main() waits for it and stops cleanly.
int g_stopPipe[2] = { -1, -1 };

void requestStop(int)
{
    char byte = 0;
    // write() may be called inside a signal handler, while stdio and most library calls may not.
    // The result is kept only to quiet the unused-result warning.
    [[maybe_unused]] auto written = ::write(g_stopPipe[1], &byte, 1);
}

void printUsage()
{
    std::fprintf(stderr,
        "usage: orvik-devportal [--port N] [--fixtures DIR] [--plain] [--static /PREFIX/=DIR]...\n"
        "Serves the portal's fixture routes on 127.0.0.1; --port 0 (the default)\n"
        "picks a free port. The port is printed on the first line of output.\n"
        "Lists, details and pictures answer with the full content of a running\n"
        "portal; --plain answers with the fixture files alone, as the tests do.\n");
}

}

int main(int argc, char** argv)
{
    int port = 0;
    std::string fixtures = DevPortal::defaultFixturesDirectory();
    bool plain = false;
    std::vector<std::pair<std::string, std::string>> staticFolders;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        bool hasValue = i + 1 < argc;
        // An option that needs a value but comes last fails its hasValue test and falls through to
        // the usage text with exit code 2.
        if (argument == "--port" && hasValue) {
            port = std::atoi(argv[++i]);
        } else if (argument == "--fixtures" && hasValue) {
            fixtures = argv[++i];
        } else if (argument == "--plain") {
            plain = true;
        } else if (argument == "--static" && hasValue) {
            std::string mount = argv[++i];
            // Splits at the first "=", so "/a/=dir=x" mounts the folder "dir=x" under "/a/".
            auto equals = mount.find('=');
            if (equals == std::string::npos) {
                printUsage();
                return 2;
            }
            staticFolders.emplace_back(mount.substr(0, equals), mount.substr(equals + 1));
        } else {
            printUsage();
            return argument == "--help" ? 0 : 2;
        }
    }

    // The pipe must exist before the handlers are installed, because requestStop writes to it at
    // once.
    if (::pipe(g_stopPipe) != 0)
        return 1;
    struct sigaction action {};
    action.sa_handler = requestStop;
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    DevPortal portal(fixtures);
    if (!portal.loadFixtures()) {
        for (const auto& error : portal.errors())
            std::fprintf(stderr, "orvik-devportal: %s\n", error.c_str());
        return 1;
    }
    if (!plain) {
        // Routes that are not found only give a warning; the server still starts.
        for (const auto& missing : PortalShowcase::install(portal))
            std::fprintf(stderr, "orvik-devportal: no fixture route %s for the full content\n", missing.c_str());
    }
    for (const auto& [prefix, directory] : staticFolders)
        portal.addStaticDirectory(prefix, directory);
    if (portal.start(port) == 0) {
        std::fprintf(stderr, "orvik-devportal: cannot listen on 127.0.0.1:%d: %s\n", port, std::strerror(errno));
        return 1;
    }
    // Prints the port in use rather than the one asked for, which may be 0. The flush matters when
    // the output is a pipe: it is then buffered, and a waiting parent process would not see the
    // line.
    std::printf("%d\n", portal.port());
    std::fflush(stdout);
    std::fprintf(stderr, "orvik-devportal: serving %s at %s\n", fixtures.c_str(), portal.baseURL().c_str());

    char byte = 0;
    // A signal that came before this read is not lost, since its byte waits in the pipe. Only an
    // interrupted read is tried again.
    while (::read(g_stopPipe[0], &byte, 1) < 0 && errno == EINTR) {
    }
    portal.stop();
    return 0;
}
