/*
 * Checks the news list cells and the front-page carousel by loading models into real cells and
 * reading back their views. The list tests cover badges, titles, pictures, ranks and dates, with a
 * database reset before each. The carousel tests put a NewsPageCell in a window, with Pages as
 * both data source and delegate, then move time or a finger and compare the current index, the
 * three slots and the scroll offset. Several of them also look at rendered pixels or at what Pages
 * recorded.
 */
#include "tests/foundation/DatabaseTestSupport.h"
#include "tests/uihelper/WidgetTestCase.h"

#include "Controller/News/GameRankCell.h"
#include "Controller/News/NewsOnePicCell.h"
#include "Controller/News/NewsPageCell.h"
#include "Controller/News/NewsPicturesCell.h"
#include "Controller/News/NewsTextCell.h"
#include "UIHelper/FitSizeImageView.h"
#include "UIHelper/YellowColorPageControl.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/NewsDetail.h"
#include "platform/foundation/JSON.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/RealtimeAnimator.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

std::shared_ptr<NewsDetail> news(std::string_view json)
{
    // appendListPictures runs before the item is handed out, so every test that uses this helper
    // loads a model already prepared that way.
    auto item = ModelBase::createWithDictionary<NewsDetail>(JSON::parseOrNull(json));
    item->appendListPictures();
    return item;
}

// The named picture a badge shows; "" when it is hidden.
std::string badgeOf(const UIImageView& view)
{
    // Hidden comes first, because a hidden view may still hold a picture.
    if (view.isHidden())
        return "";
    for (const char* name : { "topic_icon", "dujia_icon", "yuanchuang_icon", "hot_icon", "qgplay_icon", "ravivuz_icon" }) {
        // Compares image objects, not pixels, so it relies on imageNamed returning the same object
        // for the same name.
        if (view.image() == UIImage::imageNamed(name))
            return name;
    }
    // Visible, but with none of the known pictures. No expected value is "?", so this fails the
    // comparison.
    return "?";
}

} // namespace

class NewsCellsTest : public WidgetTestCase {
protected:
    void SetUp() override
    {
        WidgetTestCase::SetUp();
        // One test stores a read mark, which would turn titles grey in later tests if the database
        // were kept.
        resetDatabaseSandbox();
    }

    void TearDown() override
    {
        DBConnection::closeSharedDatabase();
        WidgetTestCase::TearDown();
    }
};

TEST_F(NewsCellsTest, BadgesInListsAndOnTheFrontPage)
{
    struct Case {
        const char* item;
        bool headPage;
        const char* first;
        const char* second;
    };
    // On the front page the game type takes the first badge and the property moves to the second:
    // type 1 with property 3 gives qgplay_icon, then hot_icon. Type 3 has no badge, so property 1
    // puts dujia_icon first. In the lists a topic id or topic address wins over the property.
    // Properties 4 and 9 show nothing.
    const Case cases[] = {
        // A topic shows its badge alone in the lists, whatever its property.
        { R"({"id": 1, "topicId": 5, "property": 3, "gameType": 1})", false, "topic_icon", "" },
        { R"({"id": 1, "topicId": 5, "property": 3, "gameType": 1})", true, "qgplay_icon", "hot_icon" },
        { R"({"id": 2, "topicUrl": "http://a/b", "property": 1})", false, "topic_icon", "" },
        { R"({"id": 3, "property": 2})", false, "yuanchuang_icon", "" },
        { R"({"id": 4, "property": 4})", false, "", "" },
        { R"({"id": 5, "property": 0, "gameType": 2})", true, "ravivuz_icon", "" },
        { R"({"id": 6, "property": 1, "gameType": 3})", true, "dujia_icon", "" },
        { R"({"id": 7, "property": 9, "gameType": 0})", true, "", "" },
    };
    for (const auto& c : cases) {
        NewsOnePicCell picture;
        // Set before loading, since the badges are checked right after the load with no further
        // call.
        picture.isUsedByHeadPage = c.headPage;
        picture.loadDataWithModel_isRead(*news(c.item), false);
        EXPECT_EQ(badgeOf(*picture.topicView()), c.first) << c.item << " on the front page: " << c.headPage;
        EXPECT_EQ(badgeOf(*picture.subTopicView()), c.second) << c.item;

        NewsTextCell text;
        text.isUsedByHeadPage = c.headPage;
        text.loadDataWithModel_isRead(*news(c.item), false);
        EXPECT_EQ(badgeOf(*text.topicView()), c.first) << c.item;
        EXPECT_EQ(badgeOf(*text.subTopicView()), c.second) << c.item;
    }
}

TEST_F(NewsCellsTest, TitleShowsTheTopicNameAndTheSharedReadColour)
{
    NewsTextCell cell;
    // The argument true does not grey the title: item 40 has no stored read mark, so it keeps the
    // normal colour. Item 41 below is the reverse, passed as false but marked in the database.
    cell.loadDataWithModel_isRead(*news(R"({"id": 40, "title": "文章", "topicId": 9, "topicName": "专题名"})"), true);
    EXPECT_EQ(cell.titleLabel()->text(), "专题名");
    EXPECT_EQ(cell.titleLabel()->textColor(), colorWithHex("#48423c"));

    // Read in another list: grey in every list.
    DatabaseManager::sharedDatabaseManager()->setNewsReadedWithNewsId(41);
    NewsOnePicCell picture;
    picture.loadDataWithModel_isRead(*news(R"({"id": 41, "title": "看过的"})"), false);
    EXPECT_EQ(picture.titleLabel()->text(), "看过的");
    EXPECT_EQ(picture.titleLabel()->textColor(), colorWithHex("#797979"));
}

TEST_F(NewsCellsTest, PictureOfARowPrefersTheVideoPicture)
{
    NewsOnePicCell cell;
    // contentVpicList is a string that itself holds a JSON array, hence the escaped quotes. With a
    // video picture present, the big picture is passed over and the play mark appears.
    cell.loadDataWithModel_isRead(*news(R"({"id": 1, "bigPicUrl": "http://img/big.jpg", "contentVpicList": "[\"http://img/v.jpg\"]"})"), false);
    EXPECT_FALSE(cell.palayImageView()->isHidden());
    EXPECT_TRUE(cell.showImageView()->isVideoImage());

    // Without big or list picture the first content picture is sized, and
    // kept whole as the fall-back.
    cell.loadDataWithModel_isRead(*news(R"({"id": 2, "contentPicList": "[\"http://img/c1.jpg\",\"http://img/c2.jpg\"]"})"), false);
    // The same cell showed a video a moment ago, so this also proves that loading clears the
    // earlier row's state.
    EXPECT_TRUE(cell.palayImageView()->isHidden());
    EXPECT_FALSE(cell.showImageView()->isVideoImage());
    EXPECT_EQ(cell.showImageView()->urlString(), "http://img/c1.jpg");
    EXPECT_FALSE(cell.timeIconView()->isHidden());

    // A topic shows no play mark even when its video list is filled.
    cell.loadDataWithModel_isRead(*news(R"({"id": 3, "topicId": 4, "bigPicUrl": "http://img/topic.jpg", "contentVpicList": "v"})"), false);
    EXPECT_TRUE(cell.palayImageView()->isHidden());

    EXPECT_EQ(NewsOnePicCell::getImageURL(""), std::nullopt);
    // The query is dropped before the size suffix is added, so "c1.jpg?x=1" becomes
    // "c1.jpg!a-3-140x.jpg". An empty address gives no value instead of a bare suffix.
    EXPECT_EQ(NewsOnePicCell::getImageURL("http://img/c1.jpg?x=1"), "http://img/c1.jpg!a-3-140x.jpg");
}

TEST_F(NewsCellsTest, PicturesCellKeepsItsViewsWhenFilled)
{
    auto cell = NewsPicturesCell::loadFromXib();
    EXPECT_EQ(cell->reuseIdentifier(), "NewsPicturesCell");
    cell->loadDataWithModel(*news(R"({"id": 7, "title": "图集", "bigPicUrl": "http://img/big.jpg", "property": 3})"));
    // Loading leaves title, picture and badge empty although the model has a value for each; the
    // views only have to stay attached to the content view.
    EXPECT_EQ(cell->titleLabel()->text(), "");
    EXPECT_EQ(cell->picView()->image(), nullptr);
    EXPECT_TRUE(cell->topicView()->isHidden());
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { cell->titleLabel(), cell->picView(), cell->topicView() })
        EXPECT_EQ(view->superview(), cell->contentView().get());
}

TEST_F(NewsCellsTest, RankBadges)
{
    GameRankCell cell;
    cell.setRank(3);
    EXPECT_EQ(cell.rankBgImageView()->image(), UIImage::imageNamed("rank_3"));
    EXPECT_EQ(cell.rankLabel()->text(), "");
    // Rank 3 has a picture of its own and an empty label. From 4 on the picture is shared, so the
    // label must carry the number, also on a cell that showed a top rank before.
    cell.setRank(4);
    EXPECT_EQ(cell.rankBgImageView()->image(), UIImage::imageNamed("rank_other"));
    EXPECT_EQ(cell.rankLabel()->text(), "4");
}

TEST_F(NewsCellsTest, DatesAsTheListsShowThem)
{
    setenv("TZ", "Asia/Shanghai", 1);
    // 2015-06-10 12:00:00 in Shanghai.
    clock->setWallTime(1433908800);
    struct Case {
        const char* date;
        const char* text;
    };
    // Measured from noon: 59 seconds is past "just now" and gives 59 / 60 = 0 minutes, 119 seconds
    // gives 1 minute, and two and a half hours gives 2. Yesterday at 23:00 is only 13 hours back
    // but shows its date, so hours are used within the same day only. An earlier year shows the
    // year alone, a later day its date, and an empty string stays empty.
    const Case cases[] = {
        { "2015-06-10 11:59:30", "刚刚" },
        // The limit is 59 seconds, not 60.
        { "2015-06-10 11:59:01", "0分钟前" },
        { "2015-06-10 11:58:01", "1分钟前" },
        { "2015-06-10 09:30:00", "2小时前" },
        { "2015-06-09 23:00:00", "6月9日" },
        { "2014-12-31 10:00:00", "2014年" },
        { "2015-06-11 08:00:00", "6月11日" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewsTextCell::getNewsDate(c.date), c.text) << c.date;
    unsetenv("TZ");
}

// A carousel's owner: pages named by index.
class Pages : public NewsPageCellDataSource, public NewsPageCellDelegate {
public:
    explicit Pages(long count)
        : count(count)
    {
    }
    long numberOfPageInScrollView(NewsPageCell&) override { return count; }
    // A page holding an empty image view, or none when `makesPages` is off.
    std::shared_ptr<UIView> pageView_cellForItemAtIndex(NewsPageCell&, long) override
    {
        // Counted before the check below, so a request answered with null counts too.
        ++made;
        if (!makesPages)
            return nullptr;
        auto page = std::make_shared<UIView>(CGRectMake(0, 0, 375, 187.5));
        page->addSubview(std::make_shared<UIImageView>(page->bounds()));
        return page;
    }
    std::string pageTitle_cellForItemAtIndex(NewsPageCell&, long index) override { return "第" + std::to_string(index) + "页"; }
    std::string pageImageURL_cellForItemAtIndex(NewsPageCell&, long index) override
    {
        // The empty address leaves the cell on its placeholder picture, which the last test looks
        // for.
        pictured.push_back(index);
        return {};
    }
    std::optional<std::string> pageSmallImageURL_cellForItemAtIndex(NewsPageCell&, long index) override
    {
        // With adIndex at -1 no item matches, so no page has a badge unless a test asks for one.
        return index == adIndex ? std::optional<std::string>("game_home_ad_tuiguang") : std::nullopt;
    }
    void pageCell_didSelectAtIndex(NewsPageCell&, long index) override { taps.push_back(index); }

    long count;
    bool makesPages = true;
    long adIndex = -1;
    int made = 0;
    // The items whose picture the cell asked for, in order.
    std::vector<long> pictured;
    std::vector<long> taps;
};

class NewsPageCellTest : public WidgetTestCase {
protected:
    std::shared_ptr<NewsPageCell> show(const std::shared_ptr<Pages>& pages)
    {
        auto cell = NewsPageCell::loadFromXib();
        cell->setFrame(CGRectMake(0, 0, 375, 187.5));
        // The owner must be in place before pageCellLoadData, which asks it for the page count,
        // the pages and their titles.
        cell->dataSource = pages;
        cell->delegate = pages;
        window->addSubview(cell);
        cell->pageCellLoadData();
        window->layoutIfNeeded();
        return cell;
    }

    static std::vector<long> slotIndexes(const NewsPageCell& cell)
    {
        std::vector<long> indexes;
        // A page's tag is its item index. An empty slot is written as -2, which no item can have.
        for (const auto& page : cell.slotPages())
            indexes.push_back(page ? page->tag() : -2);
        return indexes;
    }

    // Columns of the picture band that are white from top to bottom: the
    // window showing through beside the row's slots.
    int whiteColumns(const std::string& name)
    {
        auto screen = renderedScreen(name);
        // A failed rendering gives -1, so a test expecting 0 white columns cannot pass by
        // accident.
        if (!screen)
            return -1;
        int columns = 0;
        // Walks the 375 points in half-point steps. At two pixels per point a strip of 0.5 by 150
        // points is 1 by 300 pixels, so a count of 300 means white over its full height.
        for (CGFloat x = 0; x < 375; x += 0.5)
            columns += countPixels(*screen, CGRectMake(x, 5, 0.5, 150), isWhite) == 300;
        return columns;
    }

    // A quick swipe across the middle of the row, `dx` points sideways;
    // `whileHeld` runs before the finger lifts.
    void fling(CGFloat dx, const std::function<void()>& whileHeld = {})
    {
        // The path is centred on x = 200: a dx of -200 runs from 300 to 100, which moves the row
        // forward.
        driver.drag(CGPointMake(200 - dx / 2, 90), CGPointMake(200 + dx / 2, 90), 4, 0.05, nullptr, whileHeld);
    }

    bool waitForRest(const NewsPageCell& cell)
    {
        return driver.waitUntil([&] { return !cell.pageScrollView()->isMoving(); }, 5);
    }

    std::shared_ptr<Pages> pages = std::make_shared<Pages>(4);
};

TEST_F(NewsPageCellTest, OnePageNeitherScrollsNorTurns)
{
    auto one = std::make_shared<Pages>(1);
    auto cell = show(one);
    EXPECT_TRUE(cell->pageControl()->isHidden());
    EXPECT_FALSE(cell->pageScrollView()->isScrollEnabled());
    EXPECT_FALSE(cell->isAutoScrollScheduled());
    EXPECT_DOUBLE_EQ(cell->pageTitle()->frame().size.width, 375 - 20);
    // A single item takes the first slot and the other two stay empty, since there is no neighbour
    // to scroll to.
    EXPECT_EQ(slotIndexes(*cell), (std::vector<long> { 0, -2, -2 }));
}

TEST_F(NewsPageCellTest, FourPagesShowDotsAndTheMiddleSlot)
{
    auto cell = show(pages);
    EXPECT_FALSE(cell->pageControl()->isHidden());
    CGRect dots = cell->pageControl()->frame();
    EXPECT_DOUBLE_EQ(dots.size.width, 37);
    EXPECT_DOUBLE_EQ(CGRectGetMaxX(dots), 375 - 7);
    EXPECT_DOUBLE_EQ(cell->pageTitle()->frame().size.width, 375 - 15 * 4 - 15);
    // The slots hold the previous, current and next item, wrapping at the ends: before item 0
    // comes item 3. An offset of one page width, 375, brings the middle slot into view.
    EXPECT_EQ(slotIndexes(*cell), (std::vector<long> { 3, 0, 1 }));
    EXPECT_DOUBLE_EQ(cell->pageScrollView()->contentOffset().x, 375);
    EXPECT_EQ(cell->pageTitle()->text(), "第0页");
}

TEST_F(NewsPageCellTest, TurnsEveryFiveSecondsAroundTheEnd)
{
    auto cell = show(pages);
    playFrames(NewsPageCell::kTurnInterval - 0.1);
    EXPECT_EQ(cell->currentIndex(), 0);
    // Each wait starts when the turn before it has come to rest.
    for (long expected : { 1, 2, 3, 0 }) {
        // The turn's own animation is added to each round because the next wait begins only once
        // the row rests. Without it the checks would drift ahead of the turns.
        playFrames(NewsPageCell::kTurnInterval + UIScrollView::kAnimationDuration);
        EXPECT_EQ(cell->currentIndex(), expected);
    }
    EXPECT_EQ(slotIndexes(*cell), (std::vector<long> { 3, 0, 1 }));
    EXPECT_EQ(cell->pageControl()->currentPage(), 0);
    EXPECT_DOUBLE_EQ(cell->pageScrollView()->contentOffset().x, 375);
}

TEST_F(NewsPageCellTest, SwipingBackFromTheFirstPageShowsTheLast)
{
    auto cell = show(pages);
    // The finger moves 230 points to the right, pulling in the slot before item 0, which holds
    // item 3.
    driver.drag(CGPointMake(100, 90), CGPointMake(330, 90));
    playFrames(1.5);
    EXPECT_EQ(cell->currentIndex(), 3);
    EXPECT_EQ(cell->pageTitle()->text(), "第3页");
    EXPECT_EQ(slotIndexes(*cell), (std::vector<long> { 2, 3, 0 }));
}

TEST_F(NewsPageCellTest, DraggingRestartsTheWait)
{
    auto cell = show(pages);
    advance(3);
    fingerDown(CGPointMake(200, 90));
    fingerMove(CGPointMake(200, 90), CGPointMake(190, 90));
    EXPECT_FALSE(cell->isAutoScrollScheduled());
    fingerUp(CGPointMake(190, 90));
    playFrames(1);
    // 4.5 seconds have passed since the finger lifted but 7.5 since the cell was shown. Had the
    // wait not been restarted, the row would have turned by now. The next 1.5 seconds carry it
    // past the five.
    advance(3.5);
    EXPECT_EQ(cell->currentIndex(), 0);
    playFrames(1.5);
    EXPECT_EQ(cell->currentIndex(), 1);
}

// The finger takes the row where the turn shows it: one page on from the
// picture under it, without the white beside the last slot.
TEST_F(NewsPageCellTest, AFlingDuringTheTurnGoesOnOnePage)
{
    // Installed before the cell is shown, so that 0.1 seconds into the turn the row is still
    // between two pages for the finger to catch.
    UIViewAnimator::setCurrent(std::make_shared<RealtimeAnimator>());
    auto cell = show(pages);
    advance(NewsPageCell::kTurnInterval);
    advance(0.1);
    // Starts at -1, so the test also fails if the callback never runs.
    int white = -1;
    fling(-200, [&] { white = whiteColumns("fling-during-turn"); });
    EXPECT_EQ(white, 0);
    advance(0.2);
    EXPECT_EQ(whiteColumns("after-fling-during-turn"), 0);
    ASSERT_TRUE(waitForRest(*cell));
    // The fling counts from page 0, which was under the finger, and not from page 1, where the
    // turn was heading. Counting from the latter would end on 2.
    EXPECT_EQ(cell->currentIndex(), 1);
    EXPECT_EQ(cell->pageTitle()->text(), "第1页");
    EXPECT_DOUBLE_EQ(cell->pageScrollView()->contentOffset().x, 375);
}

// A second fling before the first has come to rest goes one page further,
// either way, and never past the row's ends.
TEST_F(NewsPageCellTest, TwoQuickFlingsGoTwoPages)
{
    // With four items both directions meet: forward goes 0, 1, 2 and backward goes 0, 3, 2. That
    // is why one set of expectations serves both.
    for (CGFloat dx : { -200.0, 200.0 }) {
        auto cell = show(pages);
        fling(dx);
        advance(0.1);
        // Makes sure the second fling really interrupts the first. On a resting row the test would
        // prove nothing about quick flings.
        ASSERT_TRUE(cell->pageScrollView()->isDecelerating()) << dx;
        int white = -1;
        fling(dx, [&] { white = whiteColumns("second-fling"); });
        EXPECT_EQ(white, 0) << dx;
        ASSERT_TRUE(waitForRest(*cell)) << dx;
        EXPECT_EQ(cell->currentIndex(), 2) << dx;
        EXPECT_EQ(cell->pageTitle()->text(), "第2页") << dx;
        EXPECT_EQ(slotIndexes(*cell), (std::vector<long> { 1, 2, 3 })) << dx;
        // Takes this cell out before the next round adds its own at the same place in the window.
        cell->removeFromSuperview();
    }
}

// A touch on the turning row stops it under the finger; lifted without a
// drag, the row settles on a page and goes on turning.
TEST_F(NewsPageCellTest, ATouchThatStopsTheTurnLetsTheRowTurnOn)
{
    UIViewAnimator::setCurrent(std::make_shared<RealtimeAnimator>());
    auto cell = show(pages);
    advance(NewsPageCell::kTurnInterval);
    advance(0.05);
    driver.tapAt(CGPointMake(200, 90));
    ASSERT_TRUE(waitForRest(*cell));
    // The touch only stopped the motion, so the delegate must not hear of a selection.
    EXPECT_TRUE(pages->taps.empty());
    // After 0.05 seconds the row had barely left page 0, so it settles back there, and the next
    // full wait turns it to page 1.
    EXPECT_EQ(cell->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(cell->pageScrollView()->contentOffset().x, 375);
    EXPECT_TRUE(cell->isAutoScrollScheduled());
    advance(NewsPageCell::kTurnInterval);
    ASSERT_TRUE(waitForRest(*cell));
    EXPECT_EQ(cell->currentIndex(), 1);
}

TEST_F(NewsPageCellTest, ACellOutOfItsTableStopsTurning)
{
    auto cell = show(pages);
    cell->removeFromSuperview();
    advance(5);
    EXPECT_EQ(cell->currentIndex(), 0);
    window->addSubview(cell);
    // Two full intervals pass after the cell is put back and it still shows page 0: returning to
    // the window does not by itself start the turning again.
    advance(10);
    EXPECT_EQ(cell->currentIndex(), 0);
}

TEST_F(NewsPageCellTest, TwoPagesFillBothSideSlotsAndTapsNameTheItem)
{
    auto two = std::make_shared<Pages>(2);
    auto cell = show(two);
    EXPECT_EQ(slotIndexes(*cell), (std::vector<long> { 1, 0, 1 }));
    // Item 1 is both the previous and the next one. It needs two separate views, because a view
    // can have only one superview.
    EXPECT_NE(cell->slotPages()[0], cell->slotPages()[2]);
    driver.tapAt(CGPointMake(180, 80));
    // The tap lands on the middle slot but reports item 0, the item's index and not the slot's
    // position.
    EXPECT_EQ(two->taps, (std::vector<long> { 0 }));
    // Reloading reuses the page views it has.
    int made = two->made;
    cell->pageCellLoadData();
    EXPECT_EQ(two->made, made);
}

// Pages made for the first showing and never recycled (one or three items)
// show their item's picture and badge all the same.
TEST_F(NewsPageCellTest, EveryPageShowsItsPictureFromTheFirstShowing)
{
    struct Case {
        long count;
        bool ownerMakesPages;
    };
    // Both counts are tried with pages from the owner and, where it returns null, with pages the
    // cell builds itself.
    for (const Case& each : { Case { 1, true }, Case { 3, true }, Case { 1, false }, Case { 3, false } }) {
        auto source = std::make_shared<Pages>(each.count);
        source->makesPages = each.ownerMakesPages;
        source->adIndex = 0;
        auto cell = show(source);
        std::vector<long> pictured = source->pictured;
        // The order in which the cell asks is left open. Comparing the sorted list with 0 to count
        // - 1 still catches a missing item as well as one asked for twice.
        std::sort(pictured.begin(), pictured.end());
        std::vector<long> expected;
        for (long index = 0; index < each.count; ++index)
            expected.push_back(index);
        EXPECT_EQ(pictured, expected) << each.count << each.ownerMakesPages;
        for (const auto& page : cell->slotPages()) {
            if (!page)
                continue;
            std::shared_ptr<UIImageView> picture;
            std::shared_ptr<UILabel> badge;
            // Keeps the first image view and the first label found among the page's direct
            // subviews.
            for (const auto& subview : page->subviews()) {
                if (!picture)
                    picture = std::dynamic_pointer_cast<UIImageView>(subview);
                if (!badge)
                    badge = std::dynamic_pointer_cast<UILabel>(subview);
            }
            ASSERT_TRUE(picture) << each.count;
            EXPECT_EQ(picture->image(), UIImage::imageNamed(NewsPageCell::kPlaceholderName)) << page->tag();
            // Pages adds only an image view, so a page made by the owner has no label to check.
            if (each.ownerMakesPages)
                continue;
            // A page the cell makes itself carries the item's badge.
            ASSERT_TRUE(badge);
            // adIndex is 0, so only the page tagged 0 may have a coloured badge. On the others a
            // missing background and a clear one both count as no badge.
            EXPECT_EQ(badge->backgroundColor() && !badge->backgroundColor()->isClear(), page->tag() == 0) << page->tag();
        }
        cell->removeFromSuperview();
    }
}
