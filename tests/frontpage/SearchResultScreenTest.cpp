#include "tests/frontpage/SearchScreenTestSupport.h"

#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Gift/GiftDetailViewController.h"
#include "Controller/News/NewsDetialViewController.h"
#include "Controller/Picture/PhotoViewController.h"
#include "Controller/Search/CategoryControl.h"
#include "foundation/Model/DatabaseManager.h"
#include "Controller/Search/SearchGameView.h"
#include "Controller/Search/SearchGiftView.h"
#include "Controller/Search/SearchNewsView.h"
#include "Controller/Search/SearchPictureView.h"
#include "Controller/Search/SearchVideoView.h"
#include "Controller/Video/VideoFeature.h"
#include "Controller/Video/VideoPlayerViewController.h"
#include "Model/Video/Video.h"
#include "platform/ui/UIButton.h"

namespace {

// Stands in for a screen whose own feature is not in this build.
class StandInScreen : public UIViewController {
public:
    // Takes the request by value, so the screen owns a copy that outlasts the call of the factory.
    explicit StandInScreen(RouteScreenRequest request)
        : request(std::move(request))
    {
    }

    // Public so that a test can read, after a tap, which screen was asked for and with what
    // values.
    RouteScreenRequest request;
};

// A button without a title gives an empty string, so the result has one entry for each button and
// its indexes match those of the bar.
std::vector<std::string> barTitles(const SearchResultViewController& screen)
{
    std::vector<std::string> titles;
    for (const auto& button : screen.categoryBar()->buttonArray())
        titles.push_back(button->titleForState(UIControlStateNormal).value_or(""));
    return titles;
}

} // namespace

class SearchResultScreenTest : public SearchScreenTest {
protected:
    void SetUp() override
    {
        SearchScreenTest::SetUp();
        // These are the destinations of video, PC game and strategy rows. One factory does for all
        // three, since the request itself names the screen.
        for (RouteScreen screen : { RouteScreen::VideoPlayerViewController, RouteScreen::PCGameDetailsViewController,
                 RouteScreen::StrategyHomeViewController }) {
            RouteScreenRegistry::shared().registerFactory(screen, [](const RouteScreenRequest& request) {
                return std::make_shared<StandInScreen>(request);
            });
        }
    }

    // Taps the bar's button of a category and waits for its pane.
    SearchResultView& showCategory(SearchResultViewController& screen, long index)
    {
        // The index is a place on the bar and not a SearchType: 2 is the videos on the full bar
        // but the pictures on the bar of a strategy zone. A place beyond the bar's end makes at()
        // throw.
        auto button = screen.categoryBar()->buttonArray().at(static_cast<size_t>(index));
        // The button of the category already shown is disabled, so tapping it changes nothing and
        // the current pane is the one returned.
        EXPECT_TRUE(driver.tap(button));
        layOut();
        // The pane is read after the tap and the layout, since the current table is a different
        // one once the category has changed.
        auto* pane = screen.getCurrentTable();
        EXPECT_TRUE(pane);
        waitForPane(*pane);
        return *pane;
    }

    // Null when the top screen is of another class, so tests assert it before they read its
    // request.
    StandInScreen* standIn() { return dynamic_cast<StandInScreen*>(topScreen()); }

    void back()
    {
        // Without animation the screen below is on top again as soon as the layout is done.
        navigation().popViewControllerAnimated(false);
        layOut();
    }
};

TEST_F(SearchResultScreenTest, TheBarFollowsTheEntryAndTheFullSearchFlag)
{
    // The selected value is an index into the titles, while current is the type that the shown
    // pane searches. The two differ in general and are checked apart.
    struct Case {
        SearchType entry;
        bool full;
        bool fromMoreVideo;
        std::vector<std::string> titles;
        long selected;
        SearchType current;
    };
    const std::vector<std::string> all { "游戏", "礼包", "视频", "新游" };
    const std::vector<std::string> two { "视频", "新游" };
    // An entry whose category is on the bar selects its own button: News is place 3 of four on the
    // full bar and 1 of two on the short one. Game is missing from the short bar, so the first
    // button, the videos, is selected. A strategy entry has its own three titles whatever the flag
    // says.
    const Case cases[] = {
        { SearchTypes::Game, true, false, all, 0, SearchTypes::Game },
        { SearchTypes::Game, false, false, two, 0, SearchTypes::Video },
        { SearchTypes::Video, true, false, all, 2, SearchTypes::Video },
        { SearchTypes::News, true, false, all, 3, SearchTypes::News },
        { SearchTypes::News, false, false, two, 1, SearchTypes::News },
        { SearchTypes::Strategy, true, false, { "新游", "视频", "图片" }, 0, SearchTypes::News },
        { SearchTypes::Strategy, false, false, { "新游", "视频", "图片" }, 0, SearchTypes::News },
        { SearchTypes::Video, false, true, two, 0, SearchTypes::Video },
        // No opener asks so; the bar still selects one of its own.
        { SearchTypes::Picture, false, false, two, 1, SearchTypes::News },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.entry) + (c.full ? " full" : " short") + (c.fromMoreVideo ? " more" : ""));
        // The flag is set before the screen is made and pushed, so that the bar is built from this
        // case's value.
        Config::setSearchPageOption(c.full);
        auto screen = std::make_shared<SearchResultViewController>();
        screen->setSearchType(c.entry);
        screen->setKeyword(std::string("星际"));
        screen->setIsFromMoreVideo(c.fromMoreVideo);
        push(screen);
        layOut();
        EXPECT_EQ(barTitles(*screen), c.titles);
        EXPECT_EQ(screen->categoryBarSelected(), c.selected);
        EXPECT_EQ(screen->categoryBar()->selectedIndex(), c.selected);
        EXPECT_EQ(screen->currentSearchType(), c.current);
        // The selected button is disabled, so the category shown cannot be chosen a second time.
        EXPECT_FALSE(screen->categoryBar()->buttonArray().at(static_cast<size_t>(c.selected))->isEnabled());
        // Each case pops its screen, so the next one starts from the same stack.
        back();
    }
}

// Follows one screen through two searches. The panes stay the same objects all the while, which is
// why the pointer to the game pane can still be read after another category is shown.
TEST_F(SearchResultScreenTest, EachPaneAsksItsCategoryAndANewSearchStartsAgain)
{
    Config::setSearchPageOption(true);
    auto screen = openResults(SearchTypes::Game, std::string("星际"));
    auto* game = screen->getCurrentTable();
    ASSERT_TRUE(game);
    ASSERT_TRUE(waitForPane(*game));
    auto asked = requestsTo("/content/cms/v3/rest/search/game");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryValue("keyword"), "星际");
    EXPECT_EQ(asked[0].queryValue("plat"), "2");
    EXPECT_EQ(asked[0].queryValue("page"), "1");
    EXPECT_EQ(asked[0].queryValue("size"), "20");
    // Searching the raw query for the name proves that the parameter is absent altogether and not
    // merely empty.
    EXPECT_EQ(asked[0].query.find("gamecode"), std::string::npos);

    auto& video = showCategory(*screen, 2);
    EXPECT_EQ(screen->currentSearchType(), SearchTypes::Video);
    auto videoAsked = requestsTo("/content/cms/v3/rest/search/video");
    ASSERT_EQ(videoAsked.size(), 1u);
    EXPECT_EQ(videoAsked[0].query.find("plat"), std::string::npos);
    EXPECT_EQ(video.dataArray().size(), 3u);

    // A new search from the box empties every pane; the shown one asks
    // again at once, the others when they are shown.
    auto& box = *screen->boxViewController();
    // The box still holds the first keyword. It is focused and emptied so that the typed text
    // replaces that keyword, and the newline at the end starts the search.
    box.searchTextField()->becomeFirstResponder();
    box.searchTextField()->setText(std::string());
    ASSERT_TRUE(driver.typeText("龙城\n"));
    layOut();
    // The game pane is hidden at this point, yet its old rows must be gone as well.
    EXPECT_TRUE(game->dataArray().empty());
    ASSERT_TRUE(waitForPane(video));
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/search/video").back().queryValue("keyword"), "龙城");
    showCategory(*screen, 0);
    auto again = requestsTo("/content/cms/v3/rest/search/game");
    // The first request was for the old keyword and the second is for the new one, made only once
    // the pane is shown again and starting from page 1.
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].queryValue("keyword"), "龙城");
    EXPECT_EQ(again[1].queryValue("page"), "1");
}

TEST_F(SearchResultScreenTest, AStrategyZoneSearchFiltersByItsGame)
{
    // The game code 77 given here has to turn up as "gamecode" in the requests of the zone's
    // panes.
    auto screen = openResults(SearchTypes::Strategy, std::nullopt, 77);
    // Without a keyword nothing is asked until the user searches.
    EXPECT_TRUE(requestsTo("/content/cms/v3/rest/search/news").empty());
    // The test types without tapping the box, so the screen must have given it the focus by itself
    // when it opened without a keyword.
    ASSERT_TRUE(driver.typeText("远征\n"));
    auto* news = screen->getCurrentTable();
    ASSERT_TRUE(news);
    ASSERT_TRUE(waitForPane(*news));
    auto asked = requestsTo("/content/cms/v3/rest/search/news");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryValue("gamecode"), "77");
    EXPECT_EQ(asked[0].query.find("plat"), std::string::npos);

    // News and pictures open their screens; videos from a zone's search
    // skip their related games.
    ASSERT_TRUE(driver.tap(rowOf(*news, 0)));
    auto* article = dynamic_cast<NewsDetialViewController*>(topScreen());
    ASSERT_TRUE(article);
    // Opening the article also marks it as read in the database.
    EXPECT_TRUE(DatabaseManager::sharedDatabaseManager()->newsHasReaded(9101));
    back();

    // Place 1 on the bar of a strategy zone is the videos, and place 2 below is the pictures.
    auto& video = showCategory(*screen, 1);
    auto row = rowOf(video, 0);
    ASSERT_TRUE(row);
    // The tap goes to the first view inside the row's content and not to the row, and that view is
    // what opens the video.
    ASSERT_TRUE(driver.tap(row->contentView()->subviews().at(0)));
    ASSERT_TRUE(standIn());
    EXPECT_EQ(standIn()->request.screen, RouteScreen::VideoPlayerViewController);
    EXPECT_EQ(standIn()->request.contentId, 2101);
    EXPECT_EQ(standIn()->request.sourceType, 13);
    // The value is compared with an optional holding false, so a request that leaves the choice
    // unset would fail here.
    EXPECT_EQ(standIn()->request.needGetGameRelate, std::optional<bool>(false));
    back();

    auto& pictures = showCategory(*screen, 2);
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/search/picture").at(0).queryValue("gamecode"), "77");
    ASSERT_TRUE(driver.tap(rowOf(pictures, 1)));
    EXPECT_TRUE(dynamic_cast<PhotoViewController*>(topScreen()));
}

// A video found in a strategy zone's search opens without the offers of
// its game, one found in the app's search with them.
TEST_F(SearchResultScreenTest, AZonesVideoOpensWithoutTheGameOffers)
{
    const std::string offersPath = "/mgame/api/v1/gift/GiftListByGameCode";
    registerVideoFeature();
    Config::setSearchPageOption(true);
    Config::setIsAutoPlayVideo(false);
    Config::setEnableAD(false);
    Config::setEnablePageAdDownload(true);
    addRoute(R"({"name": "test.video2101", "path": "/content/cms/v3/rest/cont/popgame/video/2101", "body": {"result": {"id": 2101,
        "title": "星际远征新手教学", "uri": "/cont/popgame/video/", "gameType": 2, "gameCode": "20001",
        "m3u8Info": [{"url": "{{portal}}/media/video/clip-2.m3u8", "quality": "2"}]}}})");
    struct Case {
        SearchType entry;
        int64_t gameCode;
        long videoCategory;
        bool offersAsked;
    };
    // The videos are at place 1 on the bar of the zone and at place 2 on the full bar, so each
    // case names its own place.
    const Case cases[] = {
        { SearchTypes::Strategy, 77, 1, false },
        { SearchTypes::Video, 0, 2, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameCode);
        auto screen = openResults(c.entry, std::string("远征"), c.gameCode);
        auto& videos = showCategory(*screen, c.videoCategory);
        auto row = rowOf(videos, 0);
        ASSERT_TRUE(row);
        // Lets requests that the result screen still has under way go out first, so that they are
        // not counted as caused by the tap.
        settle();
        // The counts run on through both cases, so only the growth after the tap says anything
        // about this video.
        size_t offersAsked = requestsTo(offersPath).size();
        ASSERT_TRUE(driver.tap(row->contentView()->subviews().at(0)));
        layOut();
        auto video = std::dynamic_pointer_cast<VideoPlayerViewController>(topScreen()->sharedController());
        ASSERT_TRUE(video);
        size_t topicsAsked = requestsTo("/comment/api/2/topic/load").size();
        // The detail brings the video; the pane under it asks for what it shows.
        ASSERT_TRUE(driver.waitUntil([&] { return video->video() && requestsTo("/comment/api/2/topic/load").size() > topicsAsked; }, 20));
        // A request for offers could still follow the comments. Without this pause, the case that
        // expects none could pass too early.
        settle();
        EXPECT_EQ(requestsTo(offersPath).size() > offersAsked, c.offersAsked);
        // The first step leaves the video, the second the result screen, so that the next case
        // opens its own.
        back();
        back();
    }
}

TEST_F(SearchResultScreenTest, GamesOpenTheirScreensByKind)
{
    Config::setSearchPageOption(true);
    auto screen = openResults(SearchTypes::Game, std::string("星际"));
    auto* game = screen->getCurrentTable();
    ASSERT_TRUE(game && waitForPane(*game));
    // Types 1 and 2 are listed, type 3 is left out.
    ASSERT_EQ(game->dataArray().size(), 3u);

    ASSERT_TRUE(driver.tap(rowOf(*game, 0)));
    auto* mobile = dynamic_cast<QGGameDetailViewController*>(topScreen());
    ASSERT_TRUE(mobile);
    EXPECT_EQ(mobile->gameCode(), 20001);
    back();

    ASSERT_TRUE(driver.tap(rowOf(*game, 1)));
    ASSERT_TRUE(standIn());
    EXPECT_EQ(standIn()->request.screen, RouteScreen::PCGameDetailsViewController);
    EXPECT_EQ(standIn()->request.contentId, 30001);
    back();

    ASSERT_TRUE(driver.tap(rowOf(*game, 2)));
    ASSERT_TRUE(standIn());
    EXPECT_EQ(standIn()->request.screen, RouteScreen::StrategyHomeViewController);
    // A strategy row passes two numbers that must not be mixed up: 402 as the content id and 30002
    // as the code of its game.
    EXPECT_EQ(standIn()->request.contentId, 402);
    EXPECT_EQ(standIn()->request.gameCode, 30002);
    EXPECT_EQ(standIn()->request.title, "剑影江湖");
}

TEST_F(SearchResultScreenTest, TheGiftPaneOpensGiftsAndItsGames)
{
    Config::setSearchPageOption(true);
    auto screen = openResults(SearchTypes::Gift, std::string("星际"));
    // The cast is needed because the games found beside the gifts are read through gameArray of
    // the gift pane's own class.
    auto* gifts = dynamic_cast<SearchGiftView*>(screen->getCurrentTable());
    ASSERT_TRUE(gifts);
    // waitForPane looks at dataArray alone and could return before the games are there, so this
    // waits for both lists.
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return !gifts->dataArray().empty() && !gifts->gameArray().empty();
    }));
    auto asked = requestsTo("/mgame/api/v1/gift/searchgift");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].queryValue("key"), "星际");
    EXPECT_EQ(asked[0].queryValue("gameType"), "0");
    EXPECT_TRUE(gifts->dataTableView()->loadMoreViewHidden());
    // The gift search has no pages: pulling for more asks nothing.
    pullUpForMore(*gifts);
    settle();
    // The number of requests must equal the one taken before the pull. The pause above gives an
    // unwanted request time to show up.
    EXPECT_EQ(requestsTo("/mgame/api/v1/gift/searchgift").size(), asked.size());

    ASSERT_TRUE(driver.tap(rowOf(*gifts, 0)));
    EXPECT_TRUE(dynamic_cast<GiftDetailViewController*>(topScreen()));
    back();
    // The gifts take the rows from 0 on, and one more row lies between them and the games. With
    // two gifts, at rows 0 and 1, the first game is at row 3.
    long firstGame = static_cast<long>(gifts->dataArray().size()) + 1;
    ASSERT_TRUE(driver.tap(rowOf(*gifts, firstGame)));
    auto* detail = dynamic_cast<QGGameDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameCode(), 20001);
}
