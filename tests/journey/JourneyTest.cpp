#include "platform/foundation/JSON.h"
#include "platform/foundation/Sandbox.h"
#include "tests/journey/JourneyApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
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
// The consent of the share gateway's authorisation page, in the window.
constexpr int kConsentX = static_cast<int>(kWindowWidth / 2);
constexpr int kConsentY = static_cast<int>(kStatusBarHeight + kNavigationBarHeight + 88);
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
// A page of text shows at least this many colours, its letters smoothed.
constexpr int kFewestColoursOfText = 8;
constexpr int kWheelClicksPerMove = 5;
// Looks alike in a row that show a picture holds still.
constexpr int kSteadyLooks = 4;
// The player's height at the top of its screen, the frames that show its
// picture moves, and the time a stream may take to start with its ad.
constexpr int kPlayerHeight = 180;
constexpr int kFramesOfAMovingPicture = 3;
constexpr double kPlaySeconds = 60;
// The code the stand-in's SMS sends.
constexpr const char* kSmsCode = "246810";
// Drags that bring any list of the stand-in to its end.
constexpr int kMostScrollsToTheEnd = 15;
// The title bar over the top of the player's picture.
constexpr double kPlayerBarHeight = 30;
// The right edge of a page, where a scroll bar comes and fades.
constexpr int kScrollBarWidth = 20;
// The stand-in's account.
constexpr const char* kAccountNumber = "13800138000";
constexpr const char* kAccountPassword = "secret123";
// How far apart a pixel's channels may lie for it to count as grey.
constexpr int kMostGreyDifference = 24;
// The longest a question to the desktop's clipboard waits for its answer.
constexpr double kClipboardSeconds = 20;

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

    // The requests that ask about a list of things (games, zones) have
    // nothing to ask when the list is empty: none of them goes out so.
    void expectNoneAskedAboutNothing(const std::string& action)
    {
        Value requests = app->portalRequests();
        for (size_t i = 0; i < requests.size(); ++i) {
            const Value& request = requests[i];
            std::string route = request["route"].stringValue();
            Value body = JSON::parseOrNull(request["body"].stringValue());
            bool empty = false;
            if (route == "gift.games")
                empty = queryValue(request["query"].stringValue(), "gameCode").find_first_not_of(',') == std::string::npos;
            else if (route.starts_with("content.gameContent") || route == "content.subscribe.add")
                empty = body["gameCodes"].size() == 0;
            else if (route == "content.strategy.bubble")
                empty = body["params"]["strategy"].size() == 0;
            EXPECT_FALSE(empty) << action << " sent " << route << " about nothing: " << request["query"].stringValue() << request["body"].stringValue();
        }
    }

    // A query's value, its commas decoded.
    static std::string queryValue(const std::string& query, const std::string& name)
    {
        std::istringstream items(query);
        std::string item;
        while (std::getline(items, item, '&')) {
            if (!item.starts_with(name + "="))
                continue;
            std::string value = item.substr(name.size() + 1);
            for (size_t comma; (comma = value.find("%2C")) != std::string::npos;)
                value.replace(comma, 3, ",");
            return value;
        }
        return {};
    }

    // A button's face shows writing: besides its face's own colour, a share
    // of its inner pixels stands out from it (a title in the face's colour
    // does not).
    static bool showsWriting(const WindowPicture& window, const ListedView& button)
    {
        constexpr int kInset = 3;
        constexpr int kMostLikeness = 60;
        constexpr double kFewestWritingShare = 0.03;
        std::map<uint32_t, int> counts;
        std::vector<uint32_t> inner;
        for (int row = static_cast<int>(button.y) + kInset; row < button.y + button.height - kInset; ++row) {
            for (int column = static_cast<int>(button.x) + kInset; column < button.x + button.width - kInset; ++column)
                inner.push_back(window.at(column, row));
        }
        if (inner.empty())
            return false;
        for (uint32_t pixel : inner)
            ++counts[pixel];
        uint32_t face = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
        auto channel = [](uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xff); };
        auto standsOut = [&](uint32_t pixel) {
            int difference = 0;
            for (int shift : { 0, 8, 16 })
                difference = std::max(difference, std::abs(channel(pixel, shift) - channel(face, shift)));
            return difference > kMostLikeness;
        };
        double share = static_cast<double>(std::count_if(inner.begin(), inner.end(), standsOut)) / static_cast<double>(inner.size());
        return share >= kFewestWritingShare;
    }

    // The first screen of a fresh install, once start-up has settled.
    void startToFrontPage()
    {
        ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.topController() == "FirstHomeViewController" && tabBarButtons(tree).size() == kTabs.size(); },
            kStartSeconds))
            << app->shown();
        // The banner, the entries and the picks each come with an answer of
        // their own, in any order, and each one moves the rows under it: the
        // person looks at the page once all of it is there.
        ASSERT_TRUE(app->waitFor([](const ViewTree& tree) {
            auto has = [&](const char* className) {
                return tree.findWhere([&](const ListedView& view) { return view.className == className; }).has_value();
            };
            return has("HeadPageCell") && has("MenuViewCell") && tree.hasText("每日推荐") && tree.hasText("今日要闻");
        })) << app->shown();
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
        // Pictures are looked for in a listing at rest: one sliding away
        // (a page of a pager still moving) has left the place where the
        // listing saw it by the time the window's picture is taken.
        EXPECT_TRUE(app->waitFor([](const ViewTree& tree) { return !tree.showsLoading() && !tree.isMoving(); }))
            << screen << " keeps loading or moving\n" << app->shown();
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

    // Waits for the controller on top to become `controller`, done sliding
    // in.
    bool waitForScreen(const std::string& controller, double seconds = JourneyApp::kScreenSeconds)
    {
        return app->waitFor([&](const ViewTree& tree) { return tree.topController() == controller && showsTopScreen(tree); }, seconds);
    }

    // Waits for a screen other than `from` on top, done sliding in.
    bool waitForScreenOtherThan(const std::string& from)
    {
        return app->waitFor([&](const ViewTree& tree) { return tree.topController() != from && showsTopScreen(tree); });
    }

    // The controller on top shows its view, done sliding: a controller is
    // on top as soon as it is pushed, its view only a moment later.
    static bool showsTopScreen(const ViewTree& tree)
    {
        return !tree.isTransitioning() && tree.findWhere([&](const ListedView& view) { return view.controller == tree.topController(); }).has_value();
    }

    // Waits for a text at rest; when it does not come, scrolls the screen
    // back to its start as a person looking for it would (a list may have
    // opened, or been left, further down).
    bool bringIntoView(const std::string& text)
    {
        if (app->waitForTextAtRest(text, kGlanceSeconds))
            return true;
        app->wheel(kWindowWidth / 2, kWindowHeight / 2, kWheelClicksToTheStart, false);
        return app->waitForTextAtRest(text);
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
        ASSERT_TRUE(waitForScreenOtherThan(from)) << text << " opened nothing\n" << app->shown();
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
        // One still scrolling down on its own is starting a refresh of its
        // own: the request it sends as the scroll ends could be cleared
        // below, and the finger's pull would then meet a list refreshing.
        ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return showsContent(tree) && !tree.movesAt(x, y); }))
            << list << " shows no content at rest\n" << app->shown();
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

    // The pixels of an area of the window once they hold still for a few
    // looks in a row (a picture still arriving changes them).
    // `eachLook` sees every picture on the way.
    std::vector<uint32_t> steadyPixels(int x, int y, int w, int h, const std::function<void(const WindowPicture&)>& eachLook = {})
    {
        std::vector<uint32_t> previous, current;
        int alike = 0;
        app->waitForPicture([&](const WindowPicture& window) {
            if (eachLook)
                eachLook(window);
            previous = std::move(current);
            current.clear();
            for (int row = y; row < y + h && row < window.height; ++row) {
                for (int column = x; column < x + w && column < window.width; ++column)
                    current.push_back(window.at(column, row));
            }
            alike = current == previous ? alike + 1 : 0;
            return alike >= kSteadyLooks;
        });
        return current;
    }

    // The player at the top of the screen shows, once its pre-roll ad is
    // over, a picture that moves: not black, and changing.
    // With `timePasses`, its time also shows that it went on from the
    // start while the picture moved (a short video may end soon after).
    void expectPlaying(const std::string& what, bool timePasses = false)
    {
        EXPECT_TRUE(app->waitFor([](const ViewTree& tree) {
            return !tree.findWhere([](const ListedView& view) { return view.controller.ends_with("AdViewController"); });
        }, kPlaySeconds)) << what << ": the pre-roll ad stays\n" << app->shown();
        int x = 0, y = static_cast<int>(kStatusBarHeight + kNavigationBarHeight), w = static_cast<int>(kWindowWidth), h = kPlayerHeight;
        std::vector<uint32_t> seen;
        int changes = 0;
        bool timePassed = !timePasses;
        bool playing = app->waitForPicture([&](const WindowPicture& window) {
            if (!timePassed) {
                auto time = playerTime(app->views());
                timePassed = time && !time->text.starts_with("00:00/");
            }
            std::vector<uint32_t> now;
            for (int row = y; row < y + h; ++row) {
                for (int column = x; column < x + w; ++column)
                    now.push_back(window.at(column, row));
            }
            bool moved = !seen.empty() && now != seen;
            seen = std::move(now);
            if (window.blackShareIn(x, y, w, h) > kMostBlackShare || window.coloursIn(x, y, w, h) < kFewestColoursOfText)
                changes = 0;
            else if (moved)
                ++changes;
            return changes >= kFramesOfAMovingPicture && timePassed;
        }, kPlaySeconds);
        EXPECT_TRUE(playing) << what << ": the player shows no moving picture" << (timePassed ? "" : ", its time did not pass") << "\n" << app->shown();
    }

    // Taps the field showing `placeholder`, types `text` and sees it there.
    void typeInto(const std::string& placeholder, const std::string& text)
    {
        auto isField = [&](const ListedView& view) { return view.className.ends_with("TextField") && view.placeholder == placeholder; };
        ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isField).has_value(); })) << app->shown();
        auto field = *app->lastViews().findWhere(isField);
        app->tapAt(field.midX(), field.midY());
        app->type(text);
        ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) {
            auto typed = tree.findWhere(isField);
            return typed && !typed->text.empty();
        })) << app->shown();
    }

    // Opens the video list from the front page and waits for its first
    // video wholly in sight, the top left one, the same every walk.
    void showFirstVideoOfTheList(std::optional<ListedView>& first)
    {
        ASSERT_TRUE(tapEntry("视频"));
        ASSERT_TRUE(waitForScreen("LiveAndHotViewController")) << app->shown();
        expectSettled("视频");
        auto isVideo = [](const ListedView& view) {
            return view.className == "VideoCell" && view.y >= kStatusBarHeight + kNavigationBarHeight && view.y + view.height <= kWindowHeight;
        };
        ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isVideo).has_value(); })) << app->shown();
        auto videos = app->lastViews().findAll(isVideo);
        first = *std::min_element(videos.begin(), videos.end(), [](const auto& a, const auto& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
    }

    // Opens the first video of the list; the player screen is on top.
    void openVideoFromTheList()
    {
        std::optional<ListedView> video;
        ASSERT_NO_FATAL_FAILURE(showFirstVideoOfTheList(video));
        app->tapAt(video->midX(), video->y + 50);
        ASSERT_TRUE(waitForScreen("VideoPlayerViewController")) << app->shown();
    }

    // The player's time, "00:03/00:06", in its bar at the foot of the
    // picture.
    static std::optional<ListedView> playerTime(const ViewTree& tree)
    {
        return tree.findWhere([](const ListedView& view) {
            return view.className == "UILabel" && view.text.size() == 11 && view.text[5] == '/' && view.y >= kStatusBarHeight + kNavigationBarHeight
                && view.y < kStatusBarHeight + kNavigationBarHeight + kPlayerHeight;
        });
    }

    // The title shown over the top of the player's picture.
    static bool playerShowsTitle(const ViewTree& tree, const std::string& title)
    {
        return tree.findTextIn(title, 0, kStatusBarHeight + kNavigationBarHeight, kWindowWidth, kPlayerBarHeight).has_value();
    }

    // Opens 新闻 from the front page and its first article wholly in sight;
    // the article's page is drawn with its text.
    std::optional<ListedView> openArticle()
    {
        if (!tapEntry("新闻") || !waitForScreen("NewsListViewController")) {
            ADD_FAILURE() << "no 新闻\n" << app->shown();
            return std::nullopt;
        }
        expectSettled("新闻");
        auto isTitle = [](const ListedView& view) { return view.className == "UILabel" && view.y >= 100 && view.y < kWindowHeight / 2 && view.text.size() >= 12; };
        if (!app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isTitle).has_value(); })) {
            ADD_FAILURE() << "no article in 新闻\n" << app->shown();
            return std::nullopt;
        }
        auto title = *app->lastViews().findWhere(isTitle);
        app->tapAt(title.midX(), title.midY());
        // The page comes with the article's answer.
        auto isPage = [](const ListedView& view) { return view.className == "UIWebView"; };
        if (!waitForScreen("NewsDetialViewController") || !app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isPage).has_value(); })) {
            ADD_FAILURE() << "no article's page\n" << app->shown();
            return std::nullopt;
        }
        expectSettled("an article");
        auto page = app->lastViews().findWhere(isPage);
        EXPECT_TRUE(app->waitForPicture([&](const WindowPicture& window) { return showsText(window, *page); })) << "the article shows no text";
        return page;
    }

    // A web page's area, less its right edge where a scroll bar comes and
    // fades, shows text.
    static bool showsText(const WindowPicture& window, const ListedView& page)
    {
        return window.coloursIn(static_cast<int>(page.x), static_cast<int>(page.y), static_cast<int>(page.width) - kScrollBarWidth, static_cast<int>(page.height))
            >= kFewestColoursOfText;
    }

    std::vector<uint32_t> steadyPixelsOf(const ListedView& view, const std::function<void(const WindowPicture&)>& eachLook = {})
    {
        return steadyPixels(static_cast<int>(view.x), static_cast<int>(view.y), static_cast<int>(view.width) - kScrollBarWidth, static_cast<int>(view.height), eachLook);
    }

    // A page looked at again: from the first look on it shows its text
    // (one that loads again goes blank meanwhile) until it holds still,
    // not back at its start.
    void expectPageKept(const ListedView& page, const std::vector<uint32_t>& start, const std::string& after)
    {
        int blankLooks = 0;
        std::vector<uint32_t> shown = steadyPixelsOf(page, [&](const WindowPicture& window) { blankLooks += showsText(window, page) ? 0 : 1; });
        EXPECT_EQ(blankLooks, 0) << "the article went blank after " << after;
        EXPECT_NE(shown, start) << "the article is back at its start after " << after;
    }

    // The search screen's field, tapped: it takes the keys.
    std::optional<ListedView> openSearchField()
    {
        auto search = app->lastViews().findWhere([](const ListedView& view) {
            return view.className == "UIButton" && view.y < kStatusBarHeight + kNavigationBarHeight && view.x > kWindowWidth / 2;
        });
        if (!search) {
            ADD_FAILURE() << "no search button\n" << app->shown();
            return std::nullopt;
        }
        app->tapAt(search->midX(), search->midY());
        if (!app->waitFor([](const ViewTree& tree) { return tree.hasClass("UITextField"); })) {
            ADD_FAILURE() << "no search field\n" << app->shown();
            return std::nullopt;
        }
        auto field = app->lastViews().findWhere([](const ListedView& view) { return view.className == "UITextField"; });
        app->tapAt(field->midX(), field->midY());
        return field;
    }

    // The 攻略 tab turned to its mobile games to add: rows of games each
    // with its subscribe button.
    void expectGamesToAdd(const std::string& screen)
    {
        EXPECT_TRUE(app->waitFor([](const ViewTree& tree) {
            auto mobile = tree.findTextIn("手游", 0, kStatusBarHeight, kWindowWidth, kNavigationBarHeight);
            auto subscribeButtons = tree.findAll([](const ListedView& view) { return view.className == "UIButton" && view.text == "订阅" && view.y > kStatusBarHeight + kNavigationBarHeight; });
            return !tree.hasText("我的攻略") && mobile && mobile->opaque && subscribeButtons.size() >= 3;
        })) << screen << ": no games to add\n"
            << app->shown();
        expectSettled(screen);
    }

    // The my page, once its rows and recommendations came: a reload under
    // the finger would take the tap.
    void openMyPage()
    {
        ASSERT_NO_FATAL_FAILURE(tapTab("我的"));
        ASSERT_TRUE(app->waitForText("消息中心")) << app->shown();
        expectSettled("我的");
    }

    // The games tab's first game of the recommended grid (by its name under
    // its icon), its detail open and settled.
    void openGameFromTheGamesTab()
    {
        ASSERT_NO_FATAL_FAILURE(tapTab("手游"));
        ASSERT_TRUE(app->waitForText("热门推荐")) << app->shown();
        expectSettled("手游");
        auto isGame = [](const ListedView& view) {
            return view.className == "WPayCollectionViewCell" && view.y >= kStatusBarHeight + kNavigationBarHeight && view.y + view.height <= kWindowHeight - kTabBarHeight;
        };
        ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isGame).has_value(); })) << app->shown();
        auto game = *app->lastViews().findWhere(isGame);
        app->tapAt(game.midX(), game.y + 40);
        ASSERT_TRUE(waitForScreen("QGGameDetailViewController")) << app->shown();
        expectSettled("a game's detail");
    }

    // From the front page, the gift list's first gift with codes left.
    void openAGiftWithCodesLeft()
    {
        ASSERT_TRUE(tapEntry("礼包"));
        ASSERT_TRUE(waitForScreen("GiftListViewController")) << app->shown();
        expectSettled("礼包");
        // A gift with codes left: the count beside its "剩余:".
        auto codesLeft = [](const ViewTree& list) {
            return list.findWhere([&](const ListedView& count) {
                return count.y >= 200 && count.y + count.height < kWindowHeight && count.text != "0" && !count.text.empty()
                    && list.findWhere([&](const ListedView& name) { return name.text == "剩余:" && name.y == count.y && name.x + name.width == count.x; });
            });
        };
        ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return codesLeft(tree).has_value(); })) << app->shown();
        auto left = codesLeft(app->lastViews());
        app->tapAt(kWindowWidth / 2 - 20, left->y - 20);
        ASSERT_TRUE(waitForScreenOtherThan("GiftListViewController")) << app->shown();
        expectSettled("a gift");
    }

    // Logs in from the my page with the stand-in's account.
    void logIn()
    {
        ASSERT_TRUE(app->tapText("登录通行证")) << app->shown();
        ASSERT_TRUE(waitForScreen("ZRUCLoginViewController")) << app->shown();
        ASSERT_NO_FATAL_FAILURE(typeInto("邮箱账号或手机号", kAccountNumber));
        ASSERT_NO_FATAL_FAILURE(typeInto("密码", kAccountPassword));
        ASSERT_TRUE(app->tapText("登录")) << app->shown();
        ASSERT_TRUE(waitForScreen("MyViewController")) << app->shown();
    }

    // Waits for the share gateway's authorisation page to be loaded and
    // drawn, its consent (the first of its two wide buttons, under the
    // page's line of text) at kConsentX, kConsentY: the page draws a while
    // after it has loaded, and a tap before that finds nothing.
    void waitForTheAuthorisationPage()
    {
        ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.hasClass("UIWebView") && !tree.showsLoading(); })) << app->shown();
        // The consent is orange; the page is white until it has drawn.
        ASSERT_TRUE(app->waitForPicture([](const WindowPicture& window) {
            uint32_t pixel = window.at(kConsentX, kConsentY);
            int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
            return r > 180 && g < 150 && b < 110;
        })) << "the page shows no consent\n" << app->shown();
        steadyPixels(0, 0, static_cast<int>(kWindowWidth), static_cast<int>(kWindowHeight));
    }

    // A square picture view at `width` showing the downloaded avatar as a
    // picture of `picture` pixels: by default the middle square of the
    // passport's 120 x 160 picture, which the logged-out portrait standing in
    // for it until it comes is not.
    std::optional<ListedView> avatarShown(double width, const std::string& picture = "120x120")
    {
        return app->lastViews().findWhere([&](const ListedView& view) {
            return view.className == "UIImageView" && view.width == width && view.height == width && view.image == picture;
        });
    }

    // The person watches the video playing to its end, when the time is
    // back at its start, the player's bar shows and the player has asked for
    // every part of it; `title` is the video's, over its picture.
    void watchToTheEnd(std::string& title)
    {
        ASSERT_TRUE(app->waitFor([](const ViewTree& tree) {
            auto time = playerTime(tree);
            return time && time->text.starts_with("00:00/");
        }, kPlaySeconds)) << "the video did not end\n" << app->shown();
        title = app->lastViews().findWhere([](const ListedView& view) {
            return view.className == "UILabel" && !view.text.empty() && view.y == kStatusBarHeight + kNavigationBarHeight;
        })->text;
    }

    // The download button of the player's bar shown by watchToTheEnd():
    // left of the full-screen one, at the bar's right end.
    void tapDownload()
    {
        auto time = *playerTime(app->lastViews());
        auto barButtons = app->lastViews().findAll([&](const ListedView& view) { return view.className == "UIButton" && view.y == time.y && view.x > time.x; });
        ASSERT_EQ(barButtons.size(), 2u) << app->shown();
        auto download = std::min_element(barButtons.begin(), barButtons.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        app->tapAt(download->midX(), download->midY());
    }

    // From the front page: 礼包, a gift with codes left, "log in first",
    // registering a new account with the SMS code, and the gift's code shown.
    void claimAGiftAsANewUser()
    {
        ASSERT_NO_FATAL_FAILURE(openAGiftWithCodesLeft());
        ASSERT_TRUE(app->tapText("领取礼包")) << app->shown();
        ASSERT_TRUE(app->tapText("注册登录")) << app->shown();
        ASSERT_TRUE(waitForScreen("ZRUCLoginViewController")) << app->shown();
        expectSettled("the login");
        ASSERT_TRUE(app->tapText("立即注册orvik通行证")) << app->shown();
        ASSERT_TRUE(waitForScreen("ZRUCRegisterViewController")) << app->shown();
        expectSettled("the registration");
        // The number and password the stand-in lets a new account log in with.
        ASSERT_NO_FATAL_FAILURE(typeInto("填写你的手机号码", "13911112222"));
        ASSERT_NO_FATAL_FAILURE(typeInto("6-20位字母、字符、数字的混合密码", "secret123"));
        ASSERT_TRUE(app->tapText("获取验证码")) << app->shown();
        // The code is on its way once the button counts down. The note saying
        // so covers the screen and takes the next tap; the person waits for it
        // to go before tapping the code's field.
        ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.hasTextContaining("重新发送") && !tree.hasText("验证码已发送"); }))
            << app->shown();
        ASSERT_NO_FATAL_FAILURE(typeInto("短信验证码", kSmsCode));
        ASSERT_TRUE(app->tapText("立即注册")) << app->shown();
        // Registered and logged in, the person is back at the gift and claims it.
        // The note of the registration covers the screen until it goes.
        ASSERT_TRUE(waitForScreen("GiftDetailViewController")) << app->shown();
        ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return !tree.hasText("注册成功"); })) << app->shown();
        ASSERT_TRUE(app->tapText("领取礼包")) << app->shown();
        EXPECT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.hasTextContaining("复制"); })) << "no code shown\n" << app->shown();
    }

    std::unique_ptr<JourneyApp> app;
};

}

TEST_F(Journey, ColdStartShowsTheFrontPageAndEveryTabItsScreen)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    // The page coming into view, the app properties and its delayed first
    // load share the news on their way: each list of news asked once.
    std::map<std::string, int> newsAsked;
    for (const auto& path : servicePaths()) {
        if (path.find("/todaysNews/") != std::string::npos)
            ++newsAsked[path];
    }
    EXPECT_FALSE(newsAsked.empty());
    for (const auto& [path, count] : newsAsked)
        EXPECT_EQ(count, 1) << "a cold start asked " << path << " " << count << " times";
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
    ASSERT_NO_FATAL_FAILURE(openMyPage());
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
    // The person taps the field, types, and sees the word before searching.
    ASSERT_TRUE(openSearchField());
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

// A video tapped while the stand-in is down says so in its player, which
// keeps its play button; played again once the stand-in is back, it plays.
TEST_F(Journey, AVideoPlayedWhileTheStandInIsDownSaysSoAndPlaysWhenItIsBack)
{
    const std::string failure = "额~~视频出问题啦，暂时没法继续播";
    const double playerTop = 64, playerBottom = 244;
    auto failureInPlayer = [&](const ViewTree& tree) { return tree.findTextIn(failure, 0, playerTop, 375, playerBottom - playerTop).has_value(); };
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    std::optional<ListedView> video;
    ASSERT_NO_FATAL_FAILURE(showFirstVideoOfTheList(video));
    app->stopPortal();
    app->tapAt(video->midX(), video->y + 50);
    ASSERT_TRUE(app->waitFor(failureInPlayer)) << "no failure in the player\n" << app->shown();
    auto playButton = app->lastViews().findWhere([&](const ListedView& view) {
        return view.className == "UIButton" && view.x < 40 && view.y > playerBottom - 44 && view.y < playerBottom;
    });
    ASSERT_TRUE(playButton) << "no play button under the failure\n" << app->shown();
    app->keepEvidence("down");

    ASSERT_TRUE(app->restartPortal());
    app->tapAt(playButton->midX(), playButton->midY());
    EXPECT_TRUE(app->waitFor([&](const ViewTree& tree) {
        return !failureInPlayer(tree) && !tree.showsLoading() && tree.hasTextContaining("/00:0") && !tree.hasText("00:00/00:00");
    })) << app->shown();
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

// Opening the video list asks for its columns, its live sections, the
// first column's videos and each of their pictures once.
TEST_F(Journey, OpeningTheVideoListAsksEachThingOnce)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    app->clearPortalRequests();
    ASSERT_TRUE(tapEntry("视频"));
    ASSERT_TRUE(waitForScreen("LiveAndHotViewController")) << app->shown();
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return showsContent(tree); })) << app->shown();
    expectSettled("视频");
    expectEachRequestOnce("opening 视频", false);
}

// A category shows its games, or its failure, never endless loading.
TEST_F(Journey, AGameCategoryShowsItsGamesOrItsFailure)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(tapTab("手游"));
    ASSERT_TRUE(tapEntry("分类")) << app->shown();
    ASSERT_TRUE(waitForScreen("GameClassifyViewController")) << app->shown();
    expectSettled("分类");
    // The categories are picture tiles; the person taps the first one
    // wholly in sight.
    auto isTile = [](const ListedView& view) {
        return view.className == "ClassifyCustomButton" && view.y >= kStatusBarHeight + kNavigationBarHeight && view.y + view.height <= kWindowHeight;
    };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isTile).has_value(); })) << app->shown();
    auto tile = *app->lastViews().findWhere(isTile);
    app->tapAt(tile.midX(), tile.midY());
    ASSERT_TRUE(waitForScreen("GameClassifyTopViewController")) << app->shown();
    expectSettled("a category");
    EXPECT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.hasTextContaining("下载：") || tree.hasText("加载失败，点击这里重新试试"); }))
        << "a category shows neither its games nor its failure\n"
        << app->shown();
}

// 攻略's add tile shows the games a person can subscribe to.
TEST_F(Journey, StrategyAddListsGamesToAdd)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(tapTab("攻略"));
    ASSERT_TRUE(app->waitForText("我的攻略")) << app->shown();
    tapThroughGuides();
    ASSERT_TRUE(tapEntry("添加")) << app->shown();
    expectGamesToAdd("攻略 / 添加");
}

// A picture group opens from its list and a swipe turns to its next
// picture, drawn.
TEST_F(Journey, APictureGroupTurnsItsPicturesByASwipe)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_TRUE(tapEntry("囧图"));
    ASSERT_TRUE(waitForScreen("PhotosViewController")) << app->shown();
    expectSettled("囧图");
    auto isGroup = [](const ListedView& view) { return view.hasPicture() && view.width >= 100 && view.y >= 100 && view.y + view.height <= kWindowHeight; };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isGroup).has_value(); })) << app->shown();
    auto group = *app->lastViews().findWhere(isGroup);
    app->tapAt(group.midX(), group.midY());
    ASSERT_TRUE(waitForScreenOtherThan("PhotosViewController")) << app->shown();
    expectSettled("a picture group");
    // Its pictures one under the other; a tap on one shows it alone, and
    // a swipe the next.
    auto isPicture = [](const ListedView& view) { return view.hasPicture() && view.width >= 100 && view.y >= kStatusBarHeight + kNavigationBarHeight && view.y < kWindowHeight / 2; };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isPicture).has_value(); })) << app->shown();
    auto picture = *app->lastViews().findWhere(isPicture);
    app->tapAt(picture.midX(), picture.y + 60);
    ASSERT_TRUE(waitForScreen("PhotoViewController")) << app->shown();
    expectSettled("a picture alone");
    std::string firstListing = app->lastViews().listing();
    app->drag(kWindowWidth - 40, kWindowHeight / 2, 40, kWindowHeight / 2, 0.3);
    // The next picture comes to rest in the window's middle, alone.
    EXPECT_TRUE(app->waitFor([&](const ViewTree& tree) {
        auto pages = tree.findAll([](const ListedView& view) { return view.className == "ZRImageZoomableView"; });
        return tree.listing() != firstListing && pages.size() == 1 && pages.front().x == 0;
    })) << "a swipe turned nothing\n"
        << app->shown();
    expectSettled("the next picture");
}

// A game's detail shows its facts, and its comments under the other tab.
TEST_F(Journey, AGameDetailShowsItsTabs)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(openGameFromTheGamesTab());
    EXPECT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.hasTextContaining("大小：") && tree.hasText("开测时间"); })) << app->shown();
    auto tabs = app->lastViews().findWhere([](const ListedView& view) { return view.className == "CombinedSegmentedControl"; });
    ASSERT_TRUE(tabs) << app->shown();
    app->tapAt(tabs->x + tabs->width * 3 / 4, tabs->midY());
    EXPECT_TRUE(app->waitFor([](const ViewTree& tree) { return !tree.hasText("开测时间") && showsContent(tree); })) << "the comments tab shows no comments\n" << app->shown();
    expectSettled("a game's comments");
    app->tapAt(tabs->x + tabs->width / 4, tabs->midY());
    EXPECT_TRUE(app->waitForText("开测时间")) << "the facts tab did not come back\n" << app->shown();
    expectSettled("a game's facts again");
}

// An article reads to its end by dragging, and by the wheel, and is drawn
// the same way wherever it came from.
TEST_F(Journey, AnArticleScrollsToItsEndByDragAndByWheel)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    auto page = openArticle();
    ASSERT_TRUE(page);
    int x = static_cast<int>(page->x), y = static_cast<int>(page->y), w = static_cast<int>(page->width) - kScrollBarWidth, h = static_cast<int>(page->height);
    std::vector<uint32_t> start = steadyPixels(x, y, w, h);

    // Each move shows more until the end, where it shows the same again.
    auto scrollToTheEnd = [&](const std::function<void()>& move) {
        std::vector<uint32_t> shown = steadyPixels(x, y, w, h);
        for (int step = 0; step < kMostScrollsToTheEnd; ++step) {
            move();
            std::vector<uint32_t> next = steadyPixels(x, y, w, h);
            if (next == shown)
                return shown;
            shown = std::move(next);
        }
        ADD_FAILURE() << "no end after " << kMostScrollsToTheEnd << " moves";
        return shown;
    };
    double middle = page->midX();
    std::vector<uint32_t> endByDrag = scrollToTheEnd([&] { app->drag(middle, y + h - 60, middle, y + 60, 0.4); });
    EXPECT_NE(endByDrag, start) << "a drag did not scroll the article";
    std::vector<uint32_t> startByWheel = scrollToTheEnd([&] { app->wheel(middle, y + h / 2.0, kWheelClicksPerMove, false); });
    std::vector<uint32_t> endByWheel = scrollToTheEnd([&] { app->wheel(middle, y + h / 2.0, kWheelClicksPerMove); });
    std::vector<uint32_t> startByDrag = scrollToTheEnd([&] { app->drag(middle, y + 60, middle, y + h - 60, 0.4); });
    EXPECT_EQ(startByWheel, startByDrag) << "the article's start by the wheel is drawn otherwise than by a drag: overprinted";
    EXPECT_EQ(endByWheel, endByDrag) << "the article's end by the wheel is drawn otherwise than by a drag: overprinted";
}

// A video opens from its list and plays: its picture moves, not black.
TEST_F(Journey, AVideoPlays)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(openVideoFromTheList());
    expectPlaying("the video");
}

// A live room of a zone plays its stream's picture.
TEST_F(Journey, ALiveRoomPlays)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(tapTab("攻略"));
    ASSERT_TRUE(app->waitForText("我的攻略")) << app->shown();
    tapThroughGuides();
    // A new user has subscribed to no zone: the zone with live rooms, from
    // the PC games' list.
    ASSERT_TRUE(app->tapText("端游")) << app->shown();
    auto isZone = [](const ListedView& view) { return view.className == "UILabel" && view.text == "天涯明月的攻略专区" && view.y > kStatusBarHeight + kNavigationBarHeight; };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return !tree.isMoving() && tree.findWhere(isZone).has_value(); })) << app->shown();
    auto zone = *app->lastViews().findWhere(isZone);
    app->tapAt(zone.midX(), zone.midY());
    ASSERT_TRUE(waitForScreenOtherThan("StrategySubscribeViewController")) << app->shown();
    expectSettled(zone.text);
    ASSERT_TRUE(app->tapText("直播")) << app->shown();
    ASSERT_TRUE(waitForScreen("StrategyLiveViewController")) << app->shown();
    expectSettled("a zone's live rooms");
    auto isRoom = [](const ListedView& view) {
        return view.className == "LiveCell" && view.y >= kStatusBarHeight + kNavigationBarHeight && view.y + view.height <= kWindowHeight;
    };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isRoom).has_value(); })) << app->shown();
    auto room = *app->lastViews().findWhere(isRoom);
    app->tapAt(room.midX(), room.midY());
    ASSERT_TRUE(waitForScreenOtherThan("StrategyLiveViewController")) << app->shown();
    expectPlaying("a live room");
}

// A gift claimed by a new user: "log in first", register with the SMS
// code, and the gift's code shown.
TEST_F(Journey, AGiftIsClaimedAfterRegistering)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(claimAGiftAsANewUser());
}

// A gift claimed by a logged-in person: its code's 复制 puts the code on the
// desktop's clipboard, where another program pastes it, and back in the
// list the gift counts one code less, as its detail does.
TEST_F(Journey, AClaimedGiftsCodeGoesToTheDesktopClipboardAndItsListCountsTheClaim)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_TRUE(tapEntry("礼包"));
    ASSERT_TRUE(waitForScreen("GiftListViewController")) << app->shown();
    expectSettled("礼包");
    // A gift with codes left: the count beside its "剩余:".
    auto countOf = [](const ViewTree& list, const std::string& gameName) -> std::optional<ListedView> {
        auto name = list.findText(gameName);
        if (!name)
            return std::nullopt;
        return list.findWhere([&](const ListedView& count) {
            return count.y > name->y && count.y < name->y + 60 && !count.text.empty()
                && list.findWhere([&](const ListedView& caption) { return caption.text == "剩余:" && caption.y == count.y && caption.x + caption.width == count.x; });
        });
    };
    auto firstWithCodesLeft = [](const ViewTree& list) {
        return list.findWhere([&](const ListedView& count) {
            return count.y >= 200 && count.y + count.height < kWindowHeight && count.text != "0" && !count.text.empty()
                && list.findWhere([&](const ListedView& caption) { return caption.text == "剩余:" && caption.y == count.y && caption.x + caption.width == count.x; });
        });
    };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return firstWithCodesLeft(tree).has_value(); })) << app->shown();
    auto left = *firstWithCodesLeft(app->lastViews());
    // The game's name heads the row, left of the count and above it.
    auto gameName = app->lastViews().findWhere([&](const ListedView& view) {
        return view.className == "UILabel" && view.x < kWindowWidth / 2 && view.y < left.y && view.y > left.y - 40 && !view.text.empty();
    });
    ASSERT_TRUE(gameName) << app->shown();
    long codesBefore = std::atol(left.text.c_str());
    app->tapAt(kWindowWidth / 2 - 20, left.y - 20);
    ASSERT_TRUE(waitForScreen("GiftDetailViewController")) << app->shown();
    expectSettled("a gift");
    ASSERT_TRUE(app->tapText("领取礼包")) << app->shown();
    ASSERT_TRUE(app->tapText("注册登录")) << app->shown();
    ASSERT_TRUE(waitForScreen("ZRUCLoginViewController")) << app->shown();
    ASSERT_NO_FATAL_FAILURE(typeInto("邮箱账号或手机号", kAccountNumber));
    ASSERT_NO_FATAL_FAILURE(typeInto("密码", kAccountPassword));
    ASSERT_TRUE(app->tapText("登录")) << app->shown();
    ASSERT_TRUE(waitForScreen("GiftDetailViewController")) << app->shown();
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return !tree.hasText("用户登录成功"); })) << app->shown();
    ASSERT_TRUE(app->tapText("领取礼包")) << app->shown();

    // The code in the card, and its 复制.
    auto isCode = [](const ListedView& view) { return view.className == "UITextView" && !view.text.empty(); };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isCode).has_value() && tree.hasText("复制"); })) << "no code shown\n" << app->shown();
    std::string code = app->lastViews().findWhere(isCode)->text;
    ASSERT_TRUE(app->tapText("复制")) << app->shown();
    EXPECT_TRUE(app->waitForText("礼包账号已复制")) << app->shown();
    EXPECT_TRUE(app->waitFor([&](const ViewTree&) { return app->clipboard().text(kClipboardSeconds) == code; }))
        << "复制 put no \"" << code << "\" on the desktop's clipboard: " << app->clipboard().text(kClipboardSeconds).value_or("(none)");

    // The card goes with a tap outside it; the detail counts the claim.
    std::string leftAfter = "剩余礼包：" + std::to_string(codesBefore - 1);
    app->tapAt(kWindowWidth / 2, kStatusBarHeight + kNavigationBarHeight + 20);
    EXPECT_TRUE(app->waitFor([&](const ViewTree& tree) { return !tree.hasText("复制") && tree.hasText(leftAfter); }))
        << "the detail does not count the claim\n" << app->shown();
    ASSERT_TRUE(goBack());
    ASSERT_TRUE(waitForScreen("GiftListViewController")) << app->shown();
    EXPECT_TRUE(app->waitFor([&](const ViewTree& tree) {
        auto count = countOf(tree, gameName->text);
        return count && count->text == std::to_string(codesBefore - 1);
    })) << "the list still shows " << codesBefore << " codes left of " << gameName->text << "\n" << app->shown();
}

// A game subscribed from its detail says 已订阅; a 开测 reminder, once set,
// shows that it is (a filled face with the bell and 已提醒).
TEST_F(Journey, ASubscribedGameSaysSoAndASetReminderShowsIt)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(openGameFromTheGamesTab());
    // The header's button, at its upper right.
    auto headerButton = [](const std::string& title) {
        return [title](const ListedView& view) { return view.className == "UIButton" && view.text == title && view.x > kWindowWidth / 2 && view.y < 150; };
    };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(headerButton("订阅")).has_value(); })) << app->shown();
    auto subscribe = *app->lastViews().findWhere(headerButton("订阅"));
    app->tapAt(subscribe.midX(), subscribe.midY());
    ASSERT_TRUE(app->tapText("我知道啦")) << app->shown();
    EXPECT_TRUE(app->waitFor([&](const ViewTree& tree) { return !tree.hasText("我知道啦") && tree.findWhere(headerButton("已订阅")).has_value(); }))
        << "the subscribed game's button does not say so\n" << app->shown();

    ASSERT_TRUE(goBack());
    ASSERT_TRUE(waitForScreenOtherThan("QGGameDetailViewController")) << app->shown();
    ASSERT_NO_FATAL_FAILURE(tapTab("头条"));
    ASSERT_TRUE(waitForScreen("FirstHomeViewController")) << app->shown();
    ASSERT_TRUE(tapEntry("开测")) << app->shown();
    ASSERT_TRUE(waitForScreen("ServerTestViewController")) << app->shown();
    auto segment = [](const ListedView& view) { return view.className == "UIButton" && view.text == "开测" && view.y < kStatusBarHeight + kNavigationBarHeight; };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(segment).has_value(); })) << app->shown();
    auto tests = *app->lastViews().findWhere(segment);
    app->tapAt(tests.midX(), tests.midY());
    ASSERT_TRUE(app->waitForText("即将开测")) << app->shown();
    expectSettled("开测");
    // The reminder of the latest test on screen: its time is still to come.
    auto bells = [](const ViewTree& tree) {
        return tree.findAll([](const ListedView& view) { return view.className == "SectionButton" && view.x > kWindowWidth - 60 && view.text.empty() && view.y + view.height < kWindowHeight; });
    };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return !bells(tree).empty(); })) << app->shown();
    auto all = bells(app->lastViews());
    auto bell = *std::max_element(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    // The share of the button's pixels in the app's orange: an outlined
    // face shows a little of it, a filled one mostly.
    auto orangeShare = [&](const WindowPicture& window) {
        int orange = 0, all = 0;
        for (int y = static_cast<int>(bell.y); y < bell.y + bell.height; ++y) {
            for (int x = static_cast<int>(bell.x); x < bell.x + bell.width; ++x) {
                uint32_t pixel = window.at(x, y);
                int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
                orange += r > 220 && g > 110 && g < 180 && b < 80 ? 1 : 0;
                ++all;
            }
        }
        return static_cast<double>(orange) / all;
    };
    ASSERT_TRUE(app->waitForPicture([&](const WindowPicture& window) { return orangeShare(window) < 0.5; })) << "the reminder is set already";
    app->tapAt(bell.midX(), bell.midY());
    EXPECT_TRUE(app->waitForPicture([&](const WindowPicture& window) { return orangeShare(window) > 0.5; })) << "the reminder set does not show it";
}

// A video downloaded from its player: 视频缓存 shows its progress while its
// parts come, then the copy, which plays with the stand-in stopped.
TEST_F(Journey, AVideoDownloadedPlaysOffline)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(openVideoFromTheList());
    expectPlaying("the video", true);
    std::string title;
    ASSERT_NO_FATAL_FAILURE(watchToTheEnd(title));
    // The stand-in keeps the download's first parts back until the person
    // has looked at its progress.
    ASSERT_TRUE(app->setPortalFault("static /media/", R"({"kind": "hold", "times": 3})"));
    ASSERT_NO_FATAL_FAILURE(tapDownload());

    ASSERT_TRUE(goBack());
    ASSERT_TRUE(waitForScreen("LiveAndHotViewController")) << app->shown();
    ASSERT_TRUE(goBack());
    ASSERT_TRUE(waitForScreen("FirstHomeViewController")) << app->shown();
    ASSERT_NO_FATAL_FAILURE(openMyPage());
    ASSERT_TRUE(tapEntry("视频缓存")) << app->shown();
    ASSERT_TRUE(waitForScreen("DownLoadViewController")) << app->shown();
    ASSERT_TRUE(app->waitForText(title)) << "the download is not listed\n" << app->shown();
    // Two parts come, the playlist and the first of the video's six
    // one-second segments: the cell shows the share done, under half.
    app->releaseHeldReply();
    app->releaseHeldReply();
    std::vector<int> percentsSeen;
    auto shownPercent = [&](const ViewTree& tree) -> std::optional<int> {
        auto label = tree.findWhere([](const ListedView& view) { return view.className == "UILabel" && view.text.ends_with("%"); });
        if (!label)
            return std::nullopt;
        int percent = std::atoi(label->text.c_str());
        if (percentsSeen.empty() || percentsSeen.back() != percent)
            percentsSeen.push_back(percent);
        return percent;
    };
    EXPECT_TRUE(app->waitFor([&](const ViewTree& tree) {
        auto percent = shownPercent(tree);
        return percent && *percent > 0 && *percent < 50;
    })) << "no share of the first segment shown: " << testing::PrintToString(percentsSeen) << "\n" << app->shown();
    app->releaseHeldReply();
    EXPECT_TRUE(app->waitFor([&](const ViewTree& tree) {
        shownPercent(tree);
        return tree.hasText("亲，没有正在下载的视频");
    })) << "the download did not end\n" << app->shown();
    // From 0 to the whole, growing.
    EXPECT_TRUE(std::is_sorted(percentsSeen.begin(), percentsSeen.end())) << testing::PrintToString(percentsSeen);
    for (int percent : percentsSeen)
        EXPECT_LE(percent, 100) << testing::PrintToString(percentsSeen);
    ASSERT_TRUE(app->tapText("已下载")) << app->shown();
    ASSERT_TRUE(app->waitForText(title)) << "the downloaded copy is not listed\n" << app->shown();
    expectSettled("已下载");

    app->stopPortal();
    ASSERT_TRUE(app->tapText(title)) << app->shown();
    ASSERT_TRUE(waitForScreen("VideoPlayerViewController")) << app->shown();
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return playerShowsTitle(tree, title); })) << app->shown();
    expectPlaying("the downloaded copy", true);
}

// A related video tapped under the player plays in its place.
TEST_F(Journey, ARelatedVideoTappedUnderThePlayerPlays)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(openVideoFromTheList());
    ASSERT_TRUE(app->waitForText("相关视频")) << app->shown();
    auto heading = *app->lastViews().findText("相关视频");
    auto isRelated = [&](const ListedView& view) { return view.className == "VideoCell" && view.y > heading.y && view.y + view.height <= kWindowHeight - kTabBarHeight; };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isRelated).has_value(); })) << app->shown();
    auto related = *app->lastViews().findWhere(isRelated);
    auto name = app->lastViews().findWhere([&](const ListedView& view) {
        return view.className == "UILabel" && !view.text.empty() && view.x == related.x && view.y > related.y + related.height / 2 && view.y < related.y + related.height;
    });
    ASSERT_TRUE(name) << app->shown();
    ASSERT_FALSE(playerShowsTitle(app->lastViews(), name->text)) << app->shown();
    app->tapAt(related.midX(), related.y + 40);
    EXPECT_TRUE(app->waitFor([&](const ViewTree& tree) { return playerShowsTitle(tree, name->text); })) << "the player did not take " << name->text << "\n" << app->shown();
    expectPlaying(name->text, true);
}

// With the stand-in stopped the news screen says its loading failed, with
// its kinds and columns in place, and loads once the stand-in is back.
TEST_F(Journey, TheNewsScreenSaysItFailedWhileTheStandInIsDownAndRecovers)
{
    const std::string failure = "加载失败，点击这里重新试试";
    auto columnBarShows = [](const ViewTree& tree, const char* column) {
        return tree.findTextIn(column, 0, kStatusBarHeight + kNavigationBarHeight, kWindowWidth, 35).has_value();
    };
    auto showsFailure = [&](const ViewTree& tree) {
        return tree.hasText(failure) && !tree.hasTextContaining("内容暂时为空") && !tree.showsLoading() && tree.hasText("手游") && tree.hasText("端游");
    };
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    app->stopPortal();
    ASSERT_TRUE(tapEntry("新闻"));
    ASSERT_TRUE(waitForScreen("NewsListViewController")) << app->shown();
    EXPECT_TRUE(app->waitFor(showsFailure)) << "no failure shown with the stand-in down\n" << app->shown();
    ASSERT_TRUE(app->restartPortal());
    ASSERT_TRUE(app->tapText(failure)) << app->shown();
    EXPECT_TRUE(app->waitFor([&](const ViewTree& tree) { return columnBarShows(tree, "头条") && columnBarShows(tree, "新游") && showsContent(tree); }))
        << "the columns did not come\n"
        << app->shown();
    expectSettled("新闻 after the stand-in came back");

    // Down again, a column not yet seen fails, the columns staying.
    app->stopPortal();
    auto column = app->lastViews().findTextIn("新游", 0, kStatusBarHeight + kNavigationBarHeight, kWindowWidth, 35);
    app->tapAt(column->midX(), column->midY());
    EXPECT_TRUE(app->waitFor([&](const ViewTree& tree) { return showsFailure(tree) && columnBarShows(tree, "头条") && columnBarShows(tree, "新游"); }))
        << "a column with the stand-in down shows no failure, or lost the columns\n"
        << app->shown();
    ASSERT_TRUE(app->restartPortal());
    ASSERT_TRUE(app->tapText(failure)) << app->shown();
    EXPECT_TRUE(app->waitFor([&](const ViewTree& tree) { return !tree.hasText(failure) && columnBarShows(tree, "新游") && showsContent(tree); })) << app->shown();
    expectSettled("新闻 / 新游 after the stand-in came back");
}

// A news message of the message centre opens its article's page.
TEST_F(Journey, ANewsMessageOpensItsArticle)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(openMyPage());
    ASSERT_TRUE(tapEntry("消息中心")) << app->shown();
    ASSERT_TRUE(waitForScreen("PushCenterViewController")) << app->shown();
    expectSettled("消息中心");
    // A news title is quoted by its game's name.
    auto isNews = [](const ListedView& view) {
        return view.className == "UILabel" && view.text.starts_with("《") && view.y > kStatusBarHeight + kNavigationBarHeight && view.y + view.height < kWindowHeight;
    };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isNews).has_value(); })) << app->shown();
    auto news = *app->lastViews().findWhere(isNews);
    app->clearPortalRequests();
    app->tapAt(news.midX(), news.midY());
    ASSERT_TRUE(waitForScreenOtherThan("PushCenterViewController")) << app->shown();
    auto isPage = [](const ListedView& view) { return view.className == "UIWebView"; };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isPage).has_value() && !tree.showsLoading(); })) << app->shown();
    expectSettled(news.text);
    EXPECT_FALSE(app->lastViews().hasText("失败乃成功之母，刷新再试试~")) << "the article's page failed\n" << app->shown();
    auto page = *app->lastViews().findWhere(isPage);
    EXPECT_TRUE(app->waitForPicture([&](const WindowPicture& window) { return showsText(window, page); })) << "the page shows no text";
    bool asked = false;
    Value requests = app->portalRequests();
    for (size_t i = 0; i < requests.size(); ++i) {
        if (requests[i]["path"].stringValue().find("/news/page/") != std::string::npos) {
            asked = true;
            EXPECT_EQ(requests[i]["route"].stringValue(), "content.newsPage") << "the message's page is not one the stand-in holds";
        }
    }
    EXPECT_TRUE(asked) << "no page asked";
}

// The my page's 订阅游戏 offers games to add through the 攻略 tab.
TEST_F(Journey, SubscribedGamesAddListsGamesToAdd)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(openMyPage());
    ASSERT_TRUE(tapEntry("订阅游戏")) << app->shown();
    ASSERT_TRUE(waitForScreen("SubscribeGamesViewController")) << app->shown();
    expectSettled("订阅游戏");
    ASSERT_TRUE(tapEntry("添加")) << app->shown();
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.hasController("StrategySubscribeViewController") && !tree.isTransitioning(); })) << app->shown();
    tapThroughGuides();
    expectGamesToAdd("订阅游戏 / 添加");
}

// The help of the logged-in my page and 设置's 关于我们 show their texts on
// a background of their own, not over the rows under them.
TEST_F(Journey, TheHelpAndAboutTextsStandOnTheirOwnBackground)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(openMyPage());
    ASSERT_NO_FATAL_FAILURE(logIn());
    // The "?" at the header's lower left.
    auto isHelp = [](const ListedView& view) { return view.className == "UIButton" && view.x < 40 && view.y > kStatusBarHeight + kNavigationBarHeight && view.y < 190; };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isHelp).has_value(); })) << app->shown();
    auto help = *app->lastViews().findWhere(isHelp);
    app->tapAt(help.midX(), help.midY());
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.hasClass("ShowHelpMessage") && tree.hasText("我知道了"); })) << app->shown();
    auto text = app->lastViews().findWhere([](const ListedView& view) { return view.className == "UIWebView"; });
    ASSERT_TRUE(text) << app->shown();
    EXPECT_TRUE(text->opaque) << "the help's text has no background\n" << app->shown();
    // The rows under it carry coloured badges; the help's text, once its
    // bounce has ended, is grey on white.
    size_t coloured = 0;
    EXPECT_TRUE(app->waitForPicture([&](const WindowPicture& window) {
        coloured = 0;
        for (int row = static_cast<int>(text->y); row < text->y + text->height; ++row) {
            for (int column = static_cast<int>(text->x); column < text->x + text->width - kScrollBarWidth; ++column) {
                uint32_t pixel = window.at(column, row);
                int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
                coloured += std::max({ r, g, b }) - std::min({ r, g, b }) > kMostGreyDifference ? 1 : 0;
            }
        }
        return showsText(window, *text) && coloured == 0;
    })) << "the help shows no text, or the rows show through it: " << coloured << " coloured pixels";
    ASSERT_TRUE(app->tapText("我知道了")) << app->shown();
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return !tree.hasClass("ShowHelpMessage"); })) << app->shown();

    // 设置, at the header's upper right, and its last row.
    auto isSettings = [](const ListedView& view) { return view.className == "UIButton" && view.x > kWindowWidth - 40 && view.y < kStatusBarHeight + kNavigationBarHeight; };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isSettings).has_value(); })) << app->shown();
    auto settings = *app->lastViews().findWhere(isSettings);
    app->tapAt(settings.midX(), settings.midY());
    ASSERT_TRUE(waitForScreen("SettingViewController")) << app->shown();
    app->wheel(kWindowWidth / 2, kWindowHeight / 2, kWheelClicksToTheStart);
    ASSERT_TRUE(app->tapText("关于我们")) << app->shown();
    ASSERT_TRUE(waitForScreen("AboutUSViewController")) << app->shown();
    expectSettled("关于我们");
    auto page = app->lastViews().findWhere([](const ListedView& view) { return view.className == "UIWebView"; });
    ASSERT_TRUE(page) << app->shown();
    EXPECT_TRUE(app->waitForPicture([&](const WindowPicture& window) { return showsText(window, *page); })) << "关于我们 shows no text";
    // Its few lines stand at the top; below them the page is blank, where
    // the settings' rows would show through.
    int below = static_cast<int>(page->y + page->height / 2);
    EXPECT_TRUE(app->waitForPicture([&](const WindowPicture& window) {
        return window.coloursIn(static_cast<int>(page->x), below, static_cast<int>(page->width) - kScrollBarWidth, static_cast<int>(page->y + page->height) - below) == 1;
    })) << "关于我们 shows something under its text";
}

// An article looked at again after its comments and after the star is
// where the person left it, drawn, not loaded again from its start.
TEST_F(Journey, AnArticleStaysAfterItsCommentsAndTheStar)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    auto page = openArticle();
    ASSERT_TRUE(page);
    // Read on a little way.
    std::vector<uint32_t> start = steadyPixelsOf(*page);
    app->wheel(page->midX(), page->midY(), kWheelClicksPerMove);
    ASSERT_TRUE(app->waitForPicture([&](const WindowPicture&) { return steadyPixelsOf(*page) != start; })) << "the wheel did not scroll the article";

    // The comment count at the navigation bar's right opens the comments.
    auto isCount = [](const ListedView& view) {
        return view.className == "UIButton" && !view.text.empty() && view.x > kWindowWidth / 2 && view.y >= kStatusBarHeight && view.y < kStatusBarHeight + kNavigationBarHeight;
    };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isCount).has_value(); })) << app->shown();
    auto count = *app->lastViews().findWhere(isCount);
    app->tapAt(count.midX(), count.midY());
    ASSERT_TRUE(waitForScreenOtherThan("NewsDetialViewController")) << app->shown();
    expectSettled("the article's comments");
    ASSERT_TRUE(goBack());
    ASSERT_TRUE(waitForScreen("NewsDetialViewController")) << app->shown();
    expectPageKept(*page, start, "its comments");

    // The star at the foot keeps the article; a note says so and goes.
    auto isStar = [&](const ListedView& view) { return view.className == "UIButton" && view.y >= page->y + page->height && view.x > kWindowWidth / 2 && view.text.empty(); };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isStar).has_value(); })) << app->shown();
    auto star = *app->lastViews().findWhere(isStar);
    ViewTree before = app->views();
    app->tapAt(star.midX(), star.midY());
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.listing() != before.listing(); })) << "the star did nothing\n" << app->shown();
    expectPageKept(*page, start, "the star");
}

// A text field takes the desktop's editing keys, and copies and pastes
// through the desktop's clipboard.
TEST_F(Journey, ATextFieldTakesTheEditingKeysAndTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_TRUE(openSearchField());
    auto fieldShows = [&](const std::string& text) {
        return app->waitFor([&](const ViewTree& tree) {
            return tree.findWhere([&](const ListedView& view) { return view.className == "UITextField" && view.text == text; }).has_value();
        });
    };
    app->type("abcd");
    ASSERT_TRUE(fieldShows("abcd")) << app->shown();
    // Each step: the keys, and what the field holds after them.
    const std::pair<std::vector<std::string>, std::string> steps[] = {
        { { "Left", "Left", "x" }, "abxcd" },
        { { "Home", "1" }, "1abxcd" },
        { { "End", "2" }, "1abxcd2" },
        { { "Left", "Delete" }, "1abxcd" },
        { { "BackSpace" }, "1abxc" },
        { { "Home", "Delete" }, "abxc" },
        // Shift with an arrow selects; typing replaces the selection.
        { { "Shift_L+Right", "Shift_L+Right", "z" }, "zxc" },
    };
    for (const auto& [keys, text] : steps) {
        for (const auto& key : keys)
            app->key(key);
        ASSERT_TRUE(fieldShows(text)) << "after " << keys.back() << "\n" << app->shown();
    }
    app->key("Control_L+a");
    app->key("Control_L+c");
    // The program takes the clipboard once it has the keys.
    EXPECT_TRUE(app->waitFor([&](const ViewTree&) { return app->clipboard().text(kClipboardSeconds) == "zxc"; }))
        << "Ctrl+C put no \"zxc\" on the desktop's clipboard: " << app->clipboard().text(kClipboardSeconds).value_or("(none)");
    app->key("Control_L+x");
    ASSERT_TRUE(fieldShows("")) << "Ctrl+X left the text\n" << app->shown();
    app->key("Control_L+v");
    app->key("Control_L+v");
    ASSERT_TRUE(fieldShows("zxczxc")) << "Ctrl+V pasted nothing\n" << app->shown();
    // Text another program put on the clipboard.
    ASSERT_TRUE(app->clipboard().offer("from the desktop"));
    app->key("Control_L+a");
    app->key("Control_L+v");
    EXPECT_TRUE(fieldShows("from the desktop")) << "the desktop's clipboard was not pasted\n" << app->shown();
}

// Killed in the middle of a download and started again, the program then
// gets a new account with its gift, has its cache cleared and sees the
// stand-in go away and come back: a video still plays, after its pre-roll.
TEST_F(Journey, AVideoPlaysAfterARelaunchThatFollowedAKillDuringADownload)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(openVideoFromTheList());
    expectPlaying("the video", true);
    std::string title;
    ASSERT_NO_FATAL_FAILURE(watchToTheEnd(title));
    // The download's parts come slowly, so that the program dies with a
    // part half received.
    app->clearPortalRequests();
    ASSERT_TRUE(app->setPortalFault("static /media/", R"({"kind": "trickle", "chunkSize": 2000, "seconds": 0.2})"));
    ASSERT_NO_FATAL_FAILURE(tapDownload());
    ASSERT_TRUE(app->waitFor([&](const ViewTree&) {
        auto paths = servicePaths();
        return std::any_of(paths.begin(), paths.end(), [](const std::string& path) { return path.starts_with("/media/") && path.find(".ts?") != std::string::npos; });
    })) << "the download asked for no part";
    app->killProgram();
    app->clearPortalFaults();

    ASSERT_TRUE(app->relaunch()) << app->problem();
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(claimAGiftAsANewUser());
    // The code's box goes with a tap beside it; back to the front page.
    app->tapAt(kWindowWidth / 2, kWindowHeight - kTabBarHeight - 20);
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return !tree.hasTextContaining("复制"); })) << app->shown();
    while (app->lastViews().topController() != "FirstHomeViewController") {
        std::string from = app->lastViews().topController();
        ASSERT_TRUE(goBack()) << app->shown();
        ASSERT_TRUE(waitForScreenOtherThan(from)) << app->shown();
    }

    ASSERT_NO_FATAL_FAILURE(openMyPage());
    auto settings = app->lastViews().findWhere([](const ListedView& view) {
        return view.className == "UIButton" && view.y < kStatusBarHeight + kNavigationBarHeight && view.x > kWindowWidth - 50;
    });
    ASSERT_TRUE(settings) << app->shown();
    app->tapAt(settings->midX(), settings->midY());
    ASSERT_TRUE(waitForScreen("SettingViewController")) << app->shown();
    ASSERT_TRUE(app->tapText("清除缓存")) << app->shown();
    ASSERT_TRUE(app->tapText("是")) << app->shown();
    ASSERT_TRUE(app->waitForText("清除数据完成")) << app->shown();
    ASSERT_TRUE(goBack());
    ASSERT_TRUE(waitForScreen("MyViewController")) << app->shown();

    app->stopPortal();
    ASSERT_TRUE(app->restartPortal());
    ASSERT_NO_FATAL_FAILURE(tapTab("头条"));
    ASSERT_TRUE(waitForScreen("FirstHomeViewController")) << app->shown();
    ASSERT_NO_FATAL_FAILURE(openVideoFromTheList());
    expectPlaying("a video after the relaunch", true);
}

// A live room asks for its record once, and a room whose show has ended
// asks for its stream only as the player's layers try an address: five
// times by the HTTP layer and once by the probe that finds the show over,
// and once more after the pre-roll, which holds the first failure back.
TEST_F(Journey, AnEndedLiveRoomAsksForItsStreamABoundedNumberOfTimes)
{
    constexpr size_t kStreamAsksPerTry = 5 + 1;
    auto asksFor = [&](const std::string& path, const std::string& body = "") {
        Value requests = app->portalRequests();
        size_t count = 0;
        for (size_t i = 0; i < requests.size(); ++i)
            count += requests[i]["path"].stringValue() == path && requests[i]["body"].stringValue().find(body) != std::string::npos ? 1 : 0;
        return count;
    };
    const std::string record = "/content/cms/v3/rest/ops/live/info";
    const std::string endedStream = "/media/live/ended.m3u8";
    const std::string notice = "直播结束了，下回再来哦！";

    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_TRUE(tapEntry("视频"));
    ASSERT_TRUE(app->tapText("端游")) << app->shown();
    ASSERT_TRUE(app->tapText("直播")) << app->shown();
    expectSettled("视频 / 端游 / 直播");
    app->clearPortalRequests();
    ASSERT_TRUE(app->tapText("剑影江湖 直播间")) << app->shown();
    ASSERT_TRUE(waitForScreen("LivePlayingViewController")) << app->shown();
    expectPlaying("a live room");
    EXPECT_EQ(asksFor(record), 1u) << "the room asked for its record more than once";

    ASSERT_TRUE(app->waitForTextAtRest("剑影江湖 深夜档")) << app->shown();
    app->clearPortalRequests();
    ASSERT_TRUE(app->tapText("剑影江湖 深夜档")) << app->shown();
    ASSERT_TRUE(app->waitForText(notice, kPlaySeconds)) << app->shown();
    app->keepEvidence("ended");
    size_t asked = asksFor(endedStream);
    EXPECT_GE(asked, kStreamAsksPerTry);
    EXPECT_LE(asked, 2 * kStreamAsksPerTry);
    EXPECT_EQ(asksFor(record), 1u) << "the ended room asked for its record more than once";
    // Nothing asks for the stream once the show is known to be over.
    ASSERT_TRUE(goBack());
    expectSettled("the live list after an ended room");
    EXPECT_EQ(asksFor(endedStream), asked);
}

// A logged-in person opens 攻略: its subscriptions are reported, fetched,
// looked up and counted, each once, and nothing is asked about nothing;
// then 手游 asks for its list and the marks of its rows once.
TEST_F(Journey, OpeningTheStrategyTabAsksEachThingOnce)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(openMyPage());
    ASSERT_NO_FATAL_FAILURE(logIn());
    expectSettled("我的, logged in");
    app->clearPortalRequests();
    ASSERT_NO_FATAL_FAILURE(tapTab("攻略"));
    ASSERT_TRUE(app->waitForText("我的攻略")) << app->shown();
    tapThroughGuides();
    // The subscriptions the stand-in holds for the account show as zones.
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.findAll([](const ListedView& view) { return view.className == "StrategyCollectionViewCell"; }).size() > 1; }))
        << app->shown();
    expectSettled("攻略 / 订阅");
    expectEachRequestOnce("opening 攻略", false);
    expectNoneAskedAboutNothing("opening 攻略");

    app->clearPortalRequests();
    ASSERT_TRUE(app->tapText("手游")) << app->shown();
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.hasClass("StrategyCell") && showsContent(tree); })) << app->shown();
    expectSettled("攻略 / 手游");
    expectEachRequestOnce("opening 攻略 / 手游", false);
    expectNoneAskedAboutNothing("opening 攻略 / 手游");
}

// A logged-in person opens 订阅游戏: each request of its refresh once.
TEST_F(Journey, OpeningSubscribedGamesAsksEachThingOnce)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(openMyPage());
    ASSERT_NO_FATAL_FAILURE(logIn());
    expectSettled("我的, logged in");
    app->clearPortalRequests();
    ASSERT_TRUE(tapEntry("订阅游戏")) << app->shown();
    ASSERT_TRUE(waitForScreen("SubscribeGamesViewController")) << app->shown();
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.hasText("游戏订阅"); })) << app->shown();
    expectSettled("订阅游戏");
    expectEachRequestOnce("opening 订阅游戏", false);
    expectNoneAskedAboutNothing("opening 订阅游戏");
}

// The daily picks, the picture that closes 手游: each row's button says
// what it does, and a download button shows its game's page of the store.
TEST_F(Journey, TheDailyPicksSayWhatTheirButtonsDoAndOpenTheirStorePages)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(tapTab("手游"));
    ASSERT_TRUE(app->waitForText("热门推荐")) << app->shown();
    expectSettled("手游");
    app->wheel(kWindowWidth / 2, kWindowHeight / 2, kWheelClicksToTheStart);
    // The last picture of the page, wholly in sight once it is at rest.
    auto isPicks = [](const ListedView& view) {
        return view.className == "GameHomeADView" && view.y >= kStatusBarHeight + kNavigationBarHeight && view.y + view.height <= kWindowHeight;
    };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return !tree.isMoving() && tree.findWhere(isPicks).has_value(); })) << app->shown();
    auto footers = app->lastViews().findAll(isPicks);
    auto picks = *std::max_element(footers.begin(), footers.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    app->tapAt(picks.midX(), picks.midY());
    ASSERT_TRUE(waitForScreen("DailyPromotionListViewController")) << app->shown();
    expectSettled("每日精品");

    auto isAction = [](const ListedView& view) {
        bool download = view.text == "免费下载" || view.text == "限时免费" || view.text.starts_with("￥");
        return view.className == "UIButton" && view.y > kStatusBarHeight + kNavigationBarHeight && view.y + view.height <= kWindowHeight
            && (download || view.text == "订阅" || view.text == "已订阅");
    };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return !tree.findAll(isAction).empty(); })) << "no row's button\n" << app->shown();
    ViewTree list = app->lastViews();
    auto buttons = list.findAll(isAction);
    std::string unwritten;
    EXPECT_TRUE(app->waitForPicture([&](const WindowPicture& window) {
        unwritten.clear();
        for (const auto& button : buttons) {
            if (!showsWriting(window, button))
                unwritten += button.text + " at " + std::to_string(static_cast<int>(button.y)) + "\n";
        }
        return unwritten.empty();
    })) << "buttons whose titles do not show:\n" << unwritten;

    auto download = std::find_if(buttons.begin(), buttons.end(), [](const ListedView& button) { return button.text != "订阅" && button.text != "已订阅"; });
    ASSERT_NE(download, buttons.end()) << app->shown();
    // The texts of the button's row, its game's name among them.
    std::vector<std::string> rowTexts;
    auto row = list.findWhere([&](const ListedView& view) {
        return view.className == "DailyPromotionCell" && view.y <= download->y && download->y + download->height <= view.y + view.height;
    });
    ASSERT_TRUE(row) << app->shown();
    for (const auto& label : list.findAll([&](const ListedView& view) { return view.className == "UILabel" && view.y >= row->y && view.y + view.height <= row->y + row->height; }))
        rowTexts.push_back(label.text);
    app->tapAt(download->midX(), download->midY());
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.hasText("App Store") && tree.hasText("完成") && !tree.showsLoading(); })) << app->shown();
    // The product's name stands under the sheet's bar.
    EXPECT_TRUE(app->waitFor([&](const ViewTree& tree) {
        return std::any_of(rowTexts.begin(), rowTexts.end(), [&](const std::string& text) {
            return tree.findTextIn(text, 0, kStatusBarHeight + kNavigationBarHeight, kWindowWidth, kNavigationBarHeight).has_value();
        });
    })) << "the store sheet shows none of the row's game\n" << app->shown();
    EXPECT_FALSE(app->lastViews().hasText("没有这个应用")) << app->shown();
    app->keepEvidence("store");
    ASSERT_TRUE(app->tapText("完成")) << app->shown();
    EXPECT_TRUE(waitForScreen("DailyPromotionListViewController")) << app->shown();
}

// A game's own name, tapped among the hot words, finds the game, which
// opens its detail.
TEST_F(Journey, AGamesNameFindsTheGame)
{
    const std::string game = "剑影江湖";
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_TRUE(openSearchField());
    ASSERT_TRUE(app->tapText(game)) << "no hot word " << game << "\n" << app->shown();
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return tree.topController() == "SearchResultViewController"; })) << app->shown();
    ASSERT_TRUE(app->tapText("游戏")) << "no 游戏 among the results' categories\n" << app->shown();
    // The one game found, whose row draws its name, opens as that game.
    auto isRow = [&](const ListedView& view) { return view.className == "GameTableViewCell" && view.y + view.height < kWindowHeight; };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return !tree.showsLoading() && !tree.isMoving() && tree.findWhere(isRow).has_value(); }))
        << "the game's name did not find the game\n" << app->shown();
    expectSettled("the games found");
    EXPECT_EQ(app->lastViews().findAll(isRow).size(), 1u) << app->shown();
    auto row = *app->lastViews().findWhere(isRow);
    app->tapAt(row.midX(), row.midY());
    ASSERT_TRUE(waitForScreen("QGGameDetailViewController")) << app->shown();
    EXPECT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findTextIn(game, 0, kStatusBarHeight, kWindowWidth, kNavigationBarHeight).has_value(); }))
        << app->shown();
    expectSettled(game);
}

// The gift's share sheet hands QQ Zone to the gift's own road: the
// platform-account authorisation, then the post editor.
TEST_F(Journey, AGiftIsSharedToQQZoneThroughItsEditor)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(openAGiftWithCodesLeft());
    // The menu button at the navigation bar's right, then its share entry.
    auto isMenu = [](const ListedView& view) {
        return view.className == "UIButton" && view.x > kWindowWidth / 2 && view.y >= kStatusBarHeight && view.y < kStatusBarHeight + kNavigationBarHeight;
    };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isMenu).has_value(); })) << app->shown();
    std::string gift = app->lastViews().topTitle();
    auto menu = *app->lastViews().findWhere(isMenu);
    app->tapAt(menu.midX(), menu.midY());
    ASSERT_TRUE(app->tapText("   分享   ")) << app->shown();
    auto isQQZone = [](const ListedView& view) { return view.className == "UIButton" && view.label == "QQ空间"; };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere(isQQZone).has_value() && !tree.isMoving(); })) << app->shown();
    // The panel slides up from the bottom.
    steadyPixels(0, static_cast<int>(kWindowHeight) - 300, static_cast<int>(kWindowWidth), 300);
    app->keepEvidence("sheet");
    auto qqZone = *app->lastViews().findWhere(isQQZone);
    app->clearPortalRequests();
    app->tapAt(qqZone.midX(), qqZone.midY());
    // The authorisation page of the share gateway asks for QQ Zone.
    ASSERT_TRUE(app->waitFor([&](const ViewTree&) {
        Value requests = app->portalRequests();
        for (size_t i = 0; i < requests.size(); ++i) {
            if (requests[i]["path"].stringValue() == "/share/oauth2/authorize")
                return requests[i]["query"].stringValue().find("platform=6") != std::string::npos;
        }
        return false;
    })) << app->shown();
    ASSERT_NO_FATAL_FAILURE(waitForTheAuthorisationPage());
    app->keepEvidence("authorisation");
    app->tapAt(kConsentX, kConsentY);
    ASSERT_TRUE(waitForScreen("ShareViewController")) << app->shown();
    expectSettled("the QQ Zone post");
    EXPECT_TRUE(app->waitForText(gift)) << "the post shows no gift\n" << app->shown();
    steadyPixels(0, 0, static_cast<int>(kWindowWidth), static_cast<int>(kWindowHeight));
    app->keepEvidence("editor");
}

// A live-show name confirmed on the my page stays the show's: the header
// goes on showing the account's nickname, and the edit view the new name.
TEST_F(Journey, TheLiveShowNameStaysApartFromTheAccountsNickname)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(openMyPage());
    ASSERT_NO_FATAL_FAILURE(logIn());
    expectSettled("我的");
    // The header's nickname, with the edit button over it and its icon.
    auto nicknameOf = [](const ViewTree& tree) {
        return tree.findWhere([](const ListedView& view) { return view.className == "UILabel" && view.y > 120 && view.y < 170 && view.x > 100 && view.x < 200; });
    };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return nicknameOf(tree).has_value(); })) << app->shown();
    std::string account = nicknameOf(app->lastViews())->text;
    ASSERT_FALSE(account.empty());
    auto openEditView = [&] {
        auto nickname = *nicknameOf(app->views());
        app->tapAt(nickname.midX(), nickname.midY());
        ASSERT_TRUE(app->waitForTextAtRest("确定")) << app->shown();
        // It bounces in.
        steadyPixels(0, 200, static_cast<int>(kWindowWidth), 250);
    };
    ASSERT_NO_FATAL_FAILURE(openEditView());
    auto isField = [](const ListedView& view) { return view.className == "UITextField"; };
    auto field = *app->lastViews().findWhere(isField);
    app->tapAt(field.midX(), field.midY());
    app->key("Control_L+a");
    app->type("show2026");
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return tree.findWhere([](const ListedView& view) { return view.className == "UITextField" && view.text == "show2026"; }).has_value(); }))
        << app->shown();
    ASSERT_TRUE(app->tapText("确定")) << app->shown();
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return !tree.hasText("确定"); })) << app->shown();
    steadyPixels(0, 0, static_cast<int>(kWindowWidth), 200);
    app->keepEvidence("changed");
    EXPECT_EQ(nicknameOf(app->views())->text, account) << app->shown();
    // Opened again, the edit view offers the show's new name.
    ASSERT_NO_FATAL_FAILURE(openEditView());
    EXPECT_TRUE(app->lastViews().findWhere([](const ListedView& view) { return view.className == "UITextField" && view.text == "show2026"; }).has_value())
        << app->shown();
    ASSERT_TRUE(app->tapText("取消")) << app->shown();
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return !tree.hasText("确定"); })) << app->shown();
    // The account's profile, behind the avatar, names the account as before.
    auto avatar = nicknameOf(app->views());
    app->tapAt(avatar->midX(), avatar->y - 40);
    ASSERT_TRUE(waitForScreenOtherThan("MyViewController")) << app->shown();
    expectSettled("the account's profile");
    EXPECT_TRUE(app->waitForText(account)) << app->shown();
    EXPECT_FALSE(app->lastViews().hasText("show2026")) << app->shown();
    app->keepEvidence("profile");
}

// A pull on the funny pictures while their next page is on its way: the
// list comes to rest on its refreshed first page.
TEST_F(Journey, APicturePullDuringALoadMoreShowsTheFirstPage)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_TRUE(tapEntry("囧图"));
    ASSERT_TRUE(waitForScreen("PhotosViewController")) << app->shown();
    expectSettled("囧图");
    // The title of the group at the top of the list.
    auto firstTitle = [](const ViewTree& tree) {
        auto titles = tree.findAll([](const ListedView& view) { return view.className == "UILabel" && view.y >= 100 && view.x < 100 && !view.text.empty(); });
        auto top = std::min_element(titles.begin(), titles.end(), [](const ListedView& one, const ListedView& other) { return one.y < other.y; });
        return top == titles.end() ? std::string() : top->text;
    };
    ASSERT_TRUE(app->waitFor([&](const ViewTree& tree) { return !firstTitle(tree).empty(); })) << app->shown();
    std::string newest = firstTitle(app->lastViews());
    auto asksGroups = [&] {
        Value requests = app->portalRequests();
        for (size_t i = 0; i < requests.size(); ++i) {
            if (requests[i]["path"].stringValue() == "/content/api/photos/list")
                return true;
        }
        return false;
    };
    // The next page is held on its way while the person pulls.
    ASSERT_TRUE(app->setPortalFault("picture.photosList", R"({"kind": "hold", "times": 1})"));
    app->clearPortalRequests();
    for (int scroll = 0; scroll < kMostScrollsToTheEnd && !asksGroups(); ++scroll) {
        app->drag(kWindowWidth / 2, 500, kWindowWidth / 2, 200, 0.3);
        app->waitFor([&](const ViewTree&) { return asksGroups(); }, 2);
    }
    ASSERT_TRUE(asksGroups()) << "scrolled to the end, no next page asked\n" << app->shown();
    app->keepEvidence("loading more");
    app->wheel(kWindowWidth / 2, 400, kWheelClicksToTheStart, false);
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return !tree.movesAt(kWindowWidth / 2, 300); })) << app->shown();
    // A pull while the next page is on its way.
    app->drag(kWindowWidth / 2, 200, kWindowWidth / 2, 450, 0.8);
    ASSERT_TRUE(app->waitFor([](const ViewTree& tree) { return !tree.movesAt(kWindowWidth / 2, 300); })) << app->shown();
    app->clearPortalRequests();
    app->releaseHeldReply();
    expectSettled("囧图 with its next page");
    app->drag(kWindowWidth / 2, 200, kWindowWidth / 2, 450, 0.8);
    ASSERT_TRUE(app->waitFor([&](const ViewTree&) { return asksGroups(); })) << "a pull asked nothing\n" << app->shown();
    expectSettled("囧图 after a pull");
    EXPECT_EQ(firstTitle(app->views()), newest) << app->shown();
    steadyPixels(0, 0, static_cast<int>(kWindowWidth), static_cast<int>(kWindowHeight));
    app->keepEvidence("refreshed");
}

// The logged-in player's avatar shows whole, a round face with its corners
// left to the background, on the my page and on the account page.
TEST_F(Journey, TheAvatarShowsWholeOnTheMyPageAndTheAccountPage)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(openMyPage());
    ASSERT_NO_FATAL_FAILURE(logIn());
    auto expectRound = [&](const ListedView& avatar, const std::string& screen) {
        auto colourAt = [&](const WindowPicture& window, double fx, double fy) {
            return window.at(static_cast<int>(avatar.x + avatar.width * fx), static_cast<int>(avatar.y + avatar.height * fy)) & 0xffffff;
        };
        auto near = [](uint32_t one, uint32_t other) {
            for (int shift : { 0, 8, 16 }) {
                if (std::abs(static_cast<int>((one >> shift) & 0xff) - static_cast<int>((other >> shift) & 0xff)) > kMostGreyDifference)
                    return false;
            }
            return true;
        };
        std::string seen;
        EXPECT_TRUE(app->waitForPicture([&](const WindowPicture& window) {
            uint32_t face = colourAt(window, 0.15, 0.5);
            bool faceAcross = near(colourAt(window, 0.85, 0.5), face) && near(colourAt(window, 0.5, 0.12), face);
            int faceCorners = 0;
            for (auto [fx, fy] : { std::pair { 0.06, 0.06 }, { 0.94, 0.06 }, { 0.06, 0.94 }, { 0.94, 0.94 } })
                faceCorners += near(colourAt(window, fx, fy), face) ? 1 : 0;
            seen = "face across " + std::to_string(faceAcross) + ", corners of the face's colour " + std::to_string(faceCorners);
            return faceAcross && faceCorners == 0;
        })) << screen << ": the avatar is not a whole round face (" << seen << ")";
    };
    ASSERT_TRUE(app->waitFor([&](const ViewTree&) { return avatarShown(64).has_value(); })) << app->shown();
    auto header = *avatarShown(64);
    expectRound(header, "我的");

    app->tapAt(header.midX(), header.midY());
    ASSERT_TRUE(waitForScreen("ZRUCUserCenterViewController")) << app->shown();
    // The account page draws the avatar at its own size.
    ASSERT_TRUE(app->waitFor([&](const ViewTree&) { return avatarShown(60, "60x60").has_value(); })) << app->shown();
    expectRound(*avatarShown(60, "60x60"), "个人中心");
}

// Logged in through Sina Weibo, the my page the person comes back to shows
// the account's avatar once it has come, without leaving the page.
TEST_F(Journey, APlatformLoginShowsTheAvatarOnTheMyPage)
{
    ASSERT_NO_FATAL_FAILURE(startToFrontPage());
    ASSERT_NO_FATAL_FAILURE(openMyPage());
    ASSERT_TRUE(app->tapText("登录通行证")) << app->shown();
    ASSERT_TRUE(waitForScreen("ZRUCLoginViewController")) << app->shown();
    ASSERT_TRUE(app->waitForText("使用其他账号登录")) << app->shown();
    expectSettled("账户登录");
    // The platforms' round buttons under their line, Sina Weibo's first.
    auto line = *app->lastViews().findWhere([](const ListedView& view) { return view.text == "使用其他账号登录"; });
    auto platforms = app->lastViews().findAll([&](const ListedView& view) { return view.className == "UIButton" && view.y > line.y; });
    ASSERT_EQ(platforms.size(), 2u) << app->shown();
    auto weibo = *std::min_element(platforms.begin(), platforms.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    app->tapAt(weibo.midX(), weibo.midY());
    ASSERT_NO_FATAL_FAILURE(waitForTheAuthorisationPage());
    app->tapAt(kConsentX, kConsentY);
    ASSERT_TRUE(waitForScreen("MyViewController")) << app->shown();
    EXPECT_TRUE(app->waitFor([&](const ViewTree&) { return avatarShown(64).has_value(); })) << "no avatar on the my page\n" << app->shown();
    app->keepEvidence("logged in through Sina Weibo");
}
