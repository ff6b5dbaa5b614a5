/*
 * Checks the result panes for games, gifts, videos and news against stubbed server answers. A test
 * sets up its routes and options first, then opens a result screen, waits for the pane to fill,
 * and compares row heights, cell contents and the requests recorded on the way. Routes and options
 * have to be in place before the screen opens, because opening it starts the search. The helpers
 * return references into the screen held by the fixture, so a pane is valid as long as that screen
 * is.
 */
#include "tests/frontpage/SearchScreenTestSupport.h"

#include "Controller/Game/GameTableViewCell.h"
#include "Controller/News/NewsOnePicCell.h"
#include "Controller/News/NewsTextCell.h"
#include "Controller/Search/SearchGameView.h"
#include "Controller/Search/SearchGiftView.h"
#include "Controller/Search/SearchNewsView.h"
#include "Controller/Search/SearchVideoView.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/NewsDetail.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

std::string gift(int i)
{
    return R"({"giftId": )" + std::to_string(71000 + i) + R"(, "giftName": "礼包)" + std::to_string(i) + R"(", "gameCode": 20001})";
}

std::string giftAnswer(int count)
{
    std::string items;
    // The comma goes before each gift but the first, so a count of 0 gives a valid empty list.
    for (int i = 0; i < count; ++i)
        items += (i > 0 ? "," : "") + gift(i);
    return R"({"errno": 0, "data": {"list": [)" + items + "]}}";
}

} // namespace

class SearchPanesTest : public SearchScreenTest {
protected:
    SearchResultView& gamePane()
    {
        Config::setSearchPageOption(true);
        screen = openResults(SearchTypes::Game, std::string("星际"));
        auto* pane = screen->getCurrentTable();
        // An expectation and not an assertion, because gtest's ASSERT macros need a function that
        // returns void.
        EXPECT_TRUE(pane);
        waitForPane(*pane);
        return *pane;
    }

    SearchGiftView& giftPane(int gifts)
    {
        addRoute(R"({"name": "test.gifts", "path": "/mgame/api/v1/gift/searchgift", "body": )" + giftAnswer(gifts) + "}");
        Config::setSearchPageOption(true);
        // Requests add up over the cases of a test, so the wait below compares with the counts
        // from before the screen was opened.
        size_t gameSearches = requestsTo("/content/cms/v3/rest/search/game").size();
        size_t giftSearches = requestsTo("/mgame/api/v1/gift/searchgift").size();
        screen = openResults(SearchTypes::Gift, std::string("星际"));
        auto* pane = dynamic_cast<SearchGiftView*>(screen->getCurrentTable());
        EXPECT_TRUE(pane);
        // Waits until both searches have been sent, not until they are answered; the caller still
        // has to wait for the rows.
        EXPECT_TRUE(waitFor([&] {
            return requestsTo("/content/cms/v3/rest/search/game").size() > gameSearches
                && requestsTo("/mgame/api/v1/gift/searchgift").size() > giftSearches;
        }));
        return *pane;
    }

    std::vector<CGFloat> rowHeights(SearchResultView& pane)
    {
        std::vector<CGFloat> heights;
        PullTableView& table = *pane.dataTableView();
        for (long row = 0; row < table.numberOfRowsInSection(0); ++row)
            heights.push_back(table.rectForRowAtIndexPath(NSIndexPath(0, row)).size.height);
        return heights;
    }

    // Owns the screen whose pane the helpers hand out. Opening another one replaces it, so a pane
    // from an earlier call must not be used after that.
    std::shared_ptr<SearchResultViewController> screen;
};

TEST_F(SearchPanesTest, SizeTextsRoundUpByUnit)
{
    // Each unit serves up to 999, and one byte more moves on to the next: 999 * 1024 + 1 bytes are
    // about 0.976 MB, rounded up to "1.0 MB". KB are whole numbers, so 1025 bytes make "2 KB";
    // larger units show one decimal. The LL suffix keeps the biggest products in 64 bits.
    const std::pair<int64_t, const char*> cases[] = {
        { 0, "未知" },
        { 1, "1 KB" },
        { 1024, "1 KB" },
        { 1025, "2 KB" },
        { 999 * 1024, "999 KB" },
        { 999 * 1024 + 1, "1.0 MB" },
        { 52428800, "50.0 MB" },
        { 999LL * 1024 * 1024 + 1, "1.0 GB" },
        { 999LL * 1024 * 1024 * 1024 + 1, "1.0 TB" },
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(SearchGameView::stringWithSize(bytes), text) << bytes;
}

TEST_F(SearchPanesTest, AFullPageKeepsTheFooterAndAFailedLoadMoreAsksTheSamePageAgain)
{
    answerSearch("game", 20, mobileGame);
    auto& pane = gamePane();
    ASSERT_EQ(pane.dataArray().size(), 20u);
    // Twenty games are a full page, so there may be more and the footer stays.
    EXPECT_FALSE(pane.dataTableView()->loadMoreViewHidden());

    addRoute(R"({"name": "test.search.down", "path": "/content/cms/v3/rest/search/game", "query": {"page": "2"}, "status": 500, "body": "x"})");
    pullUpForMore(pane);
    ASSERT_TRUE(waitForPane(pane));
    ASSERT_EQ(requestsTo("/content/cms/v3/rest/search/game").size(), 2u);
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/search/game").back().queryValue("page"), "2");
    EXPECT_EQ(pane.dataArray().size(), 20u);
    // A failed load must not advance the page index, or the next pull would ask for page 3 and
    // leave a gap.
    EXPECT_EQ(pane.dataPageIndex(), 1);

    // The next try asks page 2 again; its 19 games end the list.
    answerSearch("game", 19, [](int i) { return mobileGame(i + 20); });
    pullUpForMore(pane);
    // The 19 new games are numbered from 20 on, so they do not repeat the first page; 20 + 19
    // gives the 39 waited for.
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return pane.dataArray().size() == 39;
    }));
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/search/game").back().queryValue("page"), "2");
    EXPECT_TRUE(pane.dataTableView()->loadMoreViewHidden());
    EXPECT_EQ(screen->totalCount(), 39);
}

TEST_F(SearchPanesTest, TheSixthGameReportsItsDownloadAfterTheFifth)
{
    Config::setEnableAppDownLoad(true);
    answerSearch("game", 7, mobileGame);
    auto& pane = gamePane();
    // Row 5 is the sixth game, the first one past the fifth place, which is where the reported
    // position changes to "after 5".
    auto row = std::dynamic_pointer_cast<GameTableViewCell>(rowOf(pane, 5));
    ASSERT_TRUE(row);
    ASSERT_FALSE(row->downloadButton()->isHidden());
    ASSERT_TRUE(driver.tap(row->downloadButton()));
    std::vector<std::string> positions;
    for (const auto& event : reportedEvents()) {
        std::string position = event["content"]["distpos"].stringValue();
        // Other events may be reported as well; the module and the prefix leave those about
        // downloads from the search results.
        if (event["module"].stringValue() == "distribute" && position.starts_with("搜索结果页"))
            positions.push_back(position);
    }
    EXPECT_EQ(positions, (std::vector<std::string> { "搜索结果页/游戏5位之后" }));
}

TEST_F(SearchPanesTest, GiftRowsFollowTheGiftsAndTheUnsubscribedGames)
{
    struct Case {
        int gifts;
        int games;
        // Heights of all rows from top to bottom. The hint above the games is 22 high under the
        // empty-state row but 27 under gifts, and it is left out when there are no games to
        // suggest.
        std::vector<CGFloat> heights;
        // Needed besides the heights, because a gift row and a game row are both 82 high.
        std::vector<SearchGiftView::RowKind> kinds;
    };
    using Kind = SearchGiftView::RowKind;
    const Case cases[] = {
        { 0, 3, { 172, 22, 82, 82, 82 }, { Kind::State, Kind::Hint, Kind::Game, Kind::Game, Kind::Game } },
        { 2, 0, { 82, 82 }, { Kind::Gift, Kind::Gift } },
        { 2, 1, { 82, 82, 27, 82 }, { Kind::Gift, Kind::Gift, Kind::Hint, Kind::Game } },
    };
    // A subscribed game is never suggested.
    DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe("订阅的游戏", "", 20199, 1, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gifts) + " gifts, " + std::to_string(c.games) + " games");
        // The server sends one game more than the pane may show. The extra one, mobileGame(99), is
        // the game marked as subscribed above, so for 3 expected games the answer holds 4.
        answerSearch("game", c.games + 1, [&](int i) { return i == c.games ? mobileGame(99) : mobileGame(i); });
        auto& pane = giftPane(c.gifts);
        // The two answers come in either order.
        ASSERT_TRUE(waitFor([&] {
            layOut();
            return pane.gameArray().size() == static_cast<size_t>(c.games) && rowHeights(pane).size() == c.heights.size();
        }));
        EXPECT_EQ(rowHeights(pane), c.heights);
        std::vector<Kind> kinds;
        for (long row = 0; row < static_cast<long>(c.kinds.size()); ++row)
            kinds.push_back(pane.rowKind(row));
        EXPECT_EQ(kinds, c.kinds);
        if (c.gifts == 0) {
            EXPECT_TRUE(driver.findByText(SearchGiftView::kEmptyText));
        }
        // In this case row 2 is the hint between gifts and games; a tap on it must open nothing.
        if (c.gifts == 2 && c.games == 1) {
            ASSERT_TRUE(driver.tap(rowOf(pane, 2)));
            EXPECT_EQ(topScreen(), screen.get());
        }
        navigation().popToRootViewControllerAnimated(false);
        layOut();
    }
    // One gift search per load, never a second page.
    EXPECT_EQ(requestsTo("/mgame/api/v1/gift/searchgift").size(), 3u);
}

TEST_F(SearchPanesTest, VideosSitTwoToARowScaledToTheScreen)
{
    // Narrowed before the screen is opened, so that the pane lays out its cells for 320 points
    // from the start.
    UIScreen::mainScreen().setBounds(CGRectMake(0, 0, 320, 568));
    Config::setSearchPageOption(false);
    screen = openResults(SearchTypes::Video, std::string("星际"));
    auto* pane = screen->getCurrentTable();
    ASSERT_TRUE(pane && waitForPane(*pane));
    ASSERT_EQ(pane->dataArray().size(), 3u);
    // Three videos at two to a row need two rows, the second one half full.
    EXPECT_EQ(rowHeights(*pane), (std::vector<CGFloat> { 128, 128 }));
    auto first = rowOf(*pane, 0);
    ASSERT_TRUE(first);
    auto cells = first->contentView()->subviews();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->frame(), CGRectMake(5, 0, 149, 128));
    // The second cell starts 10 points after the first one ends: 5 + 149 + 10 = 164.
    EXPECT_EQ(cells[1]->frame(), CGRectMake(164, 0, 149, 128));
    auto last = rowOf(*pane, 1);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->contentView()->subviews().at(0)->frame().origin.x, 5);
    // The free half of the last row may have no view or a hidden one; either way nothing shows
    // there.
    EXPECT_TRUE(last->contentView()->subviews().size() == 1 || last->contentView()->subviews().at(1)->isHidden());
}

TEST_F(SearchPanesTest, RelatedVideosComeOnOnePage)
{
    Config::setVideoRelatedMoreSearchTitle("更多相关视频");
    answerSearch("video", 20, [](int i) { return R"({"id": )" + std::to_string(3000 + i) + R"(, "title": "视频"})"; });
    auto related = std::make_shared<SearchResultViewController>();
    related->setSearchType(SearchTypes::Video);
    related->setKeyword(std::string("更多相关视频"));
    // The origin and the video's id are set before the screen is pushed, since they decide which
    // address is asked: the "morelike" path of video 2001 and not the plain video search.
    related->setIsFromMoreVideo(true);
    related->setVideoID(2001);
    push(related);
    auto* pane = related->getCurrentTable();
    ASSERT_TRUE(pane && waitForPane(*pane));
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/search/video/2001/morelike").size(), 1u);
    EXPECT_TRUE(requestsTo("/content/cms/v3/rest/search/video").empty());
    EXPECT_EQ(pane->dataArray().size(), 6u);
    // With the footer hidden there is no way to pull for a second page.
    EXPECT_TRUE(pane->dataTableView()->loadMoreViewHidden());
}

TEST_F(SearchPanesTest, NewsCountsComeFromOneRequestSidFirst)
{
    // The second article has sums under two keys, 0 under "9102_1_2" and 7 under "news_9102". Its
    // request uses the latter, so a label of "7" proves that the sum is looked up under the key
    // that was asked for.
    addRoute(R"({"name": "test.counts", "path": "/comment/api/2/topic/count", "body": {"result": {
        "9101_1_2": {"sum": 4}, "9102_1_2": {"sum": 0}, "news_9102": {"sum": 7}, "9103_1_2": {"sum": 0}}}})");
    Config::setSearchPageOption(false);
    screen = openResults(SearchTypes::News, std::string("星际"));
    auto* pane = dynamic_cast<SearchNewsView*>(screen->getCurrentTable());
    ASSERT_TRUE(pane && waitForPane(*pane));
    // The front page asks for its own counts as well.
    auto paneCounts = [&] {
        std::vector<RecordedRequest> found;
        for (auto& request : requestsTo("/comment/api/2/topic/count")) {
            // The pane's request lists its articles in row order and so starts with 9101, which
            // tells it from the front page's.
            if (request.queryValue("topic_source_id").starts_with("9101"))
                found.push_back(request);
        }
        return found;
    };
    bool sumsIn = waitFor([&] {
        layOut();
        return paneCounts().size() == 1 && pane->commentCountOf(*std::static_pointer_cast<NewsDetail>(pane->dataArray()[0])) == 4;
    });
    ASSERT_TRUE(sumsIn);
    // Gives a second request time to turn up, so that the count checked next is final and not just
    // the first one seen.
    settle();
    auto counted = paneCounts();
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0].queryValue("topic_source_id"), "9101_1_2,news_9102,9103_1_2");
    layOut();
    auto first = std::dynamic_pointer_cast<NewsOnePicCell>(rowOf(*pane, 0));
    auto second = std::dynamic_pointer_cast<NewsOnePicCell>(rowOf(*pane, 1));
    auto third = std::dynamic_pointer_cast<NewsTextCell>(rowOf(*pane, 2));
    ASSERT_TRUE(first && second && third);
    // The comment sums appear in the cells' time labels, and a sum of 0 is written out as "0".
    EXPECT_EQ(first->timeLabel()->text(), "4");
    EXPECT_EQ(second->timeLabel()->text(), "7");
    EXPECT_EQ(third->timeLabel()->text(), "0");
}
