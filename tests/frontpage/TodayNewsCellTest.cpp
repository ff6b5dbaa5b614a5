/*
 * Exercises the news cells of the front page and the section title above them: the game button,
 * the comment count and the "more" view. Cells are bound with setNews or loadDataWithModel and
 * then read through their subviews. Tests that tap first put the cell into the fixture's window
 * and lay it out, so that the driver can reach it. A subscription goes through the shared
 * DatabaseManager, which is how a second cell learns what was done in the first.
 */
#include "tests/frontpage/FrontPageTestSupport.h"

#include "Controller/FrontPage/HeadCell.h"
#include "Controller/FrontPage/HeadPageDataModel.h"
#include "Controller/FrontPage/TodayNewsCell.h"
#include "Controller/FrontPage/TodayNewsTextCell.h"
#include "Controller/FrontPage/UIButton+TodayNews.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/NewsDetail.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

namespace {

// An empty storeUrl leaves gameLoadInfo unset altogether, instead of setting it with an empty
// address. The subscriber count stays text, as the cell receives it.
std::shared_ptr<NewsDetail> gameNews(const std::string& storeUrl, const std::string& subscribers)
{
    auto news = std::make_shared<NewsDetail>();
    news->newsId = 9001;
    news->title = "新游公测";
    news->gameCode = "4501";
    news->gameName = "剑影";
    news->gameSubCount = subscribers;
    if (!storeUrl.empty())
        news->gameLoadInfo = Dictionary { { "storeUrl", storeUrl }, { "downloadCount", 1200 } };
    return news;
}

// The title sits in a label inside the button and is found by its tag. If there is no such label
// the result is an empty string, so a comparison with a real title fails without a crash.
std::string buttonTitle(const TodayNewsCell& cell)
{
    auto* title = dynamic_cast<UILabel*>(cell.orBtn()->viewWithTag(kTodayNewsTitleTag));
    return title ? title->text() : std::string();
}

} // namespace

class TodayNewsCellTest : public FrontPageRequestTest {
protected:
    void SetUp() override
    {
        FrontPageRequestTest::SetUp();
        Config::setEnableGame(true);
        UIScreen::mainScreen().reset();
        window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
    }

    void TearDown() override
    {
        // Hide the windows and run what is still queued on the main loop while the base fixture is
        // still set up.
        UIWindow::hideAllWindows();
        RunLoop::main().runUntilIdle();
        FrontPageRequestTest::TearDown();
    }

    // Puts the cell in the window at full screen width and lays it out before returning, since a
    // tap needs final frames.
    std::shared_ptr<TodayNewsCell> show(const std::shared_ptr<TodayNewsCell>& cell)
    {
        cell->setFrame(CGRectMake(0, 100, UIScreen::mainScreen().bounds().size.width, 71));
        window->addSubview(cell);
        window->layoutIfNeeded();
        return cell;
    }

    std::shared_ptr<UIWindow> window;
    UITestDriver driver;
};

TEST_F(TodayNewsCellTest, GameButtonFollowsTheItemAndTheSubscriptions)
{
    struct Case {
        const char* storeUrl;
        const char* subscribers;
        bool hidden;
        const char* title;
    };
    // A store address wins over a subscription count; neither hides it.
    const Case cases[] = {
        { "https://apps.apple.example/app/id000000001", "35", false, "下载游戏" },
        { "", "35", false, "订阅游戏" },
        { "", "", true, "" },
    };
    for (const auto& c : cases) {
        auto cell = std::make_shared<TodayNewsTextCell>();
        cell->setNews(gameNews(c.storeUrl, c.subscribers));
        EXPECT_EQ(cell->orBtn()->isHidden(), c.hidden) << c.title;
        // A hidden button has no title worth checking; the empty title in that row is just a
        // placeholder.
        if (!c.hidden) {
            EXPECT_EQ(buttonTitle(*cell), c.title);
        }
    }
    EXPECT_EQ(std::make_shared<TodayNewsTextCell>()->nameLabel()->frame().origin.x, 14);
}

TEST_F(TodayNewsCellTest, TheCommentMarkShowsOnlyWithItsCountAlsoInAReusedCell)
{
    struct Case {
        int count;
        const char* text;
    };
    // One cell after the other, as the table re-uses it.
    const Case cases[] = { { 12, "12" }, { 0, "" }, { 3, "3" } };
    // Runs the same steps on the base cell and on the text cell. The explicit conversion gives
    // both list elements the same pointer type, which the braces need.
    for (const auto& cell : { std::make_shared<TodayNewsCell>(), std::shared_ptr<TodayNewsCell>(std::make_shared<TodayNewsTextCell>()) }) {
        // A new cell starts with the mark hidden, before any count was given.
        EXPECT_TRUE(cell->commentMark()->isHidden());
        for (const auto& c : cases) {
            // Binding news before the count repeats what a re-used cell goes through. Going from
            // 12 to 0 shows that the old number is cleared, and from 0 to 3 that the mark comes
            // back.
            cell->setNews(gameNews("", ""));
            cell->showCommentCount(c.count);
            EXPECT_EQ(cell->commentLabel()->text(), c.text);
            EXPECT_EQ(cell->commentMark()->isHidden(), c.count == 0) << c.count;
        }
    }
}

TEST_F(TodayNewsCellTest, TappingSubscribeStoresTheGameAndDisablesTheButton)
{
    auto cell = show(std::make_shared<TodayNewsCell>());
    cell->setNews(gameNews("", "35"));
    ASSERT_FALSE(cell->orBtn()->isHidden());
    // Nothing may be stored before the tap, or the check after it would prove nothing. The news
    // carries the code as the text "4501", the database takes it as a number.
    EXPECT_FALSE(DatabaseManager::sharedDatabaseManager()->gameSubscribeState(4501));
    ASSERT_TRUE(driver.tap(cell->orBtn()));
    EXPECT_TRUE(DatabaseManager::sharedDatabaseManager()->gameSubscribeState(4501));
    EXPECT_EQ(buttonTitle(*cell), "  已  订阅");
    EXPECT_FALSE(cell->orBtn()->isEnabled());

    // A cell bound to the same game later starts subscribed.
    auto again = std::make_shared<TodayNewsCell>();
    // This cell is neither tapped nor placed in the window, so its state can come only from what
    // setNews reads back.
    again->setNews(gameNews("", "35"));
    EXPECT_TRUE(again->isSubscribeSucess());
    EXPECT_FALSE(again->orBtn()->isEnabled());
}

TEST_F(TodayNewsCellTest, SectionTitleShowsMoreByItsKindAndRunsTheVideoBlock)
{
    auto cell = HeadCell::loadFromXib();
    cell->setFrame(CGRectMake(0, 300, UIScreen::mainScreen().bounds().size.width, 40));
    window->addSubview(cell);
    // The plain header kind has no "more" view; the video kind, loaded into the same cell further
    // down, must bring it out.
    auto header = std::make_shared<HeadPageDataModel>(HeadPageCellHeader);
    header->title = "热门";
    cell->loadDataWithModel(header);
    EXPECT_TRUE(cell->moreView()->isHidden());
    EXPECT_EQ(cell->titleLabel()->text(), "热门");

    int taps = 0;
    cell->didTapMoreButton = [&](UIButton&) { ++taps; };
    cell->loadDataWithModel(std::make_shared<HeadPageDataModel>(HeadPageCellVideoHeader));
    // The view has just become visible, so lay out before tapping it.
    window->layoutIfNeeded();
    ASSERT_FALSE(cell->moreView()->isHidden());
    ASSERT_TRUE(driver.tap(cell->moreView()));
    EXPECT_EQ(taps, 1);
    // Without its block the video kind ignores the tap.
    cell->didTapMoreButton = nullptr;
    // The tap still lands on the view; what must not change is the count, which stays at 1.
    ASSERT_TRUE(driver.tap(cell->moreView()));
    EXPECT_EQ(taps, 1);
}
