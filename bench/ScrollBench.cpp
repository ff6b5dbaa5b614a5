// Scrolling real screens as a finger does: the front page, the game zone's
// home and the news list (two hundred rows), filled by the portal stand-in, each flung to its end and
// back through the test driver while their pictures arrive; every frame
// the program asks for is laid out and drawn whole at 750 x 1334, and its
// time is what the figures tell.
//
//   ScrollBench

#include "BenchChild.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScrollView.h"
#include "shell/AppDelegate.h"
#include "shell/CodeTabbar.h"
#include "shell/TabBarViewController.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kMostFlings = 12;
constexpr CGFloat kFlingDistance = 420;
constexpr int kFlingSteps = 5;
constexpr double kFlingSeconds = 0.08;
constexpr double kSecondsAfterFling = 1.5;
constexpr double kFrameBudgetMilliseconds = 16.7;
constexpr double kMedianTargetMilliseconds = 4;
constexpr size_t kNewsListRows = 200;

// The news list's answer with `kNewsListRows` rows: the stand-in's rows
// over and over, each with an id and a title of its own.
std::string longNewsList()
{
    auto text = FileSystem::readTextFile(DevPortal::defaultFixturesDirectory() + "/bodies/content/news-column-list.json");
    Value reply = text ? JSON::parseOrNull(*text) : Value();
    const Value& rows = reply["result"]["content"];
    if (!rows.isArray() || rows.asArray().empty())
        return {};
    Value longRows = Value::array();
    for (size_t row = 0; row < kNewsListRows; ++row) {
        Value copy = rows[row % rows.asArray().size()];
        copy.set("id", static_cast<int64_t>(900000 + row));
        copy.set("title", "第" + std::to_string(row + 1) + "条 " + copy["title"].stringValue());
        longRows.append(copy);
    }
    Value result = reply["result"];
    result.set("content", longRows);
    result.set("rowCount", static_cast<int64_t>(kNewsListRows));
    result.set("more", false);
    reply.set("result", result);
    return JSON::write(reply).value_or(std::string());
}

// The screen's main list: the shown scroll view with the most area that
// has more to show than fits.
std::shared_ptr<UIScrollView> mainList(const UITestDriver& driver)
{
    std::shared_ptr<UIScrollView> largest;
    CGFloat largestArea = 0;
    for (const auto& list : driver.findAll<UIScrollView>()) {
        CGSize size = list->bounds().size;
        if (list->contentSize().height <= size.height || size.width * size.height <= largestArea)
            continue;
        largest = list;
        largestArea = size.width * size.height;
    }
    return largest;
}

bool atEnd(const UIScrollView& list, bool down)
{
    CGFloat end = list.contentSize().height - list.bounds().size.height;
    return down ? list.contentOffset().y >= end - 1 : list.contentOffset().y <= 1;
}

// Flings the list towards its end and back to its top, drawing the frames
// between the flings: their times in milliseconds. `flings` counts the
// flings to the end, `reachedEnd` tells whether they got there.
std::vector<double> flingThrough(BenchApp& app, UIScrollView& list, int& flings, bool& reachedEnd)
{
    std::vector<double> frames;
    flings = 0;
    for (bool down : { true, false }) {
        for (int fling = 0; fling < kMostFlings && !atEnd(list, down); ++fling) {
            CGRect shown = list.convertRect_toView(list.bounds(), nullptr);
            CGFloat x = CGRectGetMidX(shown);
            CGFloat low = CGRectGetMaxY(shown) - 60;
            CGPoint from { x, down ? low : low - kFlingDistance };
            CGPoint to { x, down ? low - kFlingDistance : low };
            app.driver().drag(from, to, kFlingSteps, kFlingSeconds, list.window());
            auto drawn = app.drawFramesFor(kSecondsAfterFling);
            frames.insert(frames.end(), drawn.begin(), drawn.end());
            flings += down ? 1 : 0;
        }
        if (down)
            reachedEnd = atEnd(list, true);
    }
    return frames;
}

bool report(const char* name, BenchApp& app)
{
    auto list = mainList(app.driver());
    if (!list) {
        std::fprintf(stderr, "%s: no list to scroll\n", name);
        return false;
    }
    int flings = 0;
    bool reachedEnd = false;
    BenchFigures frames(flingThrough(app, *list, flings, reachedEnd));
    std::printf("%-16s %2d flings to %s, %4zu frames  median %6.2f ms  p99 %6.2f ms  over 16.7 ms: %zu  (target median < %.0f ms: %s, none over: %s)\n", name, flings,
        reachedEnd ? "its end" : "no end", frames.count(), frames.median(), frames.percentile(0.99), frames.countOver(kFrameBudgetMilliseconds), kMedianTargetMilliseconds,
        frames.median() < kMedianTargetMilliseconds ? "met" : "missed", frames.countOver(kFrameBudgetMilliseconds) == 0 ? "met" : "missed");
    std::string key = std::string("scroll.") + name;
    printFigure(key + ".median_ms", frames.median());
    printFigure(key + ".p99_ms", frames.percentile(0.99));
    printFigure(key + ".frames_over_budget", static_cast<double>(frames.countOver(kFrameBudgetMilliseconds)));
    return true;
}

bool tapTab(BenchApp& app, const std::string& key)
{
    auto tabs = AppDelegate::getAppDelegate()->tabBarViewController();
    if (!tabs)
        return false;
    const auto& keys = tabs->tabKeys();
    auto position = std::find(keys.begin(), keys.end(), key) - keys.begin();
    auto* button = tabs->customTabbar()->viewWithTag(CodeTabbar::buttonTagBase + position);
    return button && app.driver().tap(button->sharedView());
}

} // namespace

int main()
{
    BenchSandbox sandbox;
    BenchApp app(sandbox.path());
    std::string newsList = longNewsList();
    if (newsList.empty() || !app.portal().addVariant("content.newsColumnList", newsList))
        app.finish("the stand-in's news list does not read as expected", 1);
    if (app.launchUntil(BenchApp::frontPageShowsNews) < 0)
        app.finish("no news row with text within the time limit", 1);
    app.settle();
    bool reported = report("front page", app);
    if (!tapTab(app, CodeTabbar::gameKey))
        app.finish("no game tab to tap", 1);
    app.settle();
    reported = report("game zone home", app) && reported;
    if (!UIApplication::sharedApplication().openURL(URL("app.orvik://gl/newsentry")))
        app.finish("the news list does not open", 1);
    app.settle();
    reported = report("news list", app) && reported;
    return app.finish({}, reported ? 0 : 1);
}
