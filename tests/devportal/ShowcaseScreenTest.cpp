#include "tests/games/GameScreenTest.h"
#include "tests/support/NeedsDisplay.h"

#include "Controller/Activity/ActivityHistoryListViewController.h"
#include "Controller/Activity/ActivityListTableViewCell.h"
#include "Controller/Game/GameHomeRecommendView.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Gift/GiftDetailHeaderView.h"
#include "Controller/Strategy/StrategySubscribeViewController.h"
#include "devportal/PortalShowcase.h"
#include "foundation/imageloader/KVWebImageManager.h"
#include "foundation/imageloader/KVWebImageViewBinding.h"
#include "shell/CodeTabbar.h"
#include "shell/TabBarViewController.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>

namespace {

// Pictures smaller than this (badges, stars) are too small to judge by a few
// pixels.
constexpr CGFloat kSmallestPicture = 40;
constexpr int kSamplesPerSide = 6;
// A drawn picture has gradients, shapes and text; a placeholder or an empty
// view shows one to three flat colours.
constexpr size_t kFewestColours = 4;
constexpr double kLeastTextContrast = 3;

// The part of `view` that shows on screen, in window points: its frame cut
// by every ancestor that clips.
CGRect shownRect(const UIView& view)
{
    CGRect shown = view.convertRect_toView(view.bounds(), nullptr);
    for (const UIView* ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
        if (ancestor->clipsToBounds() || !ancestor->superview())
            shown = CGRectIntersection(shown, ancestor->convertRect_toView(ancestor->bounds(), nullptr));
    }
    return shown;
}

// A picture view meant for a picture of the portal: one that loads from an
// address, or a button's that does, or one showing a downloaded picture
// (the bundle's are all drawn at twice the points, downloaded ones at one).
bool showsPortalPicture(const UIImageView& view)
{
    if (KVWebImageViewBinding::loadsFromAddress(view))
        return true;
    auto* button = dynamic_cast<const UIButton*>(view.superview());
    if (button && KVWebImageViewBinding::loadsFromAddress(*button))
        return true;
    return view.image() && view.image()->scale() == 1;
}

size_t coloursIn(const CGImage& frame, const CGRect& rect, double scale)
{
    std::set<std::tuple<int, int, int>> colours;
    for (int row = 0; row < kSamplesPerSide; ++row) {
        for (int column = 0; column < kSamplesPerSide; ++column) {
            // The middle half: a corner badge or a frame over a placeholder
            // is not a picture.
            int x = static_cast<int>((rect.origin.x + rect.size.width * (0.25 + 0.5 * (column + 0.5) / kSamplesPerSide)) * scale);
            int y = static_cast<int>((rect.origin.y + rect.size.height * (0.25 + 0.5 * (row + 0.5) / kSamplesPerSide)) * scale);
            if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height())
                continue;
            CGPixel pixel = frame.pixelAt(x, y);
            colours.emplace(pixel.red / 8, pixel.green / 8, pixel.blue / 8);
        }
    }
    return colours.size();
}


// How white text stands out from a backdrop: the contrast of white with the
// mean light of the backdrop's pixels inside `rect` (1 none, 21 black).
double whiteContrastOver(const CGImage& backdrop, const CGRect& rect, double scale)
{
    auto linear = [](int channel) {
        double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    double light = 0;
    int samples = 0;
    for (int row = 0; row < kSamplesPerSide; ++row) {
        for (int column = 0; column < kSamplesPerSide; ++column) {
            int x = static_cast<int>((rect.origin.x + rect.size.width * (column + 0.5) / kSamplesPerSide) * scale);
            int y = static_cast<int>((rect.origin.y + rect.size.height * (row + 0.5) / kSamplesPerSide) * scale);
            if (x < 0 || y < 0 || x >= backdrop.width() || y >= backdrop.height())
                continue;
            CGPixel pixel = backdrop.pixelAt(x, y);
            light += 0.2126 * linear(pixel.red) + 0.7152 * linear(pixel.green) + 0.0722 * linear(pixel.blue);
            ++samples;
        }
    }
    return samples ? 1.05 / (light / samples + 0.05) : 21;
}
}

// The program against the stand-in's full content, as a person sees it:
// each screen a person reaches by tapping shows its lists filled and a
// picture in every picture view.
class ShowcaseScreenTest : public GameScreenTest {
protected:
    void beforeLaunch() override { ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {}); }

    // Taps the tab bar's button of the tab `key`, as a finger does.
    bool tapTab(const std::string& key)
    {
        auto tabs = app->tabBarViewController();
        if (!tabs)
            return false;
        const auto& keys = tabs->tabKeys();
        auto found = std::find(keys.begin(), keys.end(), key);
        if (found == keys.end())
            return false;
        auto position = found - keys.begin();
        auto* button = tabs->customTabbar()->viewWithTag(CodeTabbar::buttonTagBase + position);
        return button && driver.tap(button->sharedView());
    }

    // Lets the screen lay out and load until no picture is on its way.
    void settleScreen()
    {
        for (int round = 0; round < 3; ++round) {
            layOut();
            driver.render();
            ASSERT_TRUE(waitFor([] { return KVWebImageManager::sharedManager()->waitingRequestCount() == 0 && HttpRequest::sharedQueue().operationCount() == 0; }));
        }
        layOut();
    }

    // The picture views on screen that show no picture, described.
    std::vector<std::string> emptyPictures()
    {
        settleScreen();
        const CGImage& frame = driver.render();
        double scale = frame.width() / UIScreen::mainScreen().bounds().size.width;
        std::vector<std::string> empty;
        size_t checked = 0;
        for (const auto& view : driver.findAll<UIImageView>()) {
            if (!showsPortalPicture(*view))
                continue;
            CGRect shown = uncoveredByTabBar(shownRect(*view));
            if (CGRectIsNull(shown) || shown.size.width < kSmallestPicture || shown.size.height < kSmallestPicture)
                continue;
            ++checked;
            size_t colours = coloursIn(frame, shown, scale);
            if (colours < kFewestColours) {
                std::ostringstream description;
                description << "picture at (" << shown.origin.x << ", " << shown.origin.y << ") " << shown.size.width << "x" << shown.size.height << ": "
                            << colours << " colours";
                empty.push_back(description.str());
            }
        }
        if (checked == 0)
            empty.push_back("no picture of the portal on screen");
        return empty;
    }

    // The part of a rectangle of the window that the tab bar leaves shown.
    CGRect uncoveredByTabBar(CGRect rect)
    {
        auto tabs = app->tabBarViewController();
        auto bar = tabs ? tabs->customTabbar() : nullptr;
        if (!bar || !bar->window() || bar->isHidden())
            return rect;
        CGFloat top = CGRectGetMinY(bar->convertRect_toView(bar->bounds(), nullptr));
        if (CGRectGetMaxY(rect) > top)
            rect.size.height = std::max<CGFloat>(0, top - rect.origin.y);
        return rect;
    }

    bool shows(const std::string& text)
    {
        return waitFor([&] {
            layOut();
            return driver.findByText(text) != nullptr;
        });
    }

    // Taps a text once the screen has all its answers: a list that reloads
    // under the finger would take the tap for another row.
    bool tapText(const std::string& text)
    {
        if (!shows(text))
            return false;
        settleScreen();
        return driver.tap(driver.findByText(text));
    }

    // Taps the icon of a front-page entry, which stands above its name.
    bool tapEntry(const std::string& name)
    {
        if (!shows(name))
            return false;
        settleScreen();
        auto label = driver.findByText(name);
        CGRect frame = label->convertRect_toView(label->bounds(), nullptr);
        driver.tapAt({ CGRectGetMidX(frame), CGRectGetMinY(frame) - 30 });
        layOut();
        return true;
    }

    // A label on screen whose text holds `part`.
    std::shared_ptr<UIView> labelHolding(const std::string& part)
    {
        return driver.findWhere([&](UIView& view) {
            auto* label = dynamic_cast<UILabel*>(&view);
            return label && label->text().find(part) != std::string::npos;
        });
    }

    // Moves a list's content up by `distance` points with the mouse wheel,
    // as the program's window scrolls.
    bool scrollUp(UIScrollView& list, CGFloat distance)
    {
        layOut();
        CGFloat before = list.contentOffset().y;
        CGRect shown = list.convertRect_toView(list.bounds(), nullptr);
        driver.scrollWheelAt({ CGRectGetMidX(shown), CGRectGetMidY(shown) }, 0, distance, list.window());
        layOut();
        return list.contentOffset().y > before;
    }

    // The white texts inside the area that `findArea` gives once the screen
    // has settled (a late answer may build the area anew) that hardly stand
    // out from what is drawn behind them (contrast under 3, the least for
    // text a person reads at a glance), described.
    std::vector<std::string> whiteTextsHardToRead(const std::function<std::shared_ptr<UIView>()>& findArea)
    {
        settleScreen();
        // The blurred backdrops fade in.
        driver.advance(2);
        layOut();
        std::shared_ptr<UIView> found = findArea();
        if (!found)
            return { "the area is not on screen" };
        UIView& area = *found;
        std::vector<std::string> hard;
        size_t checked = 0;
        for (const auto& label : driver.findAll<UILabel>()) {
            const UIColor& colour = label->textColor();
            bool white = colour.red() > 0.9 && colour.green() > 0.9 && colour.blue() > 0.9;
            // A button's title stands on the button's own colour.
            bool onAButton = dynamic_cast<UIButton*>(label->superview()) != nullptr;
            if (!white || onAButton || label->text().empty() || label->isHidden() || !label->isDescendantOfView(&area))
                continue;
            ++checked;
            label->setHidden(true);
            const CGImage& backdrop = driver.render();
            label->setHidden(false);
            double scale = backdrop.width() / UIScreen::mainScreen().bounds().size.width;
            double contrast = whiteContrastOver(backdrop, shownRect(*label), scale);
            if (contrast < kLeastTextContrast)
                hard.push_back("\"" + label->text() + "\": contrast " + std::to_string(contrast));
        }
        if (checked == 0)
            hard.push_back("no white text in the area");
        return hard;
    }

    static std::string firstNewsTitle() { return "《剑影江湖》新版本今日上线，全新玩法抢先看"; }
    static std::string firstGame() { return PortalShowcase::games().front().name; }
};

TEST_F(ShowcaseScreenTest, TheFrontPageShowsItsBannerEntriesAndNewsWithPictures)
{
    ASSERT_TRUE(shows("每日推荐"));
    for (const char* entry : { "新闻", "视频", "排行", "开测", "囧图", "礼包", "游戏库", "活动" })
        EXPECT_TRUE(shows(entry)) << entry;
    EXPECT_EQ(emptyPictures(), std::vector<std::string> {});
    auto list = driver.find<UITableView>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(scrollUp(*list, 500));
    ASSERT_TRUE(shows(firstNewsTitle()));
    EXPECT_EQ(emptyPictures(), std::vector<std::string> {});
}

TEST_F(ShowcaseScreenTest, PullingTheFrontPageDownKeepsItsContent)
{
    auto list = driver.find<UITableView>();
    ASSERT_TRUE(list);
    pullDownToRefresh(*list);
    ASSERT_TRUE(waitFor([&] {
        driver.advance(0.5);
        layOut();
        return list->contentOffset().y >= 0 && HttpRequest::sharedQueue().operationCount() == 0;
    }));
    EXPECT_TRUE(shows("每日推荐"));
    EXPECT_EQ(emptyPictures(), std::vector<std::string> {});
}

TEST_F(ShowcaseScreenTest, TheGamesAndStrategyTabsShowPictures)
{
    // A new user subscribed no zone: the strategy tab, visited before, opens
    // on the mobile games' zones.
    NSUserDefaults::standardUserDefaults()->setBool_forKey(true, StrategySubscribeViewController::kFirstStartKey);
    for (const char* tab : { CodeTabbar::gameKey, CodeTabbar::strategyKey }) {
        ASSERT_TRUE(tapTab(tab)) << tab;
        EXPECT_EQ(emptyPictures(), std::vector<std::string> {}) << tab;
    }
}

TEST_F(ShowcaseScreenTest, AGameFromTheGamesTabShowsItsOwnDetail)
{
    ASSERT_TRUE(tapTab(CodeTabbar::gameKey));
    ASSERT_TRUE(tapText(firstGame()));
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return labelHolding("大小") && !labelHolding("未知");
    }));
    EXPECT_FALSE(labelHolding("下载: 0"));
    EXPECT_EQ(emptyPictures(), std::vector<std::string> {});
}

TEST_F(ShowcaseScreenTest, TheGiftEntryLeadsToGiftsAndAGiftsDetail)
{
    // The gift's detail shows its text in a web page.
    SKIP_WITHOUT_DISPLAY();
    ASSERT_TRUE(tapEntry("礼包"));
    std::string gift = firstGame() + "新手礼包";
    ASSERT_TRUE(shows(gift));
    EXPECT_EQ(emptyPictures(), std::vector<std::string> {});
    ASSERT_TRUE(tapText(gift));
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return labelHolding(firstGame() + "运营团队") != nullptr;
    }));
    EXPECT_EQ(emptyPictures(), std::vector<std::string> {});
}

TEST_F(ShowcaseScreenTest, ThePictureEntryLeadsToGroupsAndAGroupsPictures)
{
    ASSERT_TRUE(tapEntry("囧图"));
    ASSERT_TRUE(shows("当你的队友开始挂机"));
    EXPECT_EQ(emptyPictures(), std::vector<std::string> {});
    ASSERT_TRUE(tapText("当你的队友开始挂机"));
    EXPECT_EQ(emptyPictures(), std::vector<std::string> {});
}

// The past activities are the ended ones, each row's name under its own
// picture, above the next row's date.
TEST_F(ShowcaseScreenTest, PastActivitiesAreTheEndedOnesWithTheirNamesInTheirRows)
{
    ASSERT_TRUE(tapEntry("活动"));
    ASSERT_TRUE(tapText("往期活动"));
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return dynamic_cast<ActivityHistoryListViewController*>(app->navigationConroller()->topViewController()) && !driver.findAll<ActivityListTableViewCell>().empty();
    }));
    settleScreen();
    auto rows = driver.findAll<ActivityListTableViewCell>();
    ASSERT_EQ(rows.size(), 2u);
    driver.render();
    for (const auto& row : rows) {
        SCOPED_TRACE(row->despiseLabel()->text());
        EXPECT_EQ(row->statusIconImg()->image(), UIImage::imageNamed("huodong_yijieshu_btn.png"));
        auto inWindow = [](const UIView& view) { return view.convertRect_toView(view.bounds(), nullptr); };
        CGRect shown = inWindow(*row);
        CGRect date = inWindow(*row->timeLabel());
        CGRect name = inWindow(*row->despiseLabel());
        EXPECT_TRUE(CGRectContainsRect(shown, date)) << "date beyond its row";
        EXPECT_TRUE(CGRectContainsRect(shown, name)) << "name beyond its row";
        EXPECT_GE(CGRectGetMinY(name), CGRectGetMaxY(date));
    }
}

// White names and facts on the blurred pictures of a game (the games tab's
// featured game, a game's header) stand out from the picture.
TEST_F(ShowcaseScreenTest, WhiteTextOnAGamesBlurredPictureStandsOut)
{
    ASSERT_TRUE(tapTab(CodeTabbar::gameKey));
    // The carousel's ring holds the featured game twice: the one on screen.
    auto featured = [&]() -> std::shared_ptr<UIView> {
        for (const auto& view : driver.findAll<GameHomeRecommendView>()) {
            if (!CGRectIsEmpty(shownRect(*view)) && !view->nameLabel()->text().empty())
                return view;
        }
        return nullptr;
    };
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return featured() != nullptr;
    }));
    EXPECT_EQ(whiteTextsHardToRead(featured), std::vector<std::string> {});

    ASSERT_TRUE(tapText(firstGame()));
    QGGameDetailViewController* detail = nullptr;
    ASSERT_TRUE(waitFor([&] {
        layOut();
        detail = dynamic_cast<QGGameDetailViewController*>(app->navigationConroller()->topViewController());
        return detail && detail->bgHeaderView()->image();
    }));
    EXPECT_EQ(whiteTextsHardToRead([&] { return detail->headerView(); }), std::vector<std::string> {});
}

// So do a gift's game name, operator, expiry and counts on its header.
TEST_F(ShowcaseScreenTest, WhiteTextOnAGiftsBlurredPictureStandsOut)
{
    // The gift's detail shows its text in a web page.
    SKIP_WITHOUT_DISPLAY();
    ASSERT_TRUE(tapEntry("礼包"));
    std::string gift = firstGame() + "新手礼包";
    ASSERT_TRUE(tapText(gift));
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return labelHolding(firstGame() + "运营团队") != nullptr;
    }));
    EXPECT_EQ(whiteTextsHardToRead([&] { return driver.find<GiftDetailHeaderView>(); }), std::vector<std::string> {});
}
