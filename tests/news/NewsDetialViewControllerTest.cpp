/*
 * Drives the article screen from fetch to page with a test portal behind it. Opening a screen
 * shows a kept copy if there is one and asks the portal; the answer confirms, replaces or clears
 * it. The page then reaches back through bridge addresses and link clicks, which the screen's web
 * view delegate method accepts or refuses. Tests wait with runUntil because answers and page loads
 * arrive later. Those that need a page to really run are skipped without a display.
 */
#include "tests/news/NewsTestSupport.h"

#include "Controller/News/NewsDetialViewController.h"
#include "Controller/News/NewsLoadFinishedDelegate.h"
#include "Controller/Picture/PhotoViewController.h"
#include "Model/Activity/ActivityListModel.h"
#include "Model/Picture/Picture.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/NewsDetail.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIButton.h"
#include "platform/web/UIWebView.h"
#include "shell/Config.h"
#include "shell/CustomWebViewController.h"
#include "tests/support/NeedsDisplay.h"
#include "tests/support/PageScript.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

namespace {

// Keeps the ids in order of arrival, so its size tells how many page loads have finished and not
// just whether one has.
struct LoadRecorder : NewsLoadFinishedDelegate {
    std::vector<int64_t> loaded;
    void newsLoadFinished(int64_t newsId) override { loaded.push_back(newsId); }
};

} // namespace

class NewsDetialViewControllerTest : public NewsScreenTest {
protected:
    // Id, source path and delegate are set before the push, because the push may already turn the
    // loop and take an answer in.
    std::shared_ptr<NewsDetialViewController> open(int64_t newsId, std::optional<std::string> uri = std::nullopt)
    {
        auto screen = std::make_shared<NewsDetialViewController>();
        screen->setNewsId(newsId);
        screen->setUri(std::move(uri));
        screen->setDelegate(recorder);
        push(screen);
        return screen;
    }

    // Asks the delegate method directly, so no navigation takes place. The result tells whether
    // the web view would go on to load the address; screens pushed on the way are seen through
    // top().
    bool shouldLoad(NewsDetialViewController& screen, const std::string& address, UIWebViewNavigationType type)
    {
        return screen.webView_shouldStartLoadWithRequest_navigationType(*screen.webView(), NSURLRequest(URL(address)), type);
    }

    // One recorder serves all screens opened in a test, so its list grows across visits: a second
    // visit to 9001 brings the size to 2.
    std::shared_ptr<LoadRecorder> recorder = std::make_shared<LoadRecorder>();
    UITestDriver driver;
};

TEST_F(NewsDetialViewControllerTest, TheArticleIsFetchedRenderedAndKeptForTheNextVisit)
{
    auto screen = open(9001);
    ASSERT_TRUE(runUntil([&] { return screen->newsDetail() != nullptr; }));
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/ops/news/9001").size(), 1u);
    EXPECT_EQ(recorder->loaded, std::vector<int64_t> { 9001 });
    EXPECT_TRUE(screen->favoriteButton()->isEnabled());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);

    const std::string& html = screen->renderedHtml();
    EXPECT_THAT(html, HasSubstr("《星海远征》公测定档六月"));
    EXPECT_THAT(html, HasSubstr("编辑：小鹿"));
    // The body's picture must already be in its placeholder form, with the address in "data-src".
    EXPECT_THAT(html, HasSubstr(R"(<img data-src=")" + url("/pictures/news/article1.jpg")));
    EXPECT_THAT(html, HasSubstr(R"(data-type="video")"));
    EXPECT_THAT(html, Not(HasSubstr("{content}")));
    ASSERT_EQ(screen->picUrls().size(), 1u);
    EXPECT_EQ(screen->picUrls()[0]->bigUrl, url("/pictures/news/article2.jpg"));

    // The next visit shows the kept copy before the portal answers.
    addRoute(R"({"name": "test.slowArticle", "method": "POST", "path": "/content/cms/v3/rest/ops/news/9001", "body": {"result": null},
        "fault": {"kind": "hold"}})");
    // The second visit uses a new screen, so the article it shows cannot be left over from the
    // first screen's members.
    navigation->popViewControllerAnimated(false);
    auto again = open(9001);
    // No waiting here: the portal's reply is still held, so an article that is present must be the
    // kept copy.
    ASSERT_NE(again->newsDetail(), nullptr);
    EXPECT_THAT(again->renderedHtml(), HasSubstr("《星海远征》公测定档六月"));
    portal().releaseHeldReply();
    // A null article clears it, the kept one included.
    ASSERT_TRUE(runUntil([&] { return again->newsDetail() == nullptr; }));
    EXPECT_EQ(again->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(again->tipMessage(), NewsDetialViewController::kEmptyText);
}

TEST_F(NewsDetialViewControllerTest, TheKeptCopyLoadsOnceUnlessThePortalChangesIt)
{
    SKIP_WITHOUT_DISPLAY();
    open(9001);
    ASSERT_TRUE(runUntil([&] { return recorder->loaded.size() == 1; }));
    navigation->popViewControllerAnimated(false);

    // The portal confirms the kept copy: the page already loading goes on.
    auto again = open(9001);
    // The token identifies one rendering of the page. If the confirmed article were rendered
    // again, the token compared after the load would differ.
    std::string keptPage = again->bridgeToken();
    ASSERT_FALSE(keptPage.empty());
    // The recorder already holds the first visit's load, so the kept page has finished when the
    // size reaches 2.
    ASSERT_TRUE(runUntil([&] { return recorder->loaded.size() == 2; }));
    EXPECT_EQ(again->bridgeToken(), keptPage);
    navigation->popViewControllerAnimated(false);

    // A changed article is rendered and loaded again.
    answerContent("test.changedArticle", "POST", "rest/ops/news/9001", R"({"result": {"id": "9001", "title": "改过的标题", "content": "<p>新的正文</p>",
        "author": "", "addTime": "1433000000000", "newsClass": "3", "newsChannel": "10"}})");
    // (The answer may come while the screen is still being pushed, so the
    // page is judged by what it shows, not by its token.)
    auto changed = open(9001);
    ASSERT_TRUE(runUntil([&] { return recorder->loaded.size() == 3; }));
    EXPECT_THAT(changed->renderedHtml(), HasSubstr("改过的标题"));
    // The rendered text can be ahead of what the web view shows, so the document itself is asked
    // for the new body.
    ASSERT_TRUE(runUntil([&] {
        return changed->webView()->stringByEvaluatingJavaScriptFromString("document.body.textContent").find("新的正文") != std::string::npos;
    }));
}

TEST_F(NewsDetialViewControllerTest, TheSourceFollowsTheExactSourcePath)
{
    struct Case {
        std::optional<std::string> uri;
        std::string path;
    };
    // The path is compared whole. "/ops/news" lacks the final slash and matches no source, so it
    // falls back to the ops path just as a missing one does.
    const Case cases[] = {
        { "/cont/strategy/news/", "/content/cms/v3/rest/cont/strategy/news/7" },
        { "/cont/popgame/news/", "/content/cms/v3/rest/cont/popgame/news/7" },
        { "/ops/news", "/content/cms/v3/rest/ops/news/7" },
        { std::nullopt, "/content/cms/v3/rest/ops/news/7" },
    };
    for (const auto& item : cases) {
        // The last two cases expect the same path. Without clearing, the request of the third
        // would satisfy the wait of the fourth.
        portal().clearRequests();
        auto screen = open(7, item.uri);
        EXPECT_TRUE(runUntil([&] { return !requestsTo(item.path).empty(); })) << item.path;
        navigation->popViewControllerAnimated(false);
        // Lets the popped screen finish its work, so that a late request of its own is not counted
        // in the next round.
        RunLoop::main().runUntilIdle();
    }
}

TEST_F(NewsDetialViewControllerTest, AFailedFetchOffersARetryThatFetchesAgain)
{
    PortalFault failOnce;
    failOnce.kind = PortalFault::Kind::Status;
    // With a single failure the first fetch is refused and the retry gets the regular answer,
    // without the fault having to be removed.
    failOnce.times = 1;
    ASSERT_TRUE(portal().setFault("content.newsArticle", failOnce));
    auto screen = open(9005);
    ASSERT_TRUE(runUntil([&] { return screen->tapPageToRefreshWhenTableIsEmpty(); }));
    EXPECT_EQ(screen->tipMessage(), NewsDetialViewController::kFailedText);
    ASSERT_NE(driver.findByText(NewsDetialViewController::kFailedText), nullptr);
    ASSERT_TRUE(driver.tap(screen->tableView()->tapToRefreshButton()));
    ASSERT_TRUE(runUntil([&] { return screen->newsDetail() != nullptr; }));
    // Two requests in all: the one that failed and the one made by the tap. A higher count would
    // mean the screen also retries by itself.
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/ops/news/9005").size(), 2u);
}

TEST_F(NewsDetialViewControllerTest, ThePageBridgeAndTheArticleLinks)
{
    auto screen = open(9001);
    ASSERT_TRUE(runUntil([&] { return screen->newsDetail() != nullptr; }));
    using Type = UIWebViewNavigationType;
    // The template itself loads; a bridge call is never loaded, valid or not.
    EXPECT_TRUE(shouldLoad(*screen, "about:blank", Type::Other));
    // This call lacks args and is therefore not valid, while the next one has both parts. The
    // answer is false for both.
    EXPECT_FALSE(shouldLoad(*screen, "orvik-bridge://page/::%7B%22method%22%3A%22load%22%7D", Type::Other));
    EXPECT_FALSE(shouldLoad(*screen, "orvik-bridge://page/::%7B%22method%22%3A%22clickAd%22%2C%22args%22%3A%220%22%7D", Type::Other));
    // The link rules apply to clicks. A reload of an outside address goes through, although a
    // clicked http link is refused below.
    EXPECT_TRUE(shouldLoad(*screen, "https://other.example/a", Type::Reload));

    // An http link without a comma is refused and opens nothing.
    EXPECT_FALSE(shouldLoad(*screen, "http://www.orvik.example/news/1.html", Type::LinkClicked));
    EXPECT_EQ(top(), screen.get());

    // A picture not in the body's list opens the viewer at the first one.
    EXPECT_FALSE(shouldLoad(*screen, url("/pictures/news/elsewhere.jpg"), Type::LinkClicked));
    // The viewer shows up on the navigation stack after the loop has run, so top() is read only
    // then.
    RunLoop::main().runUntilIdle();
    auto* viewer = dynamic_cast<PhotoViewController*>(top());
    ASSERT_NE(viewer, nullptr);
    navigation->popViewControllerAnimated(false);
    RunLoop::main().runUntilIdle();

    // With the share sheet open a picture link opens as a web page.
    screen->setShareOpen(true);
    // This picture is the one in the body's list, so the share sheet alone decides that the web
    // screen opens and not the viewer.
    EXPECT_FALSE(shouldLoad(*screen, url("/pictures/news/article2.jpg"), Type::LinkClicked));
    RunLoop::main().runUntilIdle();
    auto* page = dynamic_cast<CustomWebViewController*>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->stringUrl(), url("/pictures/news/article2.jpg"));
}

TEST_F(NewsDetialViewControllerTest, TheFavouriteButtonTogglesTheStoredFavourite)
{
    auto screen = open(9001, "/cont/popgame/news/");
    ASSERT_TRUE(runUntil([&] { return screen->newsDetail() != nullptr; }));
    ASSERT_TRUE(driver.tap(screen->favoriteButton()));
    auto favourites = NewsDetail::getFavoriteArray();
    ASSERT_EQ(favourites.size(), 1u);
    EXPECT_EQ(favourites[0]->newsId, 9001);
    // The favourite carries the source path the screen was opened with, here the popgame one.
    EXPECT_EQ(favourites[0]->uri, "/cont/popgame/news/");
    EXPECT_EQ(screen->favoriteButton()->backgroundImageForState(UIControlStateNormal), UIImage::imageNamed("shoucang_news_press.png"));
    ASSERT_TRUE(driver.tap(screen->favoriteButton()));
    // The same button removes the favourite, and its picture changes back with the stored state.
    EXPECT_TRUE(NewsDetail::getFavoriteArray().empty());
    EXPECT_EQ(screen->favoriteButton()->backgroundImageForState(UIControlStateNormal), UIImage::imageNamed("shoucang_news.png"));
}

TEST_F(NewsDetialViewControllerTest, TheShareAddressAndPicture)
{
    // Nothing to share before the article is in (checked before the push,
    // whose turn of the loop may already take the answer in).
    EXPECT_EQ(NewsDetialViewController().shareImageURLString(), std::nullopt);
    auto screen = open(9001, "/cont/strategy/news/");
    ASSERT_TRUE(runUntil([&] { return screen->newsDetail() != nullptr; }));
    EXPECT_THAT(screen->shareURL(), HasSubstr("9001"));
    // The picture offered for sharing is focus1.jpg, not one of the two pictures expected from the
    // body, article1.jpg and article2.jpg.
    EXPECT_EQ(screen->shareOriginImageURLString(), url("/pictures/news/focus1.jpg"));
}

TEST_F(NewsDetialViewControllerTest, LinksOfOtherSchemesOpenNothing)
{
    auto screen = open(9001);
    ASSERT_TRUE(runUntil([&] { return screen->newsDetail() != nullptr; }));
    // With an overlay open a link would go to the web screen: only a web
    // address may.
    screen->setShareOpen(true);
    for (const char* link : { "javascript:alert(document.cookie)", "file:///etc/passwd", "data:text/html,<script>alert(1)</script>" }) {
        EXPECT_FALSE(shouldLoad(*screen, link, UIWebViewNavigationType::LinkClicked)) << link;
        // Opening a screen takes a turn of the loop. Without it the next check would pass even if
        // a screen were about to appear.
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(top(), screen.get()) << link;
    }
    // The same kind of link is tried again without the overlay, because the two states take
    // different ways through the link handling.
    screen->setShareOpen(false);
    EXPECT_FALSE(shouldLoad(*screen, "javascript:alert(1)", UIWebViewNavigationType::LinkClicked));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(top(), screen.get());
}

TEST_F(NewsDetialViewControllerTest, OnlyThePagesOwnScriptReachesTheBridge)
{
    SKIP_WITHOUT_DISPLAY();
    // A frame of the stand-in inside the article calls the bridge as the
    // page would, then asks for a marker so the test knows it has run.
    std::string marker = url("/web/frame-done");
    addRoute(R"({"name": "test.frameDone", "path": "/web/frame-done", "body": ""})");
    // The frame's script first goes to a bridge address with a "load" call that carries no token.
    // The marker picture is requested 300 ms later, which leaves the call time to arrive before
    // the test looks.
    addRoute(std::string(R"({"name": "test.frame", "path": "/web/frame.html", "contentType": "text/html; charset=utf-8", "body": ")")
        + R"(<script>location.href = 'orvik-bridge://page/::' + encodeURIComponent(JSON.stringify({method: 'load', args: '0'})); )"
        + R"(setTimeout(function () { new Image().src = ')" + marker + R"('; }, 300);</script>"})");
    // The article is JSON inside a raw string, so the quotes around the frame's address need a
    // backslash that survives into the JSON.
    std::string article = R"({"result": {"id": "9100", "title": "带框架的文章", "content": "<p>正文</p><iframe src=\")" + url("/web/frame.html")
        + R"(\"></iframe>", "author": "", "addTime": "1433000000000", "newsClass": "3", "newsChannel": "10"}})";
    answerContent("test.framedArticle", "POST", "rest/ops/news/9100", article);

    auto screen = open(9100);
    // The page's own "load" asks for the comments on its own time, which may
    // come after the frame's marker.
    ASSERT_TRUE(runUntil([&] { return !requestsTo("/web/frame-done").empty() && !requestsTo("/comment/api/2/topic/load").empty(); }, 60));
    // The page's own "load" asked for the comments once; the frame's call did nothing.
    EXPECT_EQ(requestsTo("/comment/api/2/topic/load").size(), 1u);
}

TEST_F(NewsDetialViewControllerTest, BarOffersArrivingBeforeTheLoadShowAfterItWithTheirTextsWhole)
{
    SKIP_WITHOUT_DISPLAY();
    auto screen = open(9001);
    // The name gathers what would break a script or markup if inserted raw: an apostrophe, a
    // backslash, the line separator U+2028 in UTF-8, a closing script tag and a bold element.
    const std::string name = "it's \\ \xE2\x80\xA8 </script><b>x</b>";
    auto offer = std::make_shared<ActivityListModel>();
    offer->name = name;
    offer->introduction = "有奖";
    // The offers are handed in right after opening, before the page has loaded. The screen has to
    // keep them, so the bar's markup is still empty here and appears after the load.
    screen->GameRelateRequestFinishedWithData({ offer });
    EXPECT_TRUE(screen->gameRelateHtml().empty());
    ASSERT_TRUE(runUntil([&] { return !screen->gameRelateHtml().empty(); }, 60));
    std::string shown = pageAnswer(*screen->webView(), "document.getElementById('gameRelate').textContent");
    EXPECT_NE(shown.find(name), std::string::npos) << shown;
    // The name was found as text above; no b element in the bar means its tags were not read as
    // markup.
    EXPECT_EQ(pageAnswer(*screen->webView(), "document.querySelectorAll('#gameRelate b').length"), "0");
    EXPECT_FALSE(screen->isGameRelateReady());
}

TEST_F(NewsDetialViewControllerTest, TheBarsSubscribeButtonSubscribesAndOnlyWholeItemNumbersReachIt)
{
    SKIP_WITHOUT_DISPLAY();
    // The switches are set before the screen opens, so they are in place whenever the bar is
    // requested.
    Config::setGameRecommend(true);
    Config::setEnablePageAdDownload(true);
    Config::setEnableQita(true);
    Config::setEnableGame(true);
    // The list wraps the game in an object whose key is the game id. It holds a single game, so
    // the bar's one item has number 0.
    addRoute(R"({"name": "test.brief", "path": "/mgame/qg/v1/game/gamesBriefInfo",
        "body": {"errno": 0, "data": {"list": [{"10086": {"gameId": 10086, "gameName": "星海远征", "introduce": "太空策略"}}]}}})");
    addRoute(R"({"name": "test.content", "method": "POST", "path": "/content/cms/v3/rest/cont/game/content", "body": {"result": {}}})");
    auto screen = open(9001);
    ASSERT_TRUE(runUntil([&] { return !screen->gameRelateHtml().empty(); }, 60));
    EXPECT_THAT(screen->gameRelateHtml(), HasSubstr("订阅游戏"));
    auto store = DatabaseManager::sharedDatabaseManager();

    // Calls naming no whole item of the bar do nothing.
    for (const char* args : { "-1", "0.5", "1e0", " 0", "1" }) {
        // The call carries the page's real token, so a refusal can be due to the args alone.
        std::string call = R"({"method":"gameRelateClick","args":")" + std::string(args) + R"(","token":")" + screen->bridgeToken() + R"("})";
        EXPECT_FALSE(shouldLoad(*screen, "orvik-bridge://page/::" + URLEncoding::encodeComponent(call), UIWebViewNavigationType::Other));
        EXPECT_FALSE(store->gameSubscribeState(10086)) << args;
    }

    // The page's own button subscribes, and the bar comes back with it.
    screen->webView()->stringByEvaluatingJavaScriptFromString("document.querySelector('.libao-lingqu').click()");
    ASSERT_TRUE(runUntil([&] { return store->gameSubscribeState(10086); }, 30));
    // The subscription is stored first and the bar is rebuilt later, so the new label needs a wait
    // of its own.
    ASSERT_TRUE(runUntil([&] { return screen->gameRelateHtml().find("已订阅") != std::string::npos; }, 60));
}

TEST_F(NewsDetialViewControllerTest, TheStandInsBriefOfTheArticlesGameShowsItsBar)
{
    SKIP_WITHOUT_DISPLAY();
    Config::setGameRecommend(true);
    Config::setEnablePageAdDownload(true);
    Config::setEnableGame(true);
    auto screen = open(9001);
    ASSERT_TRUE(runUntil([&] { return !screen->gameRelateHtml().empty(); }, 60));
    auto asked = requestsTo("/mgame/qg/v1/game/gamesBriefInfo");
    ASSERT_FALSE(asked.empty());
    // The code asked for comes from the article, since the test names no game. The last request is
    // checked, as there may be more than one.
    EXPECT_EQ(asked.back().queryValue("gameCode"), "10086");
    EXPECT_THAT(screen->gameRelateHtml(), HasSubstr("订阅游戏"));
    ASSERT_TRUE(runUntil([&] {
        // The bar's markup is known to the screen before this; the wait confirms that it also
        // reached the document.
        return screen->webView()->stringByEvaluatingJavaScriptFromString("document.getElementById('gameRelate').textContent").find("星海远征")
            != std::string::npos;
    }, 60));
}
