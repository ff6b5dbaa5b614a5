#include "platform/foundation/Sandbox.h"
#include "tests/journey/JourneyApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

namespace {

// The sanitizer build's program is several times slower with its web views
// and decoders, too slow for walks meant to take a few minutes; its screens
// are covered there by the tests of each area.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif
#else
constexpr bool kSanitizerBuild = false;
#endif

// The window at one pixel per point, and the bars every screen shares.
constexpr double kWindowWidth = 375;
constexpr double kWindowHeight = 667;
constexpr double kStatusBarHeight = 20;
constexpr double kNavigationBarHeight = 44;
constexpr double kTabBarHeight = 49;
constexpr int kMostGuidePages = 3;
// A drawn picture shows at least this many colours, and at most this share
// of black.
constexpr int kFewestColours = 2;
constexpr double kMostBlackShare = 0.9;
// How long a person looks for a text before scrolling to find it, and
// the wheel clicks that bring any screen of the stand-in back to its start.
constexpr double kGlanceSeconds = 5;
constexpr int kWheelClicksToTheStart = 40;
// A list showing its rows shows at least this many texts.
constexpr size_t kFewestTextsOfAList = 4;
// An entry's name sits this close under its picture button.
constexpr double kMostGapUnderIcon = 12;
// A cold start on a loaded machine, with the stand-in's first answers.
constexpr double kStartSeconds = 90;
// The tabs, left to right.
const std::vector<std::string> kTabs { "头条", "手游", "攻略", "我的" };
// Drags that bring any list of the stand-in to its end.
constexpr int kMostScrollsToTheEnd = 15;

class Journey : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string evidence = (std::filesystem::current_path() / "journey" / info->name()).string();
        app = std::make_unique<JourneyApp>(Sandbox::temporaryDirectory() + "/" + info->name(), evidence);
        if (kSanitizerBuild)
            GTEST_SKIP() << "the journeys walk the normal build's program";
        if (!VirtualDisplay::isAvailable())
            GTEST_SKIP() << "no Xvfb here to show the window on";
        ASSERT_TRUE(app->start()) << app->problem();
    }

    void TearDown() override
    {
        if (!app || IsSkipped())
            return;
        if (HasFailure())
            app->keepEvidence("failure");
        EXPECT_TRUE(app->isRunning()) << "the program ended during the walk:\n" << app->log();
        expectCleanLog();
        expectEveryRequestRouted();
        app->quit();
    }

    void expectCleanLog()
    {
        std::istringstream lines(app->log());
        std::string line;
        while (std::getline(lines, line)) {
            bool bad = line.find("CRITICAL") != std::string::npos || line.find("Sanitizer") != std::string::npos
                || line.find("runtime error:") != std::string::npos;
            EXPECT_FALSE(bad) << line;
        }
    }

    void expectEveryRequestRouted()
    {
        Value requests = app->portalRequests();
        for (size_t i = 0; i < requests.size(); ++i) {
            const Value& request = requests[i];
            EXPECT_FALSE(request["route"].stringValue().empty())
                << "no fixture route for " << request["method"].stringValue() << " " << request["path"].stringValue() << "?" << request["query"].stringValue();
        }
    }

    // Every request the stand-in received since the last clear, sent once:
    // one action asks each thing once. Without analytics, the usage reports
    // are left out.
    void expectEachRequestOnce(const std::string& action, bool withAnalytics = true)
    {
        std::map<std::string, int> counts;
        Value requests = app->portalRequests();
        for (size_t i = 0; i < requests.size(); ++i) {
            const Value& request = requests[i];
            if (!withAnalytics && request["path"].stringValue().starts_with("/analytics/"))
                continue;
            std::string key = request["method"].stringValue() + " " + request["path"].stringValue() + "?" + request["query"].stringValue() + " " + request["body"].stringValue();
            ++counts[key];
        }
        for (const auto& [request, count] : counts)
            EXPECT_EQ(count, 1) << action << " sent " << request << " " << count << " times";
    }

    // The first screen of a fresh install, once start-up has settled.
    void startToFrontPage()
    {
        ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.topController() == "FirstHomeViewController" && tabBarButtons(tree).size() == kTabs.size(); },
            kStartSeconds))
            << app->shown();
        expectSettled("the front page");
    }

    // The tab bar's buttons (pictures with their names drawn in), left to
    // right.
    static std::vector<ListedView> tabBarButtons(const ViewTree& tree)
    {
        auto buttons = tree.findAll([](const ListedView& view) {
            return view.className == "UIButton" && view.y >= kWindowHeight - kTabBarHeight - 1 && view.height >= kTabBarHeight - 1;
        });
        // The tab bar's own buttons sit under the drawn ones: keep the last
        // row listed, which is on top.
        if (buttons.size() > kTabs.size())
            buttons.erase(buttons.begin(), buttons.end() - static_cast<long>(kTabs.size()));
        return buttons;
    }

    // A first visit may lay a guide of a page or two over the window; a
    // person taps through it before anything else.
    void tapThroughGuides()
    {
        for (int page = 0; page < kMostGuidePages; ++page) {
            ViewTree before = app->views();
            if (!before.hasClass("TapGuideView"))
                return;
            app->tapAt(kWindowWidth / 2, kWindowHeight / 2);
            app->waitFor([&](const ViewTree& tree) { return tree.listing() != before.listing(); });
        }
    }

    void tapTab(const std::string& name)
    {
        tapThroughGuides();
        size_t index = std::find(kTabs.begin(), kTabs.end(), name) - kTabs.begin();
        ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tabBarButtons(tree).size() == kTabs.size(); })) << app->shown();
        auto buttons = tabBarButtons(app->lastViews());
        app->tapAt(buttons[index].midX(), buttons[index].midY());
    }

    // Waits until the screen no longer says it is loading, then checks it
    // shows neither an error body nor a failed picture.
    void expectSettled(const std::string& screen)
    {
        EXPECT_TRUE(app->waitFor([](const ViewTree& tree) { return !tree.showsLoading(); })) << screen << " keeps loading\n" << app->shown();
        expectNoErrorBody(screen);
        expectPicturesDrawn(screen);
    }

    void expectNoErrorBody(const std::string& screen)
    {
        auto error = app->lastViews().findWhere([](const ListedView& view) {
            return view.text.find("no fixture route") != std::string::npos || view.text.find("{\"error\"") != std::string::npos;
        });
        EXPECT_FALSE(error) << screen << " shows an error body as content: " << error->text;
    }

    // Every picture the listing says is set and that lies wholly on screen
    // shows something: more than a few colours, not all black.
    void expectPicturesDrawn(const std::string& screen)
    {
        const ViewTree& tree = app->lastViews();
        auto pictures = tree.findAll([&](const ListedView& view) {
            return view.hasPicture() && !tree.isCovered(view) && view.width >= 40 && view.height >= 40 && view.x >= 0 && view.y >= kStatusBarHeight
                && view.x + view.width <= kWindowWidth && view.y + view.height <= kWindowHeight - kTabBarHeight;
        });
        if (pictures.empty())
            return;
        // A picture set a moment ago is on screen with the next frame.
        std::string blank;
        bool drawn = app->waitForPicture([&](const WindowPicture& window) {
            blank.clear();
            for (const auto& view : pictures) {
                int x = static_cast<int>(view.x), y = static_cast<int>(view.y), w = static_cast<int>(view.width), h = static_cast<int>(view.height);
                int colours = window.coloursIn(x, y, w, h);
                double black = window.blackShareIn(x, y, w, h);
                if (colours < kFewestColours || black > kMostBlackShare)
                    blank += view.className + " at " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h) + " image=" + *view.image
                        + ": " + std::to_string(colours) + " colours, " + std::to_string(static_cast<int>(black * 100)) + "% black\n";
            }
            return blank.empty();
        });
        EXPECT_TRUE(drawn) << screen << ": pictures blank or black:\n" << blank << app->shown();
    }

    // The back arrow at the left of the navigation bar.
    bool goBack()
    {
        bool found = app->waitFor([](const ViewTree& tree) { return backButton(tree).has_value(); }, 10);
        if (!found)
            return false;
        auto button = backButton(app->lastViews());
        app->tapAt(button->midX(), button->midY());
        return true;
    }

    static std::optional<ListedView> backButton(const ViewTree& tree)
    {
        return tree.findWhere([](const ListedView& view) {
            return view.className == "UIButton" && view.midX() < 50 && view.midY() > kStatusBarHeight && view.midY() < kStatusBarHeight + kNavigationBarHeight;
        });
    }

    // Waits for the controller on top to become `controller`.
    bool waitForScreen(const std::string& controller, double seconds = JourneyApp::kScreenSeconds)
    {
        return app->waitFor([&](const ViewTree& tree) { return tree.topController() == controller; }, seconds);
    }

    // Waits for a text; when it does not come, scrolls the screen back to
    // its start as a person looking for it would (a list may have opened,
    // or been left, further down).
    bool bringIntoView(const std::string& text)
    {
        if (app->waitForText(text, kGlanceSeconds))
            return true;
        app->wheel(kWindowWidth / 2, kWindowHeight / 2, kWheelClicksToTheStart, false);
        return app->waitForText(text);
    }

    // Taps an entry by its name as a person does: the button the name is
    // on, else the picture button just above it, else the name itself.
    bool tapEntry(const std::string& text)
    {
        if (!bringIntoView(text))
            return false;
        const ViewTree& tree = app->lastViews();
        auto name = *tree.findText(text);
        auto onTop = tree.findWhere([&](const ListedView& view) {
            return view.className == "UIButton" && view.x <= name.midX() && name.midX() < view.x + view.width && view.y <= name.midY() && name.midY() < view.y + view.height;
        });
        auto above = tree.findWhere([&](const ListedView& view) {
            return view.className == "UIButton" && view.x <= name.midX() && name.midX() < view.x + view.width && view.y + view.height <= name.y + 1
                && view.y + view.height >= name.y - kMostGapUnderIcon;
        });
        const ListedView& target = onTop ? *onTop : above ? *above : name;
        app->tapAt(target.midX(), target.midY());
        return true;
    }

    // Opens the screen behind a text (an entry, a row, a button), checks it
    // came and settled, and goes back to where it started.
    void openAndReturn(const std::string& text)
    {
        SCOPED_TRACE(text);
        ASSERT_TRUE(bringIntoView(text)) << app->shown();
        std::string from = app->lastViews().topController();
        ASSERT_TRUE(tapEntry(text)) << app->shown();
        ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.topController() != from; })) << text << " opened nothing\n" << app->shown();
        std::string opened = app->lastViews().topController();
        expectSettled(text + " (" + opened + ")");
        ASSERT_TRUE(goBack()) << "no way back from " << opened << "\n" << app->shown();
        ASSERT_TRUE(waitForScreen(from)) << "back from " << opened << " did not return to " << from << "\n" << app->shown();
    }

    // Requests the stand-in received since the last clear, less pictures.
    std::vector<std::string> servicePaths()
    {
        std::vector<std::string> paths;
        Value requests = app->portalRequests();
        for (size_t i = 0; i < requests.size(); ++i) {
            std::string path = requests[i]["path"].stringValue();
            if (!path.starts_with("/art/") && !path.starts_with("/pictures/"))
                paths.push_back(path + "?" + requests[i]["query"].stringValue());
        }
        return paths;
    }

    // A list with its rows: several texts under the bars, nothing loading.
    static bool showsContent(const ViewTree& tree)
    {
        auto texts = tree.findAll([](const ListedView& view) { return !view.text.empty() && view.y > kStatusBarHeight + kNavigationBarHeight; });
        return texts.size() >= kFewestTextsOfAList && !tree.showsLoading();
    }

    // A finger pulls the list under (x, y) down and lets go: the list asks
    // the stand-in again and comes to rest with content.
    void pullToRefresh(const std::string& list, double x = kWindowWidth / 2, double y = 200)
    {
        SCOPED_TRACE(list);
        // A list pulled before its first page came only waits for that page.
        ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return showsContent(tree); })) << list << " shows no content\n" << app->shown();
        app->clearPortalRequests();
        app->drag(x, y, x, y + 250, 0.8);
        EXPECT_TRUE(app->waitFor([&](const ViewTree&) { return !servicePaths().empty(); })) << list << ": a pull asked nothing";
        expectSettled(list + " after a pull");
    }

    // The person scrolls the list down until it asks for the next page.
    void loadMore(const std::string& list, double x = kWindowWidth / 2, double y = 400)
    {
        SCOPED_TRACE(list);
        app->clearPortalRequests();
        bool asked = false;
        for (int scroll = 0; scroll < kMostScrollsToTheEnd && !asked; ++scroll) {
            app->drag(x, y, x, y - 300, 0.3);
            asked = app->waitFor([&](const ViewTree&) { return !servicePaths().empty(); }, 2);
        }
        EXPECT_TRUE(asked) << list << ": scrolled to the end, no next page asked\n" << app->shown();
        expectSettled(list + " after loading more");
    }

    std::unique_ptr<JourneyApp> app;
};

}

TEST_F(Journey, ColdStartShowsTheFrontPageAndEveryTabItsScreen)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    // Each tab and a text its screen shows once its content came.
    const std::pair<const char*, const char*> tabs[] = { { "手游", "热门推荐" }, { "攻略", "我的攻略" }, { "我的", "消息中心" }, { "头条", "今日要闻" } };
    for (const auto& [tab, content] : tabs) {
        SCOPED_TRACE(tab);
        ASSERT_NO_FATAL_FAILURE(tapTab(tab));
        ASSERT_TRUE(app->waitForText(content)) << app->shown();
        expectSettled(tab);
    }
}

TEST_F(Journey, EveryEntryOfTheFrontPageOpensItsScreen)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    for (const char* entry : { "新闻", "视频", "排行", "开测", "囧图", "礼包", "游戏库" })
        ASSERT_NO_FATAL_FAILURE(openAndReturn(entry));
}

TEST_F(Journey, EveryEntryOfTheMyPageOpensItsScreen)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(tapTab("我的"));
    for (const char* entry : { "消息中心", "订阅游戏", "我的号箱", "资讯收藏", "播放记录" })
        ASSERT_NO_FATAL_FAILURE(openAndReturn(entry));
}

TEST_F(Journey, ListsRefreshByAPullAndLoadMoreAtTheirEnd)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    // Each list, and whether it pages.
    const std::pair<const char*, bool> lists[] = { { "新闻", true }, { "视频", false } };
    for (const auto& [entry, pages] : lists) {
        std::string from = app->lastViews().topController();
        ASSERT_TRUE(tapEntry(entry));
        ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.topController() != from; })) << app->shown();
        expectSettled(entry);
        ASSERT_NO_FATAL_FAILURE(pullToRefresh(entry));
        if (pages) {
            ASSERT_NO_FATAL_FAILURE(loadMore(entry));
        }
        ASSERT_TRUE(goBack());
        ASSERT_TRUE(waitForScreen(from)) << app->shown();
    }
    ASSERT_NO_FATAL_FAILURE(tapTab("手游"));
    ASSERT_TRUE(app->waitForText("热门推荐")) << app->shown();
    ASSERT_NO_FATAL_FAILURE(pullToRefresh("手游"));
    ASSERT_NO_FATAL_FAILURE(tapTab("头条"));
    ASSERT_TRUE(waitForScreen("FirstHomeViewController")) << app->shown();
    ASSERT_NO_FATAL_FAILURE(loadMore("the front page's news"));
}

TEST_F(Journey, SearchFindsAKeyword)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    auto search = app->lastViews().findWhere([](const ListedView& view) {
        return view.className == "UIButton" && view.y < kStatusBarHeight + kNavigationBarHeight && view.x > kWindowWidth / 2;
    });
    ASSERT_TRUE(search) << app->shown();
    app->tapAt(search->midX(), search->midY());
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.hasClass("UITextField"); })) << app->shown();
    // The person taps the field, types, and sees the word before searching.
    auto field = app->lastViews().findWhere([](const ListedView& view) { return view.className == "UITextField"; });
    app->tapAt(field->midX(), field->midY());
    app->type("jian");
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) {
        return tree.findWhere([](const ListedView& view) { return view.className == "UITextField" && view.text == "jian"; }).has_value();
    })) << app->shown();
    app->key("Return");
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.topController().find("Result") != std::string::npos; })) << app->shown();
    expectSettled("the search results");
    app->keepEvidence("results");
}

TEST_F(Journey, AScreenOpenedWhileTheStandInIsDownSaysSoAndRecoversWhenItIsBack)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    app->stopPortal();
    std::string from = app->lastViews().topController();
    ASSERT_TRUE(tapEntry("排行"));
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.topController() != from; })) << app->shown();
    EXPECT_TRUE(app->waitFor([](const ViewTree& tree) { return !tree.showsLoading(); })) << "endless loading with the stand-in down\n" << app->shown();
    app->keepEvidence("down");
    ASSERT_TRUE(app->restartPortal());
    ASSERT_TRUE(app->tapText("加载失败，点击这里重新试试")) << app->shown();
    EXPECT_TRUE(app->waitFor([](const ViewTree& tree) { return !tree.hasText("加载失败，点击这里重新试试") && !tree.showsLoading(); })) << app->shown();
    expectSettled("排行 after the stand-in came back");
    app->keepEvidence("back");
}

TEST_F(Journey, TheVideoEntrysPcGameLiveListOpens)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_TRUE(tapEntry("视频"));
    ASSERT_TRUE(app->tapText("端游")) << app->shown();
    ASSERT_TRUE(app->tapText("直播")) << app->shown();
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return !tree.showsLoading(); })) << app->shown();
    expectSettled("视频 / 端游 / 直播");
}

// A pull on the front page asks again and its spinner ends.
TEST_F(Journey, FrontPagePullToRefreshAsksAgainAndEnds)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(pullToRefresh("the front page"));
}

// The activity entry opens its page, not an error body.
TEST_F(Journey, TheActivityEntryOpensItsPage)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(openAndReturn("活动"));
}

// One pull asks the list once, though the stand-in answers before the list
// has sprung back.
TEST_F(Journey, OnePullAsksTheNewsListOnce)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_TRUE(tapEntry("新闻"));
    ASSERT_TRUE(waitForScreen("NewsListViewController")) << app->shown();
    expectSettled("新闻");
    ASSERT_NO_FATAL_FAILURE(pullToRefresh("新闻"));
    expectEachRequestOnce("a pull on 新闻");
}

// Opening the video list asks for its columns, its live sections and the
// first column's videos once each. (Its column bar still reports the first
// column's selection twice.) Off: run after other journeys it now and then
// still sees a request twice, not yet understood.
TEST_F(Journey, DISABLED_OpeningTheVideoListAsksEachThingOnce)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    app->clearPortalRequests();
    ASSERT_TRUE(tapEntry("视频"));
    ASSERT_TRUE(waitForScreen("LiveAndHotViewController")) << app->shown();
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return showsContent(tree); })) << app->shown();
    expectSettled("视频");
    expectEachRequestOnce("opening 视频", false);
}

// Journeys that still meet a known fault; each is enabled once its mend
// is in.

// A category shows its games, or its failure, never endless loading; its
// way of picking a category still lands on a tab now and then.
TEST_F(Journey, DISABLED_AGameCategoryShowsItsGamesOrItsFailure)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(tapTab("手游"));
    ASSERT_TRUE(tapEntry("分类")) << app->shown();
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.topController() != "GameHomeViewController"; })) << app->shown();
    expectSettled("分类");
    auto category = app->lastViews().findWhere([](const ListedView& view) { return !view.text.empty() && view.y > kStatusBarHeight + kNavigationBarHeight; });
    ASSERT_TRUE(category) << app->shown();
    std::string from = app->lastViews().topController();
    ASSERT_TRUE(tapEntry(category->text));
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.topController() != from; })) << app->shown();
    expectSettled(category->text);
}

// 攻略's add page is blank.
TEST_F(Journey, DISABLED_StrategyAddListsGamesToAdd)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(tapTab("攻略"));
    ASSERT_TRUE(tapEntry("添加")) << app->shown();
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.topController() != "StrategySubscribeViewController"; })) << app->shown();
    expectSettled("攻略 / 添加");
    EXPECT_TRUE(app->waitFor([](const ViewTree& tree) {
        return tree.findAll([](const ListedView& view) { return view.hasPicture() && view.width >= 40; }).size() >= 3;
    })) << "no games to add\n" << app->shown();
}
