/*
 * Runs the game index and game grade screens on a navigation stack, taps or calls their controls
 * and checks which screen ends up on top. Fixture helpers push a screen, pass the ad's second and
 * wait until rows and topics are both shown. Actions are followed by a run until idle, so that a
 * push has finished before topScreen is read. Routes that change an answer have to be added before
 * the screen opens, as opening starts the load. The grade size and link rules need no screen.
 */
#include "GameScreenTest.h"

#include "Controller/Game/DailyPromotionListViewController.h"
#include "Controller/Game/GameGradePhotoView.h"
#include "Controller/Game/GameGradeViewController.h"
#include "Controller/Game/GameIndexHeadView.h"
#include "Controller/Game/GameIndexHelper.h"
#include "Controller/Game/GameIndexTableCell.h"
#include "Controller/Game/GameIndexViewController.h"
#include "Controller/Game/GridControl.h"
#include "Controller/Game/JumboStatusView.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/RotaryCarousel.h"
#include "Model/Game/Game.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Game/QGGameDetailList.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "shell/Config.h"
#include "shell/CustomWebViewController.h"

namespace {

class GameIndexScreenTest : public GameScreenTest {
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        // The setting is global, so each test sets it anew. With ads off the page has no ad among
        // its topics, which keeps the topic counts and positions below fixed.
        Config::setEnableAD(false);
    }

    std::shared_ptr<GameIndexViewController> openIndex()
    {
        auto screen = std::make_shared<GameIndexViewController>();
        push(screen);
        return screen;
    }

    // The ad request of a whole-page load answers a second after it starts.
    bool pageLoaded(GameIndexViewController& screen)
    {
        clock->advance(1.0);
        // Waits for both parts, since a full list alone does not show that the topics have reached
        // the header.
        return waitFor([&] { return screen.homeListTableView()->numberOfRowsInSection(0) == 5 && !screen.headView()->dataItems().empty(); });
    }

    void control(long tag, GameIndexViewController& screen)
    {
        // Stands in for a header entry. The handler goes by the sender's tag, so a bare button
        // will do; no touch is made, and whether the real entry can be reached is not tested here.
        UIButton sender;
        sender.setTag(tag);
        screen.buttonClick(sender);
        driver.runUntilIdle();
    }
};

} // namespace

TEST_F(GameIndexScreenTest, LoadsTheWholePageBehindALoadingPanel)
{
    auto screen = openIndex();
    ASSERT_TRUE(screen->statusView());
    EXPECT_EQ(screen->indexDataState(), JumboStatusView::kLoading);
    // Whether the panel is on screen is read from its superview: the screen keeps the panel object
    // after the load and only takes it out of the view tree.
    EXPECT_TRUE(screen->statusView()->superview());
    ASSERT_TRUE(pageLoaded(*screen));
    EXPECT_FALSE(screen->statusView()->superview());
    EXPECT_EQ(screen->headView()->dataItems().size(), 3u);
    EXPECT_EQ(screen->headView()->pages().size(), 3u);
    EXPECT_FALSE(screen->homeListTableView()->loadMoreViewHidden());

    layOut();
    auto row = std::dynamic_pointer_cast<GameIndexTableCell>(screen->homeListTableView()->cellForRowAtIndexPath(NSIndexPath(0, 0)));
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver.tap(row->bGrid()));
    driver.runUntilIdle();
    auto detail = dynamic_cast<QGGameDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameCode(), row->bGrid()->game()->gameId);
}

TEST_F(GameIndexScreenTest, EntriesAndTopicsOpenTheirScreens)
{
    auto screen = openIndex();
    ASSERT_TRUE(pageLoaded(*screen));
    control(GameIndexHeadView::kDailyTag, *screen);
    EXPECT_TRUE(dynamic_cast<DailyPromotionListViewController*>(topScreen()));
    // A topic tapped while another screen is on top opens nothing.
    screen->headView()->didSelectItemAtIndex(0);
    driver.runUntilIdle();
    EXPECT_TRUE(dynamic_cast<DailyPromotionListViewController*>(topScreen()));
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();

    // The same topic now opens, which shows that the earlier silence came from the other screen on
    // top and not from the topic itself.
    screen->headView()->didSelectItemAtIndex(0);
    driver.runUntilIdle();
    auto detail = dynamic_cast<QGGameDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameCode(), 1201);
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    control(GameIndexHeadView::kGradeTag, *screen);
    EXPECT_TRUE(dynamic_cast<GameGradeViewController*>(topScreen()));
}

TEST_F(GameIndexScreenTest, AWebTopicOpensOnlyWebAddresses)
{
    // Four topics of type 6, alike but for their address. The first three schemes are refused; the
    // last is https in capitals, so the scheme has to be compared without regard to case.
    addGameRoute("topic.web", "index/topic", R"json({"errno": 0, "data": {"pageInfo": {"page": 1, "pageCount": 1}, "list": [
        {"type": 6, "id": 0, "pic": "{{portal}}/pictures/photo.jpg", "url": "javascript:alert(1)"},
        {"type": 6, "id": 0, "pic": "{{portal}}/pictures/photo.jpg", "url": "file:///etc/passwd"},
        {"type": 6, "id": 0, "pic": "{{portal}}/pictures/photo.jpg", "url": "orvikapp://pay"},
        {"type": 6, "id": 0, "pic": "{{portal}}/pictures/photo.jpg", "url": "HTTPS://www.orvik.example/act"}]}})json");
    auto screen = openIndex();
    clock->advance(1.0);
    ASSERT_TRUE(waitFor([&] { return screen->headView()->dataItems().size() == 4; }));
    for (long refused = 0; refused < 3; ++refused) {
        screen->headView()->didSelectItemAtIndex(refused);
        driver.runUntilIdle();
        EXPECT_EQ(topScreen(), screen.get()) << refused;
    }
    screen->headView()->didSelectItemAtIndex(3);
    driver.runUntilIdle();
    EXPECT_TRUE(dynamic_cast<CustomWebViewController*>(topScreen()));
}

TEST_F(GameIndexScreenTest, AllFailingShowsTheFailedPanelAndATapReloads)
{
    addGameRoute("list.down", "index/homeList", "{}", R"(, "status": 500)");
    addGameRoute("topic.down", "index/topic", "{}", R"(, "status": 500)");
    auto screen = openIndex();
    clock->advance(1.0);
    // Two waits, because the list request can fail while the panel still shows loading: the page
    // reports only after all its requests have ended.
    ASSERT_TRUE(waitFor([&] { return screen->indexHelper()->listState() == GameIndexHelper::Failed; }));
    ASSERT_TRUE(waitFor([&] { return screen->indexDataState() != JumboStatusView::kLoading; }));
    // The ad request's empty answer is no failure: the list's panel sits under the header.
    EXPECT_EQ(screen->indexDataState(), JumboStatusView::kFailed);
    EXPECT_EQ(screen->statusView()->superview(), screen->homeListTableView().get());
    // Counted before the tap, so that the last wait sees a new request and not those of the first
    // load.
    size_t asked = requestsTo("/mgame/qg/v1/index/homeList").size();
    screen->statusView()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Checked before the loop runs again, so the tap itself must switch the panel back.
    EXPECT_EQ(screen->indexDataState(), JumboStatusView::kLoading);
    ASSERT_TRUE(waitFor([&] { return requestsTo("/mgame/qg/v1/index/homeList").size() > asked; }));
}

TEST(GameGradeRules, SizesAndLinkKinds)
{
    // The limit is 0.1 × 1048576 = 104857.6 bytes, which falls between these first two sizes.
    EXPECT_EQ(GameGradeViewController::sizeText(104857), "未知");
    EXPECT_EQ(GameGradeViewController::sizeText(104858), "0.1M");
    EXPECT_EQ(GameGradeViewController::sizeText(5242880), "5.0M");
    // In these cases only the link with both id and type is turned down; either one alone, or
    // neither, still counts as a game.
    const std::pair<const char*, bool> links[] = { { "https://a.example/app?id=1&type=2", false }, { "https://a.example/app?type=1", true },
        { "https://a.example/app?id=1", true }, { "https://a.example/app", true } };
    for (const auto& [link, game] : links)
        EXPECT_EQ(GameGradeViewController::isGameLink(link), game) << link;
    EXPECT_EQ(GameGradeViewController::cellHeightWithContent(""), 0);
}

TEST_F(GameIndexScreenTest, GradesShowTheGameInFrontAndOnlyItOpens)
{
    auto screen = std::make_shared<GameGradeViewController>();
    push(screen);
    ASSERT_TRUE(waitFor([&] { return screen->gameArray()->count() == 5; }));
    EXPECT_EQ(screen->title(), "新游评分");
    EXPECT_EQ(screen->leftLabel()->text(), "1");
    EXPECT_EQ(screen->rightLabel()->text(), "/5");
    EXPECT_TRUE(screen->downBtn()->isEnabled());
    EXPECT_EQ(screen->gameNameLabel()->text(), "仙剑奇缘");
    EXPECT_EQ(screen->gameSizeLabel()->text(), "20.0M");
    EXPECT_EQ(screen->gameTable()->numberOfRowsInSection(0), 1);

    // A rotary carousel of posters: three in sight, spaced 1.3 poster widths.
    auto carousel = screen->banner();
    ASSERT_TRUE(carousel);
    EXPECT_EQ(carousel->numberOfItems(), 5);
    EXPECT_EQ(carousel->visibleItems(), 3);
    EXPECT_FLOAT_EQ(carousel->spacing(), 1.3);
    EXPECT_FALSE(carousel->wraps());
    layOut();
    auto first = std::dynamic_pointer_cast<GameGradePhotoView>(carousel->itemViewAtIndex(0));
    ASSERT_TRUE(first);
    EXPECT_FALSE(carousel->itemViewAtIndex(1)->isHidden());
    EXPECT_TRUE(carousel->itemViewAtIndex(2)->isHidden()) << "only the front poster and its neighbours show";
    EXPECT_LT(carousel->itemViewAtIndex(1)->transform().a, 1) << "the neighbour stands smaller, behind";

    // A slow drag of one poster's spacing to the left brings the second to the front.
    CGRect shown = carousel->convertRect_toView(carousel->bounds(), nullptr);
    // Starting 100 right of the middle leaves more room for the leftward drag. The null target
    // view above gives window coordinates, which is what the drag works in.
    CGPoint from { CGRectGetMidX(shown) + 100, CGRectGetMidY(shown) };
    driver.drag(from, { from.x - GameGradePhotoView::kWidth * 1.3, from.y }, 20, 1.0, carousel->window());
    // The offset is counted in posters, and exactly 1 means the carousel has come to rest on the
    // second.
    ASSERT_TRUE(waitFor([&] { return carousel->scrollOffset() == 1; }));
    EXPECT_EQ(screen->leftLabel()->text(), "2");
    auto front = screen->currGame();
    ASSERT_TRUE(front);
    EXPECT_EQ(front, screen->gameArray()->objectAtIndex<QGGameDetail>(1));
    EXPECT_EQ(screen->gameNameLabel()->text(), front->gameName);
    // The posters moved with the drag, so they are laid out again before their positions are used
    // for taps.
    layOut();
    ASSERT_TRUE(driver.tap(carousel->itemViewAtIndex(0))) << "the side poster shows";
    driver.runUntilIdle();
    EXPECT_EQ(topScreen(), screen.get()) << "a side poster does not open";
    ASSERT_TRUE(driver.tap(carousel->itemViewAtIndex(1)));
    driver.runUntilIdle();
    auto detail = dynamic_cast<QGGameDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameCode(), front->gameID);
}
