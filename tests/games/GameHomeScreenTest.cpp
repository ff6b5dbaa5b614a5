/*
 * Checks the games home, a collection view whose section 0 holds the carousel and the entry
 * buttons in its header, while each later section holds one block of games. Section footers carry
 * the banner ad and the daily promotion, and their places depend on how many blocks there are.
 * Blocks, ads and the promoted game become available separately, so a test waits for each one it
 * reads. Routes, ads and reachability are set up before the screen opens or refreshes. Sizes,
 * cards and supplementary views are mostly asked of the controller directly, which also works for
 * sections out of view.
 */
#include "GameScreenTest.h"

#include "Controller/Game/CustomPageControl.h"
#include "Controller/Game/DailyPromotionListViewController.h"
#include "Controller/Game/GameHomeADView.h"
#include "Controller/Game/GameHomeCollectionHeaderView.h"
#include "Controller/Game/GameHomeRecommendView.h"
#include "Controller/Game/GameHomeTitleView.h"
#include "Controller/Game/GameHomeViewController.h"
#include "Controller/Game/QGBeFunViewController.h"
#include "Controller/Game/QGDownloadButton.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/QGRankViewController.h"
#include "Controller/Game/SimpleCarousel.h"
#include "Controller/Game/WPayCollectionViewCell.h"
#include "Controller/Personal/My/MyViewController.h"
#include "Model/Game/Game.h"
#include "Model/Game/GameList.h"
#include "Protocol/QGGame/QGGameHomeRequest.h"
#include "UIHelper/PullCollectionView.h"
#include "platform/foundation/Timer.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"

namespace {

// One ad of group 7 for each of the two positions of the games home.
constexpr const char* kHomeAds = R"({"root": [
    {"chan": {"name": "游戏|轮播图|game_focus_AD_0027", "tfid": 2701, "cc": "{{portal}}/ad/count/click?p=1&c=27", "sc": "{{portal}}/ad/count/show?p=1&c=27,301,40001",
        "custom": {"ad_type": "pic", "ad_url": " {{portal}}/pictures/photo.jpg\n", "ad_title": "轮播", "redirect_type": "2",
            "redirect_url": "http://www.orvik.example/act/focus"}}},
    {"chan": {"name": "游戏|横幅|game_focus_AD_0068", "tfid": 6801, "cc": "{{portal}}/ad/count/click?p=2&c=68", "sc": "{{portal}}/ad/count/show?p=2&c=68,302,40002",
        "custom": {"ad_type": "pic", "ad_url": "{{portal}}/pictures/photo.jpg", "ad_title": "横幅", "redirect_type": "2",
            "redirect_url": "http://www.orvik.example/act/banner"}}}]})";

// A single block, so there are fewer block sections than the two footers need when the banner ad
// is on.
constexpr const char* kOneBlock = R"({"errno": 0, "data": {"list": [{"name": "热门推荐", "datalist": [
    {"gameId": 1501, "gameName": "甲"}, {"gameId": 1502, "gameName": "乙"}]}]}})";

class GameHomeScreenTest : public GameScreenTest {
protected:
    std::shared_ptr<GameHomeViewController> openHome()
    {
        auto screen = std::make_shared<GameHomeViewController>();
        push(screen);
        return screen;
    }

    // Both conditions must hold at the same moment: the expected number of blocks and a finished
    // refresh. The result is false when that does not happen in time, so callers assert it.
    bool blocksLoaded(GameHomeViewController& screen, size_t blocks)
    {
        return waitFor([&] { return screen.blockList().size() == blocks && !screen.collectionView()->isRefreshing(); });
    }

    // The ads are pasted into the route as its raw body, so kHomeAds must be a complete JSON
    // object by itself; the final brace closes the route.
    void enableAds()
    {
        Config::setEnableAD(true);
        addRoute(std::string(R"({"name": "ad.home", "path": "/ad/", "body": )") + kHomeAds + "}");
    }

    // Asks the controller as the layout would. The cast to a reference throws when the layout is
    // not a flow layout, so a wrong layout fails the test instead of giving a size.
    static CGSize headerSize(GameHomeViewController& screen, long section)
    {
        auto& view = *screen.collectionView();
        auto& layout = dynamic_cast<UICollectionViewFlowLayout&>(*view.collectionViewLayout());
        return screen.collectionView_layout_referenceSizeForHeaderInSection(view, layout, section);
    }

    // A height of 0 means that the section shows no footer.
    static CGSize footerSize(GameHomeViewController& screen, long section)
    {
        auto& view = *screen.collectionView();
        auto& layout = dynamic_cast<UICollectionViewFlowLayout&>(*view.collectionViewLayout());
        return screen.collectionView_layout_referenceSizeForFooterInSection(view, layout, section);
    }

    // Has the controller build the card, so the card need not be on screen. Section n holds block
    // n, because section 0 belongs to the header.
    static std::shared_ptr<WPayCollectionViewCell> cardAt(GameHomeViewController& screen, long section, long row)
    {
        return std::dynamic_pointer_cast<WPayCollectionViewCell>(
            screen.collectionView_cellForItemAtIndexPath(*screen.collectionView(), NSIndexPath(section, row)));
    }
};

} // namespace

TEST(GameHomeGrid, SeparatorsHideInTheLastLineOfThree)
{
    // The last line begins at (count - 1) / 3 * 3 in whole numbers: 6 for 7 cards, 9 for 11 and 0
    // for 3. Cards before that index show the separator: 5 of 7 does, 6 of 7 does not, and none of
    // 3 does.
    const std::tuple<long, long, bool> cases[] = { { 0, 7, true }, { 5, 7, true }, { 6, 7, false }, { 8, 11, true }, { 9, 11, false },
        { 10, 11, false }, { 2, 3, false } };
    for (const auto& [row, count, shown] : cases)
        EXPECT_EQ(GameHomeViewController::lineShown(row, count), shown) << row << " of " << count;
}

TEST_F(GameHomeScreenTest, ShowsTheBlocksWithTheirSizesAndTheDailyPromotionFooter)
{
    auto screen = openHome();
    ASSERT_TRUE(blocksLoaded(*screen, 3));
    EXPECT_EQ(screen->titleList(), (std::vector<std::string> { "热门推荐", "新游上线", "精品单机" }));
    // The promoted game may come later than the blocks, so it has its own wait.
    ASSERT_TRUE(waitFor([&] { return screen->boutiqueGame() != nullptr; }));
    EXPECT_EQ(screen->boutiqueGame()->gameName, "今日精品·剑影侠踪");
    auto& view = *screen->collectionView();
    // Three blocks and the leading header section make four.
    EXPECT_EQ(view.numberOfSections(), 4);
    EXPECT_EQ(view.numberOfItemsInSection(1), 7);

    // Sizes on the 375-point screen.
    EXPECT_DOUBLE_EQ(headerSize(*screen, 0).height, 240.484375);
    // The expected numbers are 320-point sizes scaled by 375 / 320 = 1.171875. A title of 44
    // becomes 51.5625, a footer of 132 becomes 154.6875 and a card width of 106 becomes 124.21875.
    // Three such cards take 372.65625 points, so a line of three fits into 375.
    EXPECT_DOUBLE_EQ(headerSize(*screen, 1).height, 51.5625);
    EXPECT_DOUBLE_EQ(GameHomeViewController::gameCellSize().width, 124.21875);
    EXPECT_DOUBLE_EQ(GameHomeViewController::gameCellSize().height, 155);
    // Without the banner ad the daily promotion goes under the third block.
    EXPECT_DOUBLE_EQ(footerSize(*screen, 1).height, 0);
    EXPECT_DOUBLE_EQ(footerSize(*screen, 2).height, 0);
    EXPECT_DOUBLE_EQ(footerSize(*screen, 3).height, 154.6875);

    auto first = cardAt(*screen, 1, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->nameLabel()->text(), "仙剑奇缘");
    EXPECT_EQ(first->downloadButton()->reportPositon, "游戏首页-1区-1位");
    EXPECT_FALSE(first->line()->isHidden());
    // Seven cards leave card 6 alone in the last line, so its separator is hidden.
    EXPECT_TRUE(cardAt(*screen, 1, 6)->line()->isHidden());
    // The report names the section as it is and counts the row from one: section 2, row 1 is area
    // 2, place 2.
    EXPECT_EQ(cardAt(*screen, 2, 1)->downloadButton()->reportPositon, "游戏首页-2区-2位");

    layOut();
    auto footer = std::dynamic_pointer_cast<GameHomeADView>(
        screen->collectionView_viewForSupplementaryElementOfKind_atIndexPath(view, UICollectionElementKindSectionFooter, NSIndexPath(3, 0)));
    ASSERT_TRUE(footer);
    // The banner and the daily promotion use the same footer class. The tag tells them apart, and
    // the tuiguang view is hidden for the promotion but shown for the banner.
    EXPECT_EQ(footer->button()->tag(), GameHomeViewController::kDailyPromotionFooterTag);
    EXPECT_TRUE(footer->tuiguang()->isHidden());
    // Sends the action straight to the button's targets, so this footer need not be placed on
    // screen as it would for a tap.
    footer->button()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    driver.runUntilIdle();
    EXPECT_TRUE(dynamic_cast<DailyPromotionListViewController*>(topScreen()));
}

TEST_F(GameHomeScreenTest, ACardAndTheEntryButtonsOpenTheirScreens)
{
    auto screen = openHome();
    ASSERT_TRUE(blocksLoaded(*screen, 3));
    // A late answer redraws the grid and puts its cells away until the
    // next layout: a tap lifted off a card put away is made again.
    ASSERT_TRUE(waitFor([&] {
        layOut();
        // The tap needs a card that the grid has really placed, so it comes from the collection
        // view. It is null while the cells are put away, and then the next turn lays out and tries
        // again.
        auto card = std::dynamic_pointer_cast<WPayCollectionViewCell>(screen->collectionView()->cellForItemAtIndexPath(NSIndexPath(1, 1)));
        if (card)
            driver.tap(card);
        driver.runUntilIdle();
        return dynamic_cast<QGGameDetailViewController*>(topScreen()) != nullptr;
    }));
    auto detail = dynamic_cast<QGGameDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    // Section 1, row 1 is the second game of the first block.
    EXPECT_EQ(detail->gameCode(), 1301);
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();

    auto header = std::dynamic_pointer_cast<GameHomeCollectionHeaderView>(screen->collectionView_viewForSupplementaryElementOfKind_atIndexPath(
        *screen->collectionView(), UICollectionElementKindSectionHeader, NSIndexPath(0, 0)));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->pay()->titleForState(UIControlStateNormal), "游戏必玩");
    // Each entry shows its picture above its title, both centred.
    header->layoutIfNeeded();
    for (const auto& button : { header->classify(), header->top(), header->gift(), header->pay() }) {
        // The frames are read right after this, so the button must have placed its picture and
        // title first.
        button->layoutIfNeeded();
        CGRect image = button->imageView()->frame();
        CGRect title = button->titleLabel()->frame();
        SCOPED_TRACE(button->titleForState(UIControlStateNormal).value_or(""));
        // A missing picture with an empty frame could still pass the position checks, so the width
        // is tested too.
        EXPECT_GT(image.size.width, 0);
        // Both frames are in the button's own coordinates: the picture's lower edge may touch the
        // title's top but not pass it.
        EXPECT_LE(CGRectGetMaxY(image), title.origin.y);
        EXPECT_NEAR(CGRectGetMidX(image), button->bounds().size.width / 2, 1);
        EXPECT_NEAR(CGRectGetMidX(title), button->bounds().size.width / 2, 1);
    }
    header->top()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    driver.runUntilIdle();
    EXPECT_TRUE(dynamic_cast<QGRankViewController*>(topScreen()));
    EXPECT_TRUE(hasPlainEvent("2级tab-游戏排行"));
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    // The button reached through pay() is the one titled 游戏必玩, and it opens the must-play grid.
    header->pay()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    driver.runUntilIdle();
    EXPECT_TRUE(dynamic_cast<QGBeFunViewController*>(topScreen()));
}

TEST_F(GameHomeScreenTest, AppearingWithinHalfAnHourShowsTheCachedBlocksWithoutAsking)
{
    auto first = openHome();
    ASSERT_TRUE(blocksLoaded(*first, 3));
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    // Remembers the count instead of assuming a number, so the check at the end holds however many
    // requests the first visit made.
    size_t asked = requestsTo("/mgame/qg/v1/game/gameBlockList").size();

    clock->advance(20 * 60);
    auto second = std::make_shared<GameHomeViewController>();
    navigation().pushViewController_animated(second, false);
    // Read straight after the push, before the driver runs. The controller is new, so its three
    // blocks can only come from the cache.
    EXPECT_EQ(second->blockList().size(), 3u);
    driver.runUntilIdle();
    // The driver has been idle by now, so a request started by the appearance would already be
    // counted.
    EXPECT_EQ(requestsTo("/mgame/qg/v1/game/gameBlockList").size(), asked);
}

TEST_F(GameHomeScreenTest, OneBlockWithTheBannerAdGetsACarrierSection)
{
    enableAds();
    addGameRoute("blocks.one", "game/gameBlockList", kOneBlock);
    auto screen = openHome();
    ASSERT_TRUE(blocksLoaded(*screen, 1));
    // The two ads and the promoted game arrive apart from the blocks, and the checks below need
    // all three.
    ASSERT_TRUE(waitFor([&] { return screen->hyAdTwo() && screen->hyAdOne() && screen->boutiqueGame(); }));
    layOut();
    auto& view = *screen->collectionView();
    // Section 0 is the header, section 1 the one block and section 2 an empty carrier. The banner
    // takes the footer of section 1, so the daily promotion needs the carrier's footer.
    EXPECT_EQ(view.numberOfSections(), 3);
    EXPECT_EQ(view.numberOfItemsInSection(2), 0);
    // The carrier's header is 22 * 1.171875 = 25.78125 points high, half of a block's title, and
    // the label and the dot in it are hidden.
    EXPECT_DOUBLE_EQ(headerSize(*screen, 2).height, 22 * 375.0 / 320);
    EXPECT_DOUBLE_EQ(footerSize(*screen, 1).height, 154.6875);
    EXPECT_DOUBLE_EQ(footerSize(*screen, 2).height, 154.6875);
    auto title = std::dynamic_pointer_cast<GameHomeTitleView>(
        screen->collectionView_viewForSupplementaryElementOfKind_atIndexPath(view, UICollectionElementKindSectionHeader, NSIndexPath(2, 0)));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->titleLabel()->isHidden());
    EXPECT_TRUE(title->dot()->isHidden());

    auto banner = std::dynamic_pointer_cast<GameHomeADView>(
        screen->collectionView_viewForSupplementaryElementOfKind_atIndexPath(view, UICollectionElementKindSectionFooter, NSIndexPath(1, 0)));
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->button()->tag(), GameHomeViewController::kBannerFooterTag);
    EXPECT_FALSE(banner->tuiguang()->isHidden());
    banner->button()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // The report takes its adid from the ad's tfid and its adname from the full channel name in
    // kHomeAds.
    EXPECT_TRUE(hasModuleEvent("distribute", R"({"action":"ad","adpos":"游戏首页列表/底部横幅","adid":"6801","adname":"游戏|横幅|game_focus_AD_0068","adact":"click"})"));

    // Both slots fill the carousel: two dots, and a tap on the game opens it.
    auto header = std::dynamic_pointer_cast<GameHomeCollectionHeaderView>(
        screen->collectionView_viewForSupplementaryElementOfKind_atIndexPath(view, UICollectionElementKindSectionHeader, NSIndexPath(0, 0)));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->dataCount(), 2);
    EXPECT_EQ(header->pageControl()->numberOfPages(), 2);
    EXPECT_FALSE(header->pageControl()->isHidden());
    ASSERT_TRUE(header->scrollTimer() && header->scrollTimer()->isValid());
    auto slots = header->carousel()->views();
    // The carousel keeps three views although there are two pages; the one at index 1 is the
    // recommended game that the tap below goes to.
    ASSERT_EQ(slots.size(), 3u);
    ASSERT_TRUE(dynamic_cast<GameHomeRecommendView*>(slots[1].get()));
    header->carousel()->touchContentView(*slots[1]);
    driver.runUntilIdle();
    auto detail = dynamic_cast<QGGameDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameCode(), 1320);
    EXPECT_TRUE(hasModuleEvent("distribute", R"({"action":"ad","adpos":"游戏/每日精品轮播图广告1位","adid":"2701","adname":"游戏|轮播图|game_focus_AD_0027","adact":"click"})"));
}

TEST_F(GameHomeScreenTest, WithoutNetworkOrCacheTheEmptyPageOffersARetry)
{
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    addGameRoute("blocks.down", "game/gameBlockList", "{}", R"(, "status": 502)");
    auto screen = openHome();
    ASSERT_TRUE(waitFor([&] { return !screen->collectionView()->isRefreshing(); }));
    // With nothing to show there is no section at all, not even the header with the entry buttons.
    EXPECT_EQ(screen->collectionView()->numberOfSections(), 0);
    EXPECT_EQ(screen->tipMessage(), GameHomeViewController::kFailedTip);

    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    addGameRoute("blocks.empty", "game/gameBlockList", R"({"errno": 0, "data": {"list": []}})");
    screen->pullCollectionViewDidTriggerRefresh(*screen->collectionView());
    // An empty list leaves the block count at 0 as before, so the wait looks at the request's
    // response instead.
    ASSERT_TRUE(waitFor([&] { return screen->listRequest()->response != nullptr; }));
    // An empty reply and a failed one give different tips, which tells the user whether trying
    // again may help.
    EXPECT_EQ(screen->tipMessage(), GameHomeViewController::kEmptyTip);
}

TEST_F(GameHomeScreenTest, ABlockWithoutGamesLeavesOutItsTitleToo)
{
    // The second entry has no datalist and the third has an object where a list is expected; both
    // count as blocks without games.
    addGameRoute("blocks.gap", "game/gameBlockList", R"({"errno": 0, "data": {"list": [
        {"name": "热门推荐", "datalist": [{"gameId": 1501, "gameName": "甲"}]},
        {"name": "空块"},
        {"name": "坏块", "datalist": {"gameId": 1502}},
        {"name": "精品单机", "datalist": [{"gameId": 1503, "gameName": "丙"}]}]}})");
    auto screen = openHome();
    ASSERT_TRUE(blocksLoaded(*screen, 2));
    EXPECT_EQ(screen->titleList(), (std::vector<std::string> { "热门推荐", "精品单机" }));
    layOut();
    // Sections are numbered after the empty blocks are dropped, so the fourth entry of the reply
    // becomes section 2. Its title must be dropped and moved along in the same way, or it would
    // stand over another block's games.
    auto card = cardAt(*screen, 2, 0);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->nameLabel()->text(), "丙");
}

TEST_F(GameHomeScreenTest, ThePersonalCentreOpensTheMyPageWithItsReport)
{
    auto screen = openHome();
    // Called without waiting for the blocks: the personal centre opens whether or not the list has
    // loaded.
    screen->personCenterClick();
    layOut();
    EXPECT_TRUE(dynamic_cast<MyViewController*>(topScreen()));
    EXPECT_TRUE(hasPlainEvent("2级tab-手游个人中心"));
}
