/*
 * Drives a table cell that pages through advertisement cards and checks its paging, card layout,
 * badges, right-button taps and size text. A test fills the cell through updateAdvertisementArray,
 * moves time with the driver, then reads the page control, the scroll offset or the cards. Card
 * fillers are static to the cell class and outlive a single cell, so the fixture removes them when
 * a test ends.
 */
#include "ShareTestItem.h"
#include "ShellTestSupport.h"

#include "foundation/Model/StrategyBasicInfo.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "shell/Config.h"
#include "shell/MultiAdvertisementTableViewCell.h"
#include "shell/VideoCommentADInfoView.h"

class MultiAdCellTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->makeKeyAndVisible();
        cell = MultiAdvertisementTableViewCell::loadFromXib();
        cell->setFrame(CGRectMake(0, 0, 320, 80));
        window->addSubview(cell);
    }

    void TearDown() override
    {
        cell->removeFromSuperview();
        cell.reset();
        window->setHidden(true);
        // A filler left registered would also answer for the items of later tests.
        MultiAdvertisementTableViewCell::removeAllCardFillers();
        SettingsTest::TearDown();
    }

    static std::shared_ptr<StrategyBasicInfo> zone(const std::string& name, bool gift = false, bool live = false)
    {
        auto info = std::make_shared<StrategyBasicInfo>();
        info->name = name;
        info->introduce = name + "的攻略";
        info->isHasGift = gift;
        info->isHasLive = live;
        return info;
    }

    // Names count from zero: zones(3) gives 专区0, 专区1 and 专区2.
    std::vector<MultiAdvertisementTableViewCell::Item> zones(int count)
    {
        std::vector<MultiAdvertisementTableViewCell::Item> items;
        for (int i = 0; i < count; ++i)
            items.push_back(zone("专区" + std::to_string(i)));
        return items;
    }

    // Finds the card by its tag, the base plus the page number. A page without a view must not be
    // asked for, because the result of viewWithTag is used at once; a view of another class gives
    // null.
    std::shared_ptr<VideoCommentADInfoView> card(long page) const
    {
        return std::dynamic_pointer_cast<VideoCommentADInfoView>(cell->scrollView()->viewWithTag(MultiAdvertisementTableViewCell::kCardTagBase + page)->sharedView());
    }

    UITestDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<MultiAdvertisementTableViewCell> cell;
};

TEST_F(MultiAdCellTest, ThreeItemsPageByThemselvesEveryFiveSecondsAndATouchStopsThem)
{
    cell->updateAdvertisementArray(zones(3));
    EXPECT_FALSE(cell->pageControl()->isHidden());
    std::vector<long> pages;
    for (int step = 0; step < 4; ++step) {
        // With three pages the fourth step shows the wrap: 0 to 1, 2, back to 0, then 1.
        driver.advance(MultiAdvertisementTableViewCell::kAutoScrollInterval);
        pages.push_back(cell->pageControl()->currentPage());
    }
    EXPECT_EQ(pages, (std::vector<long> { 1, 2, 0, 1 }));
    // Page 1 of a strip 320 points wide starts at x = 1 * 320.
    EXPECT_EQ(cell->scrollView()->contentOffset().x, 320);

    // A finger held on the strip stops the paging; lifting it starts the
    // five seconds again.
    cell->touchesBegan_withEvent({}, nullptr);
    // Six seconds is longer than one interval, so a timer still running would have paged.
    driver.advance(6);
    EXPECT_EQ(cell->pageControl()->currentPage(), 1);
    cell->touchesEnded_withEvent({}, nullptr);
    // 4.9 + 0.2 = 5.1 seconds after the finger lifts: the wait starts from zero, not from what was
    // left before the touch.
    driver.advance(4.9);
    EXPECT_EQ(cell->pageControl()->currentPage(), 1);
    driver.advance(0.2);
    EXPECT_EQ(cell->pageControl()->currentPage(), 2);
}

TEST_F(MultiAdCellTest, OneItemShowsNoPageControlAndNeverPages)
{
    cell->updateAdvertisementArray(zones(1));
    EXPECT_TRUE(cell->pageControl()->isHidden());
    EXPECT_FALSE(cell->isAutoScrolling());
    // Eleven seconds would cover two five-second intervals.
    driver.advance(11);
    EXPECT_EQ(cell->pageControl()->currentPage(), 0);
}

TEST_F(MultiAdCellTest, AShorterListLeavesOnlyItsCardsAndTheLastTitleIsStored)
{
    cell->updateAdvertisementArray(zones(3));
    cell->updateAdvertisementArray({ zone("甲"), zone("乙") });
    // Counts only the card views, so other subviews of the strip do not matter; cards of the first
    // list must be gone.
    size_t cards = 0;
    for (const auto& view : cell->scrollView()->subviews())
        cards += std::dynamic_pointer_cast<VideoCommentADInfoView>(view) != nullptr;
    EXPECT_EQ(cards, 2u);
    EXPECT_EQ(card(1)->titleLabel()->text(), "乙");
    EXPECT_EQ(card(1)->frame().origin.x, 320);
    EXPECT_EQ(Config::getVideoRelatedMoreSearchTitle(), "乙");
    EXPECT_EQ(card(0)->rightButton()->titleForState(UIControlStateNormal), "进入攻略");
}

TEST_F(MultiAdCellTest, BadgesFollowTheTitleAndFillersAnswerForOtherKinds)
{
    MultiAdvertisementTableViewCell::registerCardFiller([](const MultiAdvertisementTableViewCell::Item& item) -> std::optional<AdCardContent> {
        // Returning nullopt leaves the item to whoever else can describe it, here the cell's own
        // handling of zones.
        if (!std::dynamic_pointer_cast<ShareTestItem>(item))
            return std::nullopt;
        return AdCardContent { "活动", "介绍", "", "有奖活动", "ffb108", false, false };
    });
    cell->updateAdvertisementArray({ zone("专区", true, true), zone("只有直播", false, true), std::make_shared<ShareTestItem>() });
    auto first = card(0);
    CGFloat titleEnd = CGRectGetMaxX(first->titleLabel()->frame());
    EXPECT_FALSE(first->giftIcon()->isHidden());
    // The gift icon starts 5 points after the title, and the live icon 5 points after the gift
    // icon.
    EXPECT_EQ(first->giftIcon()->frame().origin.x, titleEnd + 5);
    EXPECT_EQ(first->liveIcon()->frame().origin.x, CGRectGetMaxX(first->giftIcon()->frame()) + 5);
    auto second = card(1);
    EXPECT_TRUE(second->giftIcon()->isHidden());
    // Without a gift icon the live icon moves up to the title and leaves no gap.
    EXPECT_EQ(second->liveIcon()->frame().origin.x, CGRectGetMaxX(second->titleLabel()->frame()) + 5);
    EXPECT_EQ(card(2)->titleLabel()->text(), "活动");
    EXPECT_EQ(card(2)->rightButton()->titleForState(UIControlStateNormal), "有奖活动");
}

TEST_F(MultiAdCellTest, ARightTapPassesTheItemOfThePageAndItsCard)
{
    auto items = zones(3);
    cell->updateAdvertisementArray(items);
    std::vector<std::pair<MultiAdvertisementTableViewCell::Item, long>> taps;
    cell->setDidTapRightButton([&taps](const MultiAdvertisementTableViewCell::Item& item, const std::shared_ptr<UIView>& view) {
        // A null view is recorded as -1, which cannot be mistaken for the card tag 102 expected
        // below.
        taps.emplace_back(item, view ? view->tag() : -1);
    });
    // Two intervals bring page 2 into view, so the driver can tap the button of its card.
    for (int step = 0; step < 2; ++step)
        driver.advance(MultiAdvertisementTableViewCell::kAutoScrollInterval);
    ASSERT_EQ(cell->pageControl()->currentPage(), 2);
    ASSERT_TRUE(driver.tap(card(2)->rightButton()));
    ASSERT_EQ(taps.size(), 1u);
    // Compares shared pointers: the callback must get the very item of the list, not an equal
    // copy.
    EXPECT_EQ(taps[0].first, items[2]);
    EXPECT_EQ(taps[0].second, 102);
}

TEST_F(MultiAdCellTest, GameSizesUseTheirUnit)
{
    // The values sit on both sides of each change of unit. 100 / 1024 rounds to 0.10 KB, and
    // 1048575 / 1024 = 1023.999 rounds to 1024.00 KB; one byte more is exactly 1024 * 1024 and
    // switches to M.
    const std::pair<int64_t, const char*> cases[] = { { 99, "99 B" }, { 100, "0.10 KB" }, { 1048575, "1024.00 KB" }, { 1048576, "1.00 M" } };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(MultiAdvertisementTableViewCell::sizeText(bytes), text) << bytes;
}
