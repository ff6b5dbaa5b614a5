// Start-up to content as a person feels it: from the program's own
// composition (what main() does) to the first drawn frame in which the
// front page shows news rows with their titles, against the portal
// stand-in running in the same process. Every start is a process of its
// own, so nothing of one start (memory caches, loaded singletons) helps the
// next; a cold start has an empty sandbox, a warm one the sandbox a previous
// start left behind (archived first pages, pictures on disk).
//
//   StartupBench            ten cold and ten warm starts, median and slowest
//   StartupBench --once DIR one start with DIR as its sandbox (used by the above)

#include "BenchChild.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kStarts = 10;

int startOnce(const std::string& home)
{
    BenchApp app(home);
    double milliseconds = app.launchUntil(BenchApp::frontPageShowsNews);
    if (milliseconds < 0)
        return app.finish("no news row with text within the time limit", 1);
    std::printf("%.1f\n", milliseconds);
    // What a start saves (archived pages, pictures) is written before the
    // next start comes.
    app.settle();
    return app.finish({}, 0);
}

void report(const char* name, const std::string& key, const std::vector<double>& figures, double target)
{
    BenchFigures summary(figures);
    std::printf("%-18s median %7.1f ms  slowest %7.1f ms  (%zu starts; target < %.0f ms: %s)\n", name, summary.median(), summary.max(),
        figures.size(), target, summary.median() < target && summary.max() < target ? "met" : "missed");
    printFigure(key + ".median_ms", summary.median());
    printFigure(key + ".slowest_ms", summary.max());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--once")
        return startOnce(argv[2]);

    std::vector<double> cold;
    for (int start = 0; start < kStarts; ++start) {
        BenchSandbox sandbox;
        double figure = runChildForFigure(argv[0], { "--once", sandbox.path() });
        if (figure < 0)
            return 1;
        cold.push_back(figure);
    }
    BenchSandbox warmSandbox;
    if (runChildForFigure(argv[0], { "--once", warmSandbox.path() }) < 0)
        return 1;
    std::vector<double> warm;
    for (int start = 0; start < kStarts; ++start) {
        double figure = runChildForFigure(argv[0], { "--once", warmSandbox.path() });
        if (figure < 0)
            return 1;
        warm.push_back(figure);
    }
    report("cold start", "startup.cold", cold, 300);
    report("warm start", "startup.warm", warm, 150);
    return 0;
}
