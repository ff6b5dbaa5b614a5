#include "GameScreenTest.h"

#include "Controller/Comment/CommentViewCell.h"
#include "Controller/Comment/PublicCommentView.h"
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
#include "platform/ui/UITextView.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/services/PlatformAuthorization.h"
#include "platform/services/ShareService.h"
#include "platform/web/UIWebView.h"
#include "shell/Config.h"
#include "shell/ShareActinSheetView.h"
#include "shell/ShareViewController.h"
#include "Controller/Game/TableStatusViewCell.h"
#include "tests/support/NeedsDisplay.h"

#include <gmock/gmock.h>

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

// Game 1201 is opened without a detail route being added here, so its record comes from the
// surrounding set-up. The other valid codes get their records from routes the tests add
// themselves.
class GameDetailScreenTest : public GameScreenTest {
protected:
    // Puts a recording stub behind three routed screens, so a test can compare the request the
    // page made without building the real screen. Call it before the tap that opens one, or
    // openedRequest() finds no stub on top.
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
        // The cast gives null when another screen is on top. The default request returned then
        // differs from what the test expects, so the comparison fails instead of a null pointer
        // being read.
        auto* opened = dynamic_cast<StrategyScreen*>(topScreen());
        return opened ? opened->request : RouteScreenRequest {};
    }

    std::shared_ptr<QGGameDetailViewController> open(int64_t gameCode, long type = 0)
    {
        auto page = QGGameDetailViewController::make(gameCode, type);
        push(page);
        return page;
    }

    // Waits for either end of a load, kLoaded or the state 1 that a failure leaves, so a failed
    // load ends the wait early; the second comparison then tells the two apart. A page with an
    // invalid code stays in state 0 and would never meet this wait.
    bool loaded(QGGameDetailViewController& page)
    {
        return waitFor([&] { return page.detailDataState() == QGGameDetailViewController::kLoaded || page.detailDataState() == 1; })
            && page.detailDataState() == QGGameDetailViewController::kLoaded;
    }

    // A subview of another class goes in as a null pointer rather than being left out, so the size
    // counts the bar's subviews, whatever they are.
    std::vector<std::shared_ptr<VerticalAlignImageButton>> barButtons(QGGameDetailViewController& page)
    {
        std::vector<std::shared_ptr<VerticalAlignImageButton>> buttons;
        for (const auto& view : page.detailBottomSubView()->subviews())
            buttons.push_back(std::dynamic_pointer_cast<VerticalAlignImageButton>(view));
        return buttons;
    }

    // The comment service of the stand-in, checking signatures as its own
    // routes do.
    void addCommentRoute(const std::string& name, const std::string& apiPath, const std::string& reply)
    {
        // The reply is a run of JSON members without outer braces, such as "query": {...}, "body":
        // {...}; the closing brace of the route is added here. The method "*" lets one helper
        // serve both reading and posting.
        addRoute(R"({"name": ")" + name + R"(", "method": "*", "path": "/comment/api/)" + apiPath
            + R"(", "requireSignature": {"clientIdSetting": "commentClientId", "secretSetting": "commentClientSecret"}, )" + reply + "}");
    }

    // Builds a JSON array whose ids are page * 100 + index, so page 2 with 20 comments has the ids
    // 200 to 219. Ids stay distinct between pages up to 100 comments a page. A count of 0 gives an
    // empty array.
    static std::string commentsOfPage(long page, long count)
    {
        std::string comments;
        for (long index = 0; index < count; ++index) {
            comments += (index ? "," : "") + std::string(R"({"comment_id": )") + std::to_string(page * 100 + index)
                + R"(, "content": "第)" + std::to_string(page) + "页第" + std::to_string(index + 1) + R"(条", "create_time": 1400000000000})";
        }
        return "[" + comments + "]";
    }

    // Game 1201's topic 7150 with `total` comments; its answer carries the
    // first page, as the service's does.
    void addTopic(long total, long firstPage)
    {
        addCommentRoute("test.topic", "2/topic/load",
            R"("query": {"topic_source_id": "1201_QG_90124"}, "body": {"mode": 1, "topic_id": 7150, "cmt_sum": )" + std::to_string(total)
                + R"(, "comments": )" + commentsOfPage(1, firstPage) + "}");
    }

    // The total is given apart from the count, so a reply can announce more than it carries: 20
    // comments of 150 leave further pages to ask for. The page number is part of both the name and
    // the query, which lets several pages be registered side by side.
    void addPage(long page, long count, long total)
    {
        addCommentRoute("test.page" + std::to_string(page), "2/topic/comments",
            R"("query": {"topic_id": "7150", "page_no": ")" + std::to_string(page) + R"("}, "body": {"topic_id": 7150, "cmt_sum": )"
                + std::to_string(total) + R"(, "comments": )" + commentsOfPage(page, count) + "}");
    }

    // The tabs take taps on what they have drawn.
    void tapCommentTab(QGGameDetailViewController& page)
    {
        // The picture itself is not looked at; rendering makes the tabs draw. A failed assertion
        // leaves just this helper, so the caller has to check the selected tab itself.
        ASSERT_TRUE(driver.renderPNG(Sandbox::homeDirectory() + "/detail.png"));
        auto& tabs = *page.segmentControl();
        CGRect frame = tabs.convertRect_toView(tabs.bounds(), nullptr);
        // Three quarters across is the middle of the right half, where the comment tab lies: for a
        // strip 375 wide starting at 0, that is x 281.25.
        driver.tapAt(CGPointMake(frame.origin.x + frame.size.width * 3 / 4, frame.origin.y + frame.size.height / 2));
        driver.runUntilIdle();
    }

    // Repeated requests stay in the list in the order received, so a retry shows up as the same
    // page number twice.
    std::vector<std::string> pagesAsked()
    {
        std::vector<std::string> pages;
        for (const auto& asked : requestsTo("/comment/api/2/topic/comments"))
            pages.push_back(asked.queryValue("page_no"));
        return pages;
    }

    std::shared_ptr<TableStatusViewCell> stateRow() { return driver.find<TableStatusViewCell>(); }

    // Pulls the table up past its end, as a finger does for the next page.
    void pullUp(QGGameDetailViewController& page)
    {
        auto& table = *page.tableView();
        // Starting from the very end makes the drag an overscroll. With 2000 of content in a table
        // 500 high the offset is 1500; with content shorter than the table the difference is
        // negative and max holds it at 0.
        table.setContentOffset(CGPointMake(0, std::max(0.0, table.contentSize().height - table.bounds().size.height)));
        driver.runUntilIdle();
        CGRect frame = table.convertRect_toView(table.bounds(), nullptr);
        // The finger goes down 20 above the bottom edge, inside the table, and moves up by 200.
        CGPoint start = CGPointMake(frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height - 20);
        driver.drag(start, CGPointMake(start.x, start.y - 200));
        driver.runUntilIdle();
    }

    // The data is a complete JSON object, placed under an envelope with errno 0. Matching on the
    // game code keeps the records of several games apart.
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
    // The two buttons share a width of 375 with margins of 7 and a gap of 10: (375 - 14 - 10) / 2
    // = 175.5, and the second starts at 7 + 175.5 + 10 = 192.5.
    EXPECT_EQ(buttons[0]->frame(), CGRectMake(7, 7, 175.5, 52));
    EXPECT_EQ(buttons[1]->frame(), CGRectMake(192.5, 7, 175.5, 52));
    EXPECT_DOUBLE_EQ(page->layoutBottomBarHeight(), 65);
    EXPECT_FALSE(page->detailBottomView()->isHidden());

    auto cell = driver.find<QGGameDetailTableViewCell>();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->comparyLabel()->text(), "幻想工作室");
    // The row takes its height from the record, so the cell and the record's own measure must
    // agree.
    EXPECT_DOUBLE_EQ(cell->frame().size.height, page->gameDetailRequest()->gameDetail()->contentCellHeight());
    EXPECT_EQ(requestsTo("/mgame/qg/v1/game/gameInfo").size(), 1u);

    // Coming back asks nothing again.
    navigation().pushViewController_animated(std::make_shared<UIViewController>(), false);
    driver.runUntilIdle();
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    // A second request would arrive a little later, so the count is taken after things have
    // settled.
    settle();
    EXPECT_EQ(requestsTo("/mgame/qg/v1/game/gameInfo").size(), 1u);
}

TEST_F(GameDetailScreenTest, AnInvalidCodeLoadsNothing)
{
    // The code is refused before a load begins: the state stays 0 and the status view is not even
    // created. For that reason loaded() is not used here.
    auto page = open(0);
    EXPECT_EQ(toasts, std::vector<std::string> { "无效游戏ID" });
    EXPECT_EQ(page->detailDataState(), 0);
    EXPECT_FALSE(page->jumboStatusView());
}

TEST_F(GameDetailScreenTest, AFailedLoadOffersARetry)
{
    // The request reports such an envelope as a success without a record, so the page has to take
    // the missing record for a failure itself.
    addGameRoute("detail.down", "game/gameInfo", R"({"errno": 3, "message": "维护中"})", R"(, "query": {"gameCode": "1290"})");
    auto page = open(1290);
    ASSERT_FALSE(loaded(*page));
    ASSERT_TRUE(page->jumboStatusView());
    EXPECT_EQ(page->jumboStatusView()->dataState(), JumboStatusView::kFailed);
    EXPECT_TRUE(page->jumboStatusView()->superview());

    // The good route must be in place before the tap, because the tap on the status view sends the
    // request again.
    addDetail(1290, R"({"gameId": 1290, "gameName": "重试成功"})");
    ASSERT_TRUE(driver.tap(page->jumboStatusView()));
    ASSERT_TRUE(loaded(*page));
    // The page keeps the status view after a successful load and merely takes it out of the view
    // tree, so the pointer is still valid here.
    EXPECT_FALSE(page->jumboStatusView()->superview());
    // Put away, the status view no longer plays its loading frames.
    EXPECT_FALSE(page->jumboStatusView()->imageView()->isAnimating());
    EXPECT_EQ(page->title(), "重试成功");
}

TEST_F(GameDetailScreenTest, TheBottomBarFollowsTheRecord)
{
    struct Case {
        int64_t code;
        const char* data;
        std::vector<std::string> titles;
    };
    // An https store address alone gives one download button, while the http .ipa link with
    // strategy code 0 gives none and the bar closes up. With a charge mode the title becomes the
    // price with two decimals, "6" turning into ￥6.00, followed by the mode's name if the record
    // has one.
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
            // A lone button is centred in the bar: 25 + 325 + 25 = 375 across and 11 + 43 + 11 =
            // 65 down.
            EXPECT_EQ(buttons[0]->frame(), CGRectMake(25, 11, 325, 43));
            EXPECT_FALSE(buttons[0]->imageView()->image());
        }
        EXPECT_DOUBLE_EQ(page->layoutBottomBarHeight(), expected.titles.empty() ? 0 : 65);
        // Popping puts the stack back as it was, so the next case opens its page from the same
        // place.
        navigation().popViewControllerAnimated(false);
        driver.runUntilIdle();
    }
}

TEST_F(GameDetailScreenTest, TabsAndTheirReports)
{
    // Made without open(), so the type's effect can be read before the push: kCommentInput is kept
    // as the original type 2, while the page shows tab 1 and remembers to open the input.
    auto page = QGGameDetailViewController::make(1201, QGGameDetailViewController::kCommentInput);
    EXPECT_EQ(page->originalPageType(), 2);
    EXPECT_EQ(page->pageType(), 1);
    EXPECT_TRUE(page->shouldPopInput());
    push(page);
    ASSERT_TRUE(loaded(*page));
    EXPECT_EQ(page->segmentControl()->selectedIndex(), 1);
    EXPECT_TRUE(page->detailBottomView()->isHidden());
    EXPECT_FALSE(page->commentBottomView()->isHidden());
    EXPECT_DOUBLE_EQ(page->layoutBottomBarHeight(), 50);
    // Starting on the comment tab is not reported as a choice of it, whereas the change to tab 0
    // below is reported even though it is made in code.
    EXPECT_EQ(countOf(Value::dictionary({ { "event", "游戏详情页手游3Tab-评论" } })), 0u);

    page->segmentControl()->setSelectedIndex(0);
    driver.runUntilIdle();
    EXPECT_TRUE(hasPlainEvent("游戏详情页手游3Tab-基本信息"));
    EXPECT_FALSE(page->detailBottomView()->isHidden());
    EXPECT_TRUE(page->commentBottomView()->isHidden());

    page->setCommentCount(150);
    // The badge is capped: 150 reads 99+, and a negative count is shown as 0.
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
    EXPECT_EQ(page->btnSubscribe()->currentTitle(), "已订阅");
    EXPECT_TRUE(driver.findByText("订阅成功"));

    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    // This is a new page for the same game, so its disabled button has to come from the stored
    // subscription and not from the tap on the first page.
    auto again = open(1201);
    ASSERT_TRUE(loaded(*again));
    EXPECT_FALSE(again->btnSubscribe()->isEnabled());
    EXPECT_EQ(again->btnSubscribe()->currentTitle(), "已订阅");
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
    // One handler serves the expand, collapse and more buttons, and is called here directly with
    // the button as its argument.
    cell->gameDetailLoadMore(*expand);
    layOut();
    // The extra height is kept in the record, not in the cell, so it outlives a reload of the
    // table.
    double extra = page->gameDetailRequest()->gameDetail()->introduceExpand;
    EXPECT_GT(extra, 0);
    // The cell is looked up again because a reload may have put another one in its place.
    auto grown = driver.find<QGGameDetailTableViewCell>();
    ASSERT_TRUE(grown);
    EXPECT_DOUBLE_EQ(grown->frame().size.height, collapsed + extra);
    auto collapse = std::dynamic_pointer_cast<UIButton>(driver.findByText("收起"));
    ASSERT_TRUE(collapse);
    grown->gameDetailLoadMore(*collapse);
    layOut();
    // Collapsing must bring the extra back to exactly 0, or the row would keep part of its growth.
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
    // Three entries of each kind, with the ids 501 to 503 and 601 to 603; the comma goes before
    // each entry but the first, to keep the array valid JSON.
    for (int index = 1; index <= 3; ++index) {
        lives += std::string(index > 1 ? "," : "") + R"({"id": 50)" + std::to_string(index) + R"(, "liveImg": "{{portal}}/pictures/photo.jpg", "liveTitle": "直播)" + std::to_string(index) + R"("})";
        videos += std::string(index > 1 ? "," : "") + R"({"id": 60)" + std::to_string(index) + R"(, "picUrl": "{{portal}}/pictures/photo.jpg", "title": "视频)" + std::to_string(index) + R"("})";
    }
    addDetail(1288, R"({"gameId": 1288, "gameName": "剑与远方", "developerCompany": "某工作室", "evaluationTitle": "剑与远方评测",
        "liveVideos": [)" + lives + R"(], "videos": [)" + videos + "]}");
    auto page = open(1288);
    ASSERT_TRUE(loaded(*page));
    // The comment lookups that follow the load reload the table when they
    // are answered, which makes its cell anew: the buttons are found once
    // nothing is left to come.
    settle();
    layOut();
    installStrategyScreens();
    struct Case {
        const char* button;
        RouteScreenRequest expected;
    };
    // Fields not named here keep their defaults, and the whole request is compared, so a field the
    // page fills without need fails the case too. The live list, for one, must go out without a
    // title.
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
        // A button further down may lie outside the visible part of the table, where a tap would
        // miss it. Its bounds are turned into the table's coordinates first, since that is the
        // space scrolling works in.
        table.scrollRectToVisible_animated(button->convertRect_toView(button->bounds(), &table), false);
        layOut();
        ASSERT_TRUE(driver.tap(button)) << title;
        layOut();
        EXPECT_EQ(openedRequest(), expected) << title;
        // The game page has to be on top again before the next button is looked up.
        navigation().popViewControllerAnimated(false);
        layOut();
    }
}

TEST_F(GameDetailScreenTest, TheCommentTabReadsTheGamesTopicAndPagesThroughIt)
{
    // The topic announces 150 comments and brings 20. Pages 1 and 2 answer with 20 each and page 3
    // fails, so the list can grow to 40 and no further.
    addTopic(150, 20);
    for (long page = 1; page <= 2; ++page)
        addPage(page, 20, 150);
    addCommentRoute("test.page3Down", "2/topic/comments", R"("query": {"topic_id": "7150", "page_no": "3"}, "status": 500, "body": {})");
    auto page = open(1201, QGGameDetailViewController::kComments);
    ASSERT_TRUE(loaded(*page));
    // All three are needed: the comments alone may have come with a topic answer, before the other
    // lookup or the page request has been seen.
    ASSERT_TRUE(waitFor([&] { return requestsTo("/comment/api/2/topic/load").size() == 2 && pagesAsked().size() == 1 && page->aryComment().size() == 20; }));
    driver.runUntilIdle();
    layOut();
    // The tab looks the topic up as the page opens, before the game's name
    // is known, and again with the name once the game is loaded. Each goes
    // out on a worker thread of its own: on a busy machine the stand-in may
    // see the second before the first.
    std::vector<std::string> sources, names;
    for (const auto& lookup : requestsTo("/comment/api/2/topic/load")) {
        sources.push_back(lookup.queryValue("topic_source_id"));
        names.push_back(lookup.queryValue("topic_url"));
    }
    EXPECT_THAT(sources, testing::Each(std::string("1201_QG_90124")));
    EXPECT_THAT(names, testing::UnorderedElementsAre("", "仙剑奇缘")) << "the second lookup carries the game's name";
    // Two topic lookups must still lead to a single request for the first page.
    EXPECT_EQ(pagesAsked(), std::vector<std::string> { "1" });
    EXPECT_EQ(page->topicID(), "7150");
    EXPECT_EQ(page->segmentControl()->titles()[1], (std::vector<std::string> { "评论", "99+" }));
    // The rows follow the comments fetched so far, not the announced total of 150.
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 20);
    EXPECT_TRUE(driver.findByText("第1页第1条"));
    EXPECT_FALSE(page->tableView()->loadMoreViewHidden());

    pullUp(*page);
    ASSERT_TRUE(waitFor([&] { return page->aryComment().size() == 40; }));
    layOut();
    pullUp(*page);
    // The failed answer comes after the stand-in has seen the request.
    ASSERT_TRUE(waitFor([&] { return pagesAsked().size() == 3 && !page->tableView()->isLoadingMore(); }));
    driver.runUntilIdle();
    EXPECT_EQ(page->aryComment().size(), 40u) << "a failed page keeps what is shown";
    EXPECT_EQ(page->commentDataState(), QGGameDetailViewController::kLoaded);

    layOut();
    pullUp(*page);
    ASSERT_TRUE(waitFor([&] { return pagesAsked().size() == 4; }));
    // The failed page does not move the paging on: the next pull asks for page 3 again, not page
    // 4, so no comments are skipped.
    EXPECT_EQ(pagesAsked(), (std::vector<std::string> { "1", "2", "3", "3" }));
}

TEST_F(GameDetailScreenTest, AnEmptyTopicInvitesTheFirstCommentAndAFailureOffersARetry)
{
    // The topic itself loads and reports 0 comments; it is the request for its first page that
    // fails. This keeps the failure text apart from the text for an empty list.
    addTopic(0, 0);
    addCommentRoute("test.pageDown", "2/topic/comments", R"("query": {"topic_id": "7150", "page_no": "1"}, "status": 500, "body": {})");
    auto page = open(1201);
    ASSERT_TRUE(loaded(*page));
    // The page opens on its first tab, yet the comments are fetched in the background, so the
    // failure is awaited before the tab is tapped.
    ASSERT_TRUE(waitFor([&] { return page->commentDataState() == 1; }));
    tapCommentTab(*page);
    ASSERT_EQ(page->segmentControl()->selectedIndex(), 1);
    layOut();
    ASSERT_TRUE(stateRow());
    EXPECT_TRUE(driver.findByText("评论获取失败，待会再试下吧~"));
    EXPECT_EQ(page->segmentControl()->titles()[1], (std::vector<std::string> { "评论", "0" }));

    // Page 1 now answers with an empty list, which must end in state 3, the empty state, rather
    // than in the failure state 1.
    addPage(1, 0, 0);
    ASSERT_TRUE(driver.tap(stateRow()->jumboStatusView()));
    ASSERT_TRUE(waitFor([&] { return page->commentDataState() == 3; }));
    EXPECT_EQ(pagesAsked(), (std::vector<std::string> { "1", "1" }));
    layOut();
    EXPECT_TRUE(driver.findByText("暂时还没有评论哦~快来抢沙发~"));
    // With nothing in the list there is no next page to pull for.
    EXPECT_TRUE(page->tableView()->loadMoreViewHidden());
}

TEST_F(GameDetailScreenTest, TheGradesCommentButtonOpensTheInputAndAConfirmedPostReloadsTheFirstPage)
{
    addTopic(3, 3);
    addPage(1, 3, 3);
    auto page = open(1201, QGGameDetailViewController::kCommentInput);
    ASSERT_TRUE(loaded(*page));
    // The list may come with the second topic lookup's answer, before the
    // stand-in has seen the first page's request.
    ASSERT_TRUE(waitFor([&] { return page->sendCommentView() != nullptr && page->aryComment().size() == 3 && !pagesAsked().empty(); }));
    driver.runUntilIdle();
    EXPECT_EQ(pagesAsked().size(), 1u) << "the input opened as the first page was asked";
    EXPECT_EQ(page->sendCommentView()->topicId(), "7150");
    EXPECT_EQ(page->sendCommentView()->alpha(), 1);
    // The wish to open the input is used up once it has opened, so a later load does not bring it
    // up again.
    EXPECT_FALSE(page->shouldPopInput());

    // Typing works without a tap on the text field first, which shows that the opened input
    // already has the focus.
    driver.typeText("很好玩");
    ASSERT_TRUE(driver.tap(page->sendCommentView()->variableHeightTextView()->sendButton()));
    // A confirmed post asks for page 1 again, not for the next page. The wait is on the second
    // page request because it follows the post's answer, so the submission is already in the log
    // by then.
    ASSERT_TRUE(waitFor([&] { return pagesAsked().size() == 2; }));
    EXPECT_EQ(pagesAsked(), (std::vector<std::string> { "1", "1" }));
    auto posted = requestsTo("/comment/api/2/comment/submit");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_THAT(posted[0].bodyText(), testing::HasSubstr("topic_id=7150"));

    driver.runUntilIdle();
    ASSERT_TRUE(driver.tap(page->btnPopComment()));
    driver.runUntilIdle();
    EXPECT_EQ(page->sendCommentView()->alpha(), 1) << "the bar's button opens the input again";
}

TEST_F(GameDetailScreenTest, SharingToTencentWeiboAuthorisesThenEditsTheGame)
{
    // The authorisation page is a web page.
    SKIP_WITHOUT_DISPLAY();
    // With a stored credential the service would count as authorised, and the page under test here
    // would not be shown. The assertion below makes sure the starting point holds.
    Config::removeTencentCrendential();
    ASSERT_FALSE(ShareService::shared().hasAuthorized(ShareType::TencentWeibo));
    auto page = open(1201);
    ASSERT_TRUE(loaded(*page));
    ASSERT_TRUE(driver.tap(page->shareBarButton()->customView()));
    driver.runUntilIdle();
    auto sheet = driver.find<ShareActinSheetView>();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(driver.tap(sheet->buttonWithTag(ShareActinSheetView::Tencent)));
    driver.runUntilIdle();

    // Looks the controller up anew at each call, since it appears and goes away during the test,
    // and gives null when a step of the chain is missing.
    auto authorization = [&]() -> std::shared_ptr<PlatformAuthorization> {
        auto presented = std::dynamic_pointer_cast<UINavigationController>(navigation().presentedViewController());
        auto* top = presented ? presented->topViewController() : nullptr;
        return top ? std::dynamic_pointer_cast<PlatformAuthorization>(top->sharedController()) : nullptr;
    };
    ASSERT_TRUE(authorization());
    // The loading flag alone is not enough, as it can be down before the page has its content. The
    // script answers "ready" once the allow button exists in the document.
    ASSERT_TRUE(runUntil([&] {
        auto gate = authorization();
        return gate && !gate->webView()->isLoading()
            && gate->webView()->stringByEvaluatingJavaScriptFromString("document.getElementById('allow') ? 'ready' : ''") == "ready";
    }, 60));
    // The button is part of the web page and not a view the driver could find, so it is clicked by
    // script.
    authorization()->webView()->stringByEvaluatingJavaScriptFromString("document.getElementById('allow').click()");

    std::shared_ptr<ShareViewController> editor;
    // The editor is awaited on the navigation stack itself, not in the presented controller that
    // held the authorisation. The lambda stores what it finds in the outer variable, which the
    // checks below then use.
    ASSERT_TRUE(runUntil([&] {
        auto* top = navigation().topViewController();
        editor = top ? std::dynamic_pointer_cast<ShareViewController>(top->sharedController()) : nullptr;
        return editor != nullptr;
    }, 60));
    EXPECT_EQ(editor->shareTypeAu(), 2);
    EXPECT_EQ(editor->type(), ShareActinSheetView::MobileGame);
    // The prepared text must name the game and carry its code.
    EXPECT_THAT(editor->descriptions(), testing::HasSubstr("仙剑奇缘"));
    EXPECT_THAT(editor->descriptions(), testing::HasSubstr("1201"));
}
