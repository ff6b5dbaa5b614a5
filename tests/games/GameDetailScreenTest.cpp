#include "GameScreenTest.h"

#include "Controller/Game/CombinedSegmentedControl.h"
#include "Controller/Game/JumboStatusView.h"
#include "Controller/Game/QGGameDetailPullTableView.h"
#include "Controller/Game/QGGameDetailTableViewCell.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/QGGameServerListViewController.h"
#include "Controller/Game/StarView.h"
#include "Controller/Game/VerticalAlignImageButton.h"
#include "Model/Game/QGGameDetail.h"
#include "Protocol/QGGame/QGGameDetailRequest.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

namespace {

// A stand-in for a per-game strategy screen, keeping what it was made for.
class StrategyScreen : public UIViewController {
public:
    explicit StrategyScreen(RouteScreenRequest request)
        : request(std::move(request))
    {
    }

    RouteScreenRequest request;
};

class GameDetailScreenTest : public GameScreenTest {
protected:
    void installStrategyScreens()
    {
        for (RouteScreen screen : { RouteScreen::StrategyLiveViewController, RouteScreen::PopGameVideoListViewController,
                 RouteScreen::PopGameNewsListViewController })
            RouteScreenRegistry::shared().registerFactory(screen, [](const RouteScreenRequest& request) {
                return std::make_shared<StrategyScreen>(request);
            });
    }

    RouteScreenRequest openedRequest()
    {
        auto* opened = dynamic_cast<StrategyScreen*>(topScreen());
        return opened ? opened->request : RouteScreenRequest {};
    }

    std::shared_ptr<QGGameDetailViewController> open(int64_t gameCode, long type = 0)
    {
        auto page = QGGameDetailViewController::make(gameCode, type);
        push(page);
        return page;
    }

    bool loaded(QGGameDetailViewController& page)
    {
        return waitFor([&] { return page.detailDataState() == QGGameDetailViewController::kLoaded || page.detailDataState() == 1; })
            && page.detailDataState() == QGGameDetailViewController::kLoaded;
    }

    std::vector<std::shared_ptr<VerticalAlignImageButton>> barButtons(QGGameDetailViewController& page)
    {
        std::vector<std::shared_ptr<VerticalAlignImageButton>> buttons;
        for (const auto& view : page.detailBottomSubView()->subviews())
            buttons.push_back(std::dynamic_pointer_cast<VerticalAlignImageButton>(view));
        return buttons;
    }

    void addDetail(int64_t code, const std::string& data)
    {
        addGameRoute("detail." + std::to_string(code), "game/gameInfo", R"({"errno": 0, "data": )" + data + "}",
            R"(, "query": {"gameCode": ")" + std::to_string(code) + R"("})");
    }
};

} // namespace

TEST_F(GameDetailScreenTest, ShowsTheLoadedGame)
{
    auto page = open(1201);
    ASSERT_TRUE(loaded(*page));
    layOut();
    EXPECT_EQ(page->title(), "仙剑奇缘");
    EXPECT_EQ(page->lbDownloadCount()->text(), "下载：1.2万");
    EXPECT_EQ(page->lbGameCategory()->text(), "类型：角色扮演");
    EXPECT_EQ(page->lbGameScore()->text(), "86分");
    EXPECT_EQ(page->scoreStarView()->score(), 86);
    EXPECT_EQ(page->lbGameSize()->text(), "大小：150.0M");
    EXPECT_TRUE(page->shareBarButton()->isEnabled());
    EXPECT_TRUE(page->btnGiftAvailable()->isEnabled());
    EXPECT_TRUE(page->btnSubscribe()->isEnabled());
    EXPECT_DOUBLE_EQ(page->layoutHeaderLogoLeft(), 15);

    auto buttons = barButtons(*page);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->titleLabel()->text(), "进入攻略");
    EXPECT_EQ(buttons[1]->titleLabel()->text(), "下载游戏");
    EXPECT_EQ(buttons[0]->frame(), CGRectMake(7, 7, 175.5, 52));
    EXPECT_EQ(buttons[1]->frame(), CGRectMake(192.5, 7, 175.5, 52));
    EXPECT_DOUBLE_EQ(page->layoutBottomBarHeight(), 65);
    EXPECT_FALSE(page->detailBottomView()->isHidden());

    auto cell = driver.find<QGGameDetailTableViewCell>();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->comparyLabel()->text(), "幻想工作室");
    EXPECT_DOUBLE_EQ(cell->frame().size.height, page->gameDetailRequest()->gameDetail()->contentCellHeight());
    EXPECT_EQ(requestsTo("/mgame/qg/v1/game/gameInfo").size(), 1u);

    // Coming back asks nothing again.
    navigation().pushViewController_animated(std::make_shared<UIViewController>(), false);
    driver.runUntilIdle();
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    settle();
    EXPECT_EQ(requestsTo("/mgame/qg/v1/game/gameInfo").size(), 1u);
}

TEST_F(GameDetailScreenTest, AnInvalidCodeLoadsNothing)
{
    auto page = open(0);
    EXPECT_EQ(toasts, std::vector<std::string> { "无效游戏ID" });
    EXPECT_EQ(page->detailDataState(), 0);
    EXPECT_FALSE(page->jumboStatusView());
}

TEST_F(GameDetailScreenTest, AFailedLoadOffersARetry)
{
    addGameRoute("detail.down", "game/gameInfo", R"({"errno": 3, "message": "维护中"})", R"(, "query": {"gameCode": "1290"})");
    auto page = open(1290);
    ASSERT_FALSE(loaded(*page));
    ASSERT_TRUE(page->jumboStatusView());
    EXPECT_EQ(page->jumboStatusView()->dataState(), JumboStatusView::kFailed);
    EXPECT_TRUE(page->jumboStatusView()->superview());

    addDetail(1290, R"({"gameId": 1290, "gameName": "重试成功"})");
    ASSERT_TRUE(driver.tap(page->jumboStatusView()));
    ASSERT_TRUE(loaded(*page));
    EXPECT_FALSE(page->jumboStatusView()->superview());
    EXPECT_EQ(page->title(), "重试成功");
}

TEST_F(GameDetailScreenTest, TheBottomBarFollowsTheRecord)
{
    struct Case {
        int64_t code;
        const char* data;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        { 1291, R"({"storeUrl": "https://apps.apple.example/app/id1291"})", { "下载游戏" } },
        { 1292, R"({"strategyCode": 0, "storeUrl": "http://dl.example/g.ipa"})", {} },
        { 1293, R"({"storeUrl": "https://apps.apple.example/app/id1293", "chargeMode": 4, "chargeKind": "6", "chargeModeName": "收费"})",
            { "￥6.00 收费" } },
        { 1294, R"({"storeUrl": "https://apps.apple.example/app/id1294", "chargeMode": 3, "chargeKind": "12"})", { "￥12.00" } },
    };
    for (const auto& expected : cases) {
        addDetail(expected.code, expected.data);
        auto page = open(expected.code);
        ASSERT_TRUE(loaded(*page));
        auto buttons = barButtons(*page);
        ASSERT_EQ(buttons.size(), expected.titles.size()) << expected.code;
        for (size_t index = 0; index < buttons.size(); ++index)
            EXPECT_EQ(buttons[index]->titleLabel()->text(), expected.titles[index]) << expected.code;
        if (expected.titles.size() == 1) {
            EXPECT_EQ(buttons[0]->frame(), CGRectMake(25, 11, 325, 43));
            EXPECT_FALSE(buttons[0]->imageView()->image());
        }
        EXPECT_DOUBLE_EQ(page->layoutBottomBarHeight(), expected.titles.empty() ? 0 : 65);
        navigation().popViewControllerAnimated(false);
        driver.runUntilIdle();
    }
}

TEST_F(GameDetailScreenTest, TabsAndTheirReports)
{
    auto page = open(1201, QGGameDetailViewController::kCommentInput);
    EXPECT_EQ(page->originalPageType(), 2);
    EXPECT_EQ(page->pageType(), 1);
    EXPECT_TRUE(page->shouldPopInput());
    ASSERT_TRUE(loaded(*page));
    EXPECT_EQ(page->segmentControl()->selectedIndex(), 1);
    EXPECT_TRUE(page->detailBottomView()->isHidden());
    EXPECT_FALSE(page->commentBottomView()->isHidden());
    EXPECT_DOUBLE_EQ(page->layoutBottomBarHeight(), 50);
    EXPECT_EQ(countOf(Value::dictionary({ { "event", "游戏详情页手游3Tab-评论" } })), 0u);

    page->segmentControl()->setSelectedIndex(0);
    driver.runUntilIdle();
    EXPECT_TRUE(hasPlainEvent("游戏详情页手游3Tab-基本信息"));
    EXPECT_FALSE(page->detailBottomView()->isHidden());
    EXPECT_TRUE(page->commentBottomView()->isHidden());

    page->setCommentCount(150);
    EXPECT_EQ(page->segmentControl()->titles()[1], (std::vector<std::string> { "评论", "99+" }));
    page->setCommentCount(0);
    EXPECT_EQ(page->segmentControl()->titles()[1], (std::vector<std::string> { "评论", "0" }));
    page->setCommentCount(-1);
    EXPECT_EQ(page->segmentControl()->titles()[1], (std::vector<std::string> { "评论", "0" }));
}

TEST_F(GameDetailScreenTest, SubscribesTheGameOnce)
{
    auto page = open(1201);
    ASSERT_TRUE(loaded(*page));
    ASSERT_TRUE(driver.tap(page->btnSubscribe()));
    driver.runUntilIdle();
    EXPECT_TRUE(DatabaseManager::sharedDatabaseManager()->gameSubscribeState(1201));
    EXPECT_FALSE(page->btnSubscribe()->isEnabled());
    EXPECT_TRUE(driver.findByText("订阅成功"));

    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    auto again = open(1201);
    ASSERT_TRUE(loaded(*again));
    EXPECT_FALSE(again->btnSubscribe()->isEnabled());
}

TEST_F(GameDetailScreenTest, TheIntroductionExpandsAndTheRowGrows)
{
    auto page = open(1201);
    ASSERT_TRUE(loaded(*page));
    layOut();
    auto cell = driver.find<QGGameDetailTableViewCell>();
    ASSERT_TRUE(cell);
    double collapsed = cell->frame().size.height;
    auto expand = std::dynamic_pointer_cast<UIButton>(driver.findByText("展开"));
    ASSERT_TRUE(expand);
    cell->gameDetailLoadMore(*expand);
    layOut();
    double extra = page->gameDetailRequest()->gameDetail()->introduceExpand;
    EXPECT_GT(extra, 0);
    auto grown = driver.find<QGGameDetailTableViewCell>();
    ASSERT_TRUE(grown);
    EXPECT_DOUBLE_EQ(grown->frame().size.height, collapsed + extra);
    auto collapse = std::dynamic_pointer_cast<UIButton>(driver.findByText("收起"));
    ASSERT_TRUE(collapse);
    grown->gameDetailLoadMore(*collapse);
    layOut();
    EXPECT_DOUBLE_EQ(page->gameDetailRequest()->gameDetail()->introduceExpand, 0);

    // Four server openings offer the whole list.
    auto more = std::dynamic_pointer_cast<UIButton>(driver.findByText("更多"));
    ASSERT_TRUE(more);
    grown->gameDetailLoadMore(*more);
    driver.runUntilIdle();
    auto servers = dynamic_cast<QGGameServerListViewController*>(topScreen());
    ASSERT_TRUE(servers);
    EXPECT_EQ(servers->tableView()->numberOfRowsInSection(0), 4);
    EXPECT_TRUE(driver.findByText("一区 龙腾"));
}

TEST_F(GameDetailScreenTest, TheReviewAndMoreButtonsOpenTheGamesStrategyScreens)
{
    std::string lives, videos;
    for (int index = 1; index <= 3; ++index) {
        lives += std::string(index > 1 ? "," : "") + R"({"id": 50)" + std::to_string(index) + R"(, "liveImg": "{{portal}}/pictures/photo.jpg", "liveTitle": "直播)" + std::to_string(index) + R"("})";
        videos += std::string(index > 1 ? "," : "") + R"({"id": 60)" + std::to_string(index) + R"(, "picUrl": "{{portal}}/pictures/photo.jpg", "title": "视频)" + std::to_string(index) + R"("})";
    }
    addDetail(1288, R"({"gameId": 1288, "gameName": "剑与远方", "developerCompany": "某工作室", "evaluationTitle": "剑与远方评测",
        "liveVideos": [)" + lives + R"(], "videos": [)" + videos + "]}");
    auto page = open(1288);
    ASSERT_TRUE(loaded(*page));
    layOut();
    // Without the strategy screens' factories a tap opens nothing.
    auto review = std::dynamic_pointer_cast<UIButton>(driver.findByText("剑与远方评测"));
    ASSERT_TRUE(review);
    ASSERT_TRUE(driver.tap(review));
    EXPECT_EQ(topScreen(), page.get());

    installStrategyScreens();
    struct Case {
        const char* button;
        RouteScreenRequest expected;
    };
    const Case cases[] = {
        { "剑与远方评测", { .screen = RouteScreen::PopGameNewsListViewController, .contentId = 1288, .title = "剑与远方", .navTitle = "评测", .sourceType = 2 } },
        { "更多直播", { .screen = RouteScreen::StrategyLiveViewController, .contentId = 1288 } },
        { "更多视频", { .screen = RouteScreen::PopGameVideoListViewController, .contentId = 1288, .title = "剑与远方", .navTitle = "游戏视频",
            .showHomepage = true } },
    };
    for (const auto& [title, expected] : cases) {
        layOut();
        auto button = std::dynamic_pointer_cast<UIButton>(driver.findByText(title));
        ASSERT_TRUE(button) << title;
        auto& table = *page->tableView();
        table.scrollRectToVisible_animated(button->convertRect_toView(button->bounds(), &table), false);
        layOut();
        ASSERT_TRUE(driver.tap(button)) << title;
        layOut();
        EXPECT_EQ(openedRequest(), expected) << title;
        navigation().popViewControllerAnimated(false);
        layOut();
    }
}
