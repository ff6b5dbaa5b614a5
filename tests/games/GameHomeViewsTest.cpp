/*
 * Checks the game home widgets one at a time, comparing frames, titles, star counts and hidden
 * states with fixed expected values. CarouselProbe feeds a carousel through callbacks and collects
 * the slots it reports or has tapped, so a test moves the content offset and then reads what
 * arrived. The text and star rules are static functions run over case tables, with the failing
 * input added to the message. The scaled sizes hold for one screen width, so that test first makes
 * sure of the width.
 */
#include "Controller/Game/CustomPageControl.h"
#include "Controller/Game/DailyPromotionCell.h"
#include "Controller/Game/GameHomeLayout.h"
#include "Controller/Game/GameHomeRecommendView.h"
#include "Controller/Game/GameHomeTitleView.h"
#include "Controller/Game/GameIndexTableCell.h"
#include "Controller/Game/GridControl.h"
#include "Controller/Game/SimpleCarousel.h"
#include "Model/Game/DailyPromotionModel.h"
#include "Model/Game/Game.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

#include <gtest/gtest.h>

namespace {

// A carousel of `slots` slots whose slot 0 is a plain view and slot 1 an
// image view, recording the slots it reports.
struct CarouselProbe {
    // The callbacks must be in place before reloadData, because loading already reports slot 0.
    // Two of them capture this, so a probe has to stay where it was built; a copy would share the
    // carousel while the callbacks still fill the first probe's vectors.
    explicit CarouselProbe(long slots, bool slotZero = true)
        : carousel(SimpleCarousel::create(CGRectMake(0, 0, 320, 125)))
    {
        carousel->setDataCount([slots] { return slots; });
        carousel->setContentViewAtIndex([slotZero](long index) -> std::shared_ptr<UIView> {
            if (index == 0)
                return slotZero ? std::make_shared<UIView>() : nullptr;
            return std::make_shared<UIImageView>();
        });
        carousel->setSelectContentView([this](long slot) { reported.push_back(slot); });
        carousel->setTapBlock([this](long slot) { tapped.push_back(slot); });
        carousel->reloadData();
    }

    void page(int direction)
    {
        // Moves the offset as a finished swipe would: with pages 320 wide, 640 is the right page
        // and 0 the left one, while 320 is the resting middle.
        carousel->setContentOffset(CGPointMake(direction > 0 ? 640 : 0, 0));
    }

    std::shared_ptr<SimpleCarousel> carousel;
    std::vector<long> reported;
    std::vector<long> tapped;
};

} // namespace

TEST(SimpleCarousel, TwoSlotsLoopThroughARingOfFour)
{
    CarouselProbe probe(2);
    const auto& ring = probe.carousel->contentViews();
    ASSERT_EQ(ring.size(), 4u);
    EXPECT_FALSE(dynamic_cast<UIImageView*>(ring[0].get()));
    EXPECT_TRUE(dynamic_cast<UIImageView*>(ring[1].get()));
    EXPECT_FALSE(dynamic_cast<UIImageView*>(ring[2].get()));
    EXPECT_DOUBLE_EQ(probe.carousel->contentSize().width, 960);
    EXPECT_DOUBLE_EQ(probe.carousel->contentOffset().x, 320);
    EXPECT_EQ(probe.reported, std::vector<long> { 0 });

    probe.reported.clear();
    // Positions 1, 2, 3 and 0 of the ring give slots 1, 0, 1, 0, each position modulo 2. The left
    // step after them wraps from 0 to 3, which is slot 1.
    for (int step = 0; step < 4; ++step)
        probe.page(+1);
    EXPECT_EQ(probe.reported, (std::vector<long> { 1, 0, 1, 0 }));
    EXPECT_EQ(probe.carousel->currentIndex(), 0);

    probe.page(-1);
    EXPECT_EQ(probe.carousel->currentIndex(), 3);
    EXPECT_EQ(probe.reported.back(), 1);

    probe.carousel->touchContentView(*probe.carousel->views()[1]);
    probe.carousel->touchContentView(*ring[0]);
    EXPECT_EQ(probe.tapped, (std::vector<long> { 1, 0 }));
}

TEST(SimpleCarousel, OneSlotShowsWhicheverViewExistsAndNoneShowsThePlaceholder)
{
    // Slot 0 has no view here, so the carousel must also ask for index 1 although the count is
    // one, and it shows the image view from there.
    CarouselProbe missingGame(1, false);
    ASSERT_EQ(missingGame.carousel->contentViews().size(), 1u);
    EXPECT_TRUE(dynamic_cast<UIImageView*>(missingGame.carousel->contentViews()[0].get()));
    EXPECT_DOUBLE_EQ(missingGame.carousel->contentSize().width, 320);

    CarouselProbe empty(0);
    EXPECT_TRUE(empty.carousel->contentViews().empty());
    ASSERT_EQ(empty.carousel->subviews().size(), 1u);
    EXPECT_EQ(empty.carousel->subviews()[0], empty.carousel->placeholderView());
}

TEST(CustomPageControl, DotsAreRightAligned)
{
    CustomPageControl dots(CGRectMake(7, 0, 306, 7));
    dots.setNumberOfPages(2);
    // Offsets count from the control's own left edge: the last dot ends at 306, so it starts at
    // 306 - 7 = 299. The one before starts 9 further left, its width of 7 plus a gap of 2.
    EXPECT_DOUBLE_EQ(dots.dotFrame(1).origin.x, 299);
    EXPECT_DOUBLE_EQ(dots.dotFrame(0).origin.x, 290);
    EXPECT_DOUBLE_EQ(dots.dotFrame(0).size.width, 7);
    EXPECT_DOUBLE_EQ(dots.dotFrame(0).size.height, 7);
}

TEST(GameHomeLayout, PlacesBlocksTitlesAndFooters)
{
    GameHomeLayout layout;
    layout.sh = 0;
    layout.dataItems = { Array(6) };
    EXPECT_EQ(layout.countOfSeciton(), 1);
    // Six items fill two rows of three. The title is at 219, the cells start 44 below at 263, each
    // row takes 152, and 263 + 304 + 10 puts the footer at 577; 577 + 135 gives the height 712.
    EXPECT_DOUBLE_EQ(layout.heightSection(0), 712);
    EXPECT_DOUBLE_EQ(layout.titleY(0), 219);
    EXPECT_DOUBLE_EQ(layout.cellY(NSIndexPath(0, 0)), 263);
    EXPECT_DOUBLE_EQ(layout.cellY(NSIndexPath(0, 3)), 415);
    EXPECT_DOUBLE_EQ(layout.cellX(4), 123);
    EXPECT_DOUBLE_EQ(layout.footerY(0), 577);
    EXPECT_EQ(layout.getKind(0), GameHomeLayout::kBoutiqueKind);

    layout.hasAd = true;
    EXPECT_EQ(layout.countOfSeciton(), 2);
    EXPECT_EQ(layout.getKind(0), GameHomeLayout::kADKind);
    EXPECT_DOUBLE_EQ(layout.footerY(0), 577);
    // One block but two sections, so the second holds a footer alone: 17 above it plus 135 make
    // 152, and 712 + 17 = 729.
    EXPECT_DOUBLE_EQ(layout.heightSection(1), 152);
    EXPECT_DOUBLE_EQ(layout.titleY(1), 712);
    EXPECT_DOUBLE_EQ(layout.footerY(1), 729);
    EXPECT_EQ(layout.getKind(1), GameHomeLayout::kBoutiqueKind);

    layout.dataItems = { Array(3), Array(3), Array(3) };
    // One row instead of two takes 152 off the first section. The middle one is title and row, 44
    // + 152 = 196, with no footer; the last adds 135 for its footer.
    EXPECT_DOUBLE_EQ(layout.heightSection(0), 560);
    EXPECT_DOUBLE_EQ(layout.heightSection(1), 196);
    EXPECT_DOUBLE_EQ(layout.heightSection(2), 331);
    long footers = 0;
    for (const auto& element : layout.layoutAttributesForElementsInRect(CGRectZero))
        footers += element.representedElementKind == GameHomeLayout::kADKind || element.representedElementKind == GameHomeLayout::kBoutiqueKind;
    EXPECT_EQ(footers, 2);
    EXPECT_DOUBLE_EQ(layout.footerViewHeight(1), 0);

    layout.sh = 5000;
    // The sections add up to 560 + 196 + 331 = 1087, less than sh, so sh sets the height.
    EXPECT_DOUBLE_EQ(layout.collectionViewContentSize().height, 5000);
}

TEST(DailyPromotionCell, TitlesByChargeModeAndSizes)
{
    struct Case {
        int64_t mode;
        const char* kind;
        const char* title;
    };
    // In mode 5 the price comes after the comma, in mode 3 it is the whole string, and in mode 4 a
    // value other than 0 only picks the limited-time title. Mode 0 ignores the value.
    const Case cases[] = { { 5, "1,6", "￥6.00" }, { 5, "1,0", "免费下载" }, { 5, "", "免费下载" }, { 4, "0", "免费下载" }, { 4, "3", "限时免费" },
        { 3, "", "免费下载" }, { 3, "2.5", "￥2.50" }, { 0, "9", "免费下载" } };
    for (const auto& each : cases) {
        DailyPromotionModel model;
        model.chargeMode = each.mode;
        model.chargeKind = each.kind;
        EXPECT_EQ(DailyPromotionCell::downloadTitle(model), each.title) << each.mode << " " << each.kind;
    }
    EXPECT_EQ(DailyPromotionCell::sizeText(0.1 * 1024 * 1024 - 1), "未知");
    EXPECT_EQ(DailyPromotionCell::sizeText(0.1 * 1024 * 1024), "0.1 M");
    EXPECT_EQ(DailyPromotionCell::sizeText(52428800), "50.0 M");
    EXPECT_EQ(DailyPromotionCell::sizeText(-5), "未知");
}

TEST(GameHomeTitleView, ShowsOnlyAUsableTitle)
{
    GameHomeTitleView title;
    const std::vector<std::string> titles { "热门", "" };
    title.titles_section(titles, 0);
    EXPECT_FALSE(title.titleLabel()->isHidden());
    EXPECT_EQ(title.titleLabel()->text(), "热门");
    // An empty title, an index one past the end and a negative one. The first finds the label
    // showing from index 0, so it has to be hidden and not just left alone.
    for (long index : { 1L, 2L, -1L }) {
        title.titles_section(titles, index);
        EXPECT_TRUE(title.titleLabel()->isHidden()) << index;
        EXPECT_TRUE(title.dot()->isHidden()) << index;
    }
}

TEST(GameHomeRecommendView, ScalesWithTheScreen)
{
    ASSERT_DOUBLE_EQ(UIScreen::mainScreen().bounds().size.width, 375);
    auto page = GameHomeRecommendView::loadFromXib();
    EXPECT_DOUBLE_EQ(page->backgroundView()->frame().size.width, 375);
    // The expected sizes follow the scale 375 / 320 = 1.171875: 125 becomes 146.48 and 73 becomes
    // 85.55.
    EXPECT_NEAR(page->backgroundView()->frame().size.height, 146.48, 0.01);
    EXPECT_NEAR(page->icon()->frame().size.width, 85.55, 0.01);
    EXPECT_NEAR(page->icon()->frame().size.height, 85.55, 0.01);
    EXPECT_DOUBLE_EQ(page->nameLabel()->frame().origin.x, CGRectGetMaxX(page->icon()->frame()) + 10);
    // No game changes nothing.
    page->setGame(nullptr);
    EXPECT_EQ(page->nameLabel()->text(), "");
}

TEST(GridControl, TitlesAndStarsOfAGameTile)
{
    struct Case {
        const char* modeName;
        const char* price;
        const char* title;
    };
    // A price shows only under 收费, and there 0 and an empty string both fall back to 下载. 免费 wins
    // over the price of 6.
    const Case cases[] = { { "收费", "0", "下载" }, { "收费", "6", "￥6.00" }, { "免费", "6", "免费" }, { "", "6", "下载" }, { "收费", "", "下载" } };
    for (const auto& each : cases) {
        Game game;
        game.chargeModeName = each.modeName;
        game.price = each.price;
        EXPECT_EQ(GridControl::downloadTitle(game), each.title) << each.modeName << " " << each.price;
    }
    auto halves = [](int64_t score) {
        long count = 0;
        for (const auto& star : GridControl::starImages(score))
            count += star == "star_all" ? 2 : star == "star_half" ? 1 : 0;
        return count;
    };
    // Half stars are the score divided by ten, rounded up, and at least one: 11 gives 2, 91 gives
    // 10, and 0 still gives 1.
    const std::pair<int64_t, long> stars[] = { { 0, 1 }, { 10, 1 }, { 11, 2 }, { 90, 9 }, { 91, 10 }, { 100, 10 } };
    for (const auto& [score, expected] : stars)
        EXPECT_EQ(halves(score), expected) << score;
}

TEST(GameIndexTableCell, AMissingRightGameHidesItsTile)
{
    GameIndexTableCell cell("Cell");
    auto left = std::make_shared<Game>();
    left->gameName = "甲";
    left->gameScore = 85;
    left->iTunesUrl = "https://apps.apple.example/app/id1";
    cell.setAGridModel_bGridModel_indexPath(left, nullptr, NSIndexPath(0, 3));
    EXPECT_FALSE(cell.aGrid()->isHidden());
    EXPECT_TRUE(cell.bGrid()->isHidden());
    // Row 3 holds games 2 × 3 = 6 and 6 + 1 = 7, and the hidden tile gets its index all the same.
    EXPECT_EQ(cell.aGrid()->index(), 6);
    EXPECT_EQ(cell.bGrid()->index(), 7);
    ASSERT_EQ(cell.aGrid()->labels.size(), 4u);
    EXPECT_EQ(cell.aGrid()->labels[0].title, "甲");
    EXPECT_EQ(cell.aGrid()->labels[3].title, "85");
    EXPECT_EQ(cell.aGrid()->button()->titleForState(UIControlStateNormal), "下载");
    // A tile has only its picture, badge and button as subviews.
    EXPECT_EQ(cell.aGrid()->subviews().size(), 3u);
}
