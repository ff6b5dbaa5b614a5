/*
 * Drives the PC-game detail page, the game's summary page and its picture list through the running
 * app with simulated taps. A test first adds routes that fix what the portal answers, then opens a
 * screen, waits for the answers to arrive and checks rows, cells, opened screens and sent
 * requests. Routes must be in place before the page asks, and cells must be looked up again after
 * a reload, which the fixture's helpers take care of. Rows are told apart by their numeric kind,
 * the `key` of a row. Details, comment counts and topics are archived between openings, and
 * several tests open a page twice to check that.
 */
#include "tests/games/GameScreenTest.h"

#include "Controller/Comment/SendCommentView.h"
#include "Controller/Comment/ZRVariableHeightTextView.h"
#include "Controller/Gift/GiftDetailViewController.h"
#include "Controller/Gift/PopGameGiftListViewController.h"
#include "Controller/PCGame/AdevertCell.h"
#include "Controller/PCGame/GameInforCell.h"
#include "Controller/PCGame/InputCell.h"
#include "Controller/PCGame/PCDetailsCell.h"
#include "Controller/Comment/CommentViewCell.h"
#include "Controller/News/NewsOnePicCell.h"
#include "Controller/News/NewsTextCell.h"
#include "Protocol/Comment/ProtocolComment.h"
#include "platform/foundation/JSON.h"
#include "Controller/PCGame/MoreLiveCell.h"
#include "Controller/PCGame/MorePicCell.h"
#include "Controller/PCGame/MoreVideoCell.h"
#include "Controller/PCGame/PCMoreVideoCellControl.h"
#include "Controller/PCGame/PCMorePicCellControl.h"
#include "Controller/PCGame/PCGameDetailsViewController.h"
#include "Controller/PCGame/PopGameDetailViewController.h"
#include "Controller/PCGame/PopGamePictureCell.h"
#include "Controller/PCGame/PopGamePictureListViewController.h"
#include "Controller/PCGame/ThreeBtnCell.h"
#include "Controller/Picture/PhotoViewController.h"
#include "Controller/Video/LivePlayingViewController.h"
#include "Controller/Video/VideoPlayerViewController.h"
#include "Controller/Video/VideoRelativeAndCommentViewController.h"
#include "Model/Video/Video.h"
#include "Model/Comment/Comment.h"
#include "Model/PCGame/PCDetailModel.h"
#include "Model/PCGame/PCGameDeatilsModel.h"
#include "Model/PCGame/PCGameModel.h"
#include "Model/PCGame/PopGameDetail.h"
#include "Model/PCGame/PopGamePicture.h"
#include "Protocol/PCGame/PCGameDetailRequest.h"
#include "UIHelper/GridViewRow.h"
#include "UIHelper/LoadingView.h"
#include "UIHelper/PopMenu.h"
#include "UIHelper/PullTableView.h"
#include "devportal/PortalFault.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITextView.h"
#include "shell/Config.h"
#include "shell/Protocol/HYRequester.h"

namespace {

// The tests append a game code to this path to count the requests for one game.
constexpr const char* kDetailPath = "/content/cms/v3/rest/cont/popgame/";

// A detail answer of game 1001 with `news` news items (of `newsCount`), an
// introduction and the given pictures (of `picCount`).
std::string detailBody(int news, int newsCount, const std::string& intro = "短介绍", int pictures = 2, int picCount = 2)
{
    // The delivered items and the claimed total are separate on purpose: a body with two pictures
    // and a total of five makes the page offer more. The introduction is pasted in unescaped, so
    // it must hold no quotes or backslashes.
    std::string items;
    for (int i = 0; i < news; ++i)
        items += std::string(i ? ", " : "") + R"({"id": )" + std::to_string(9200 + i) + R"(, "title": "资讯)" + std::to_string(i)
            + R"(", "newsClass": "3", "newsChannel": "10"})";
    std::string pics;
    for (int i = 0; i < pictures; ++i)
        pics += std::string(i ? ", " : "") + R"({"orderts": 1, "title": "图)" + std::to_string(i) + R"(", "picUrl": "http://img.orvik.example/p)" + std::to_string(i) + R"(.jpg"})";
    return R"({"result": {"gameInfo": {"gameCode": 1001, "gameName": "天涯明月", "gameIntro": ")" + intro + R"("},
        "newsList": {"content": [)" + items + R"(], "rowCount": )" + std::to_string(newsCount) + R"(},
        "picList": {"content": [)" + pics + R"(], "rowCount": )" + std::to_string(picCount) + R"(},
        "liveList": {"content": [], "rowCount": 0}, "videoList": {"content": [], "rowCount": 0}}})";
}

// A topic answer with `count` comments of a topic of `total`.
std::string topicBody(int count, int total)
{
    // Even with no comments the answer carries topic id 7101, so a page can learn its topic from
    // an empty list. As in the detail body, the total may differ from the number delivered.
    std::string comments;
    for (int i = 0; i < count; ++i)
        comments += std::string(i ? ", " : "") + R"({"content": "评论)" + std::to_string(i) + R"(", "passport": {"nickname": "网友"}})";
    return R"({"mode": 1, "topic_id": 7101, "cmt_sum": )" + std::to_string(total) + R"(, "comments": [)" + comments + "]}";
}

// Reads the row kinds in table order. The expectations below use 8 for a news row, 12 for a
// comment and 11 for the row that takes the place of comments when there are none.
std::vector<long> keysOf(const PCGameDetailsViewController& page)
{
    std::vector<long> keys;
    for (const auto& row : page.dataSource())
        keys.push_back(row->key);
    return keys;
}

// Holds the steps the tests share. The usual order is to set the answers, open the page, wait with
// loaded() and then look up or tap cells.
class PCGamePagesTest : public GameScreenTest {
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        // The launch asks for the app's switches; the PC-game links open
        // only once they are in, as does the library ad.
        ASSERT_TRUE(waitFor([] { return Config::enableQita(); }));
    }

    // The body goes in as raw JSON, not as a quoted string. Tests that change an answer midway add
    // a second route for the same path and count on the newer one being used.
    void answerDetail(const std::string& name, const std::string& body)
    {
        addRoute(R"({"name": ")" + name + R"(", "path": "/content/cms/v3/rest/cont/popgame/1001", "body": )" + body + "}");
    }

    // The path names no game, so the answer is not tied to game 1001 the way the detail route is.
    void answerTopic(const std::string& name, const std::string& body)
    {
        addRoute(R"({"name": ")" + name + R"(", "path": "/comment/api/2/topic/load", "body": )" + body + "}");
    }

    // Opens the page through an app link, as another part of the app would. The screen on top
    // beforehand is remembered, so an older detail page is not mistaken for the new one. The
    // checks are EXPECT because ASSERT cannot be used in a function that returns a value. On
    // failure the result can be null, which callers have to assert.
    PCGameDetailsViewController* openDetail()
    {
        auto* before = topScreen();
        EXPECT_TRUE(UIApplication::sharedApplication().openURL(URL("app.orvik://gl/game?gamecode=1001&gametype=2")));
        EXPECT_TRUE(waitFor([&] { return topScreen() != before && dynamic_cast<PCGameDetailsViewController*>(topScreen()); }));
        // A page with a stored detail pulls its table down to refresh.
        driver.advance(1);
        layOut();
        return dynamic_cast<PCGameDetailsViewController*>(topScreen());
    }

    // The page's shown cell of the class, the table laid out first.
    template<typename Cell>
    std::shared_ptr<Cell> shownCell()
    {
        // The result is null when no such cell is in the view tree, and the ad test uses that to
        // prove absence. The cast also accepts subclasses of the class asked for.
        layOut();
        return std::dynamic_pointer_cast<Cell>(driver.findWhere([](UIView& view) { return dynamic_cast<Cell*>(&view) != nullptr; }));
    }

    // Taps a control of the shown cell of the class as a finger does. A
    // late answer (gifts, comment counts) reloads the table and puts its
    // cells away until the next layout: then the tap misses and is tried
    // again on the cell shown then.
    template<typename Cell>
    bool tapInCell(const std::function<std::shared_ptr<UIView>(Cell&)>& control)
    {
        // Both the cell and its control are fetched anew on every try, so nothing points at a cell
        // that a reload has put away. The control is not asked for when no cell was found.
        return waitFor([&] {
            auto cell = shownCell<Cell>();
            return cell && driver.tap(control(*cell));
        });
    }

    // Scrolls the page to its row of the kind, so that a finger can reach it.
    void showRow(PCGameDetailsViewController& page, long key)
    {
        // With several rows of the kind the loop scrolls to each in turn and ends at the last one,
        // and with none the table stays where it is. Scrolling is not animated, so the row is in
        // place for the tap that follows.
        const auto& rows = page.dataSource();
        for (size_t index = 0; index < rows.size(); ++index) {
            if (rows[index]->key == key)
                page.gameDetailTableView()->scrollToRowAtIndexPath_atScrollPosition_animated(NSIndexPath(0, static_cast<long>(index)),
                    UITableViewScrollPosition::Middle, false);
        }
        layOut();
    }

    // The detail, its comments and (with ads on) the stand-in's library ad
    // have come, and the table shows them.
    bool loaded(PCGameDetailsViewController& page, size_t comments)
    {
        // `comments` is the number of comment rows expected on screen, not the topic's total. For
        // 0 the page must show exactly one row of kind 11; otherwise the rows of kind 12 must
        // match the number. The ad is awaited only while ads are on, because without them it would
        // not come.
        bool done = waitFor([&] {
            auto keys = keysOf(page);
            return page.pcModel() && !page.gameDetailTableView()->isRefreshing() && (page.hyad() || !Config::enableAD())
                && (comments == 0 ? std::count(keys.begin(), keys.end(), 11L) == 1 : std::count(keys.begin(), keys.end(), 12L) == long(comments));
        });
        // The layout runs even after a timeout, so a failing test still sees the table in its last
        // state.
        layOut();
        return done;
    }
};

} // namespace

TEST_F(PCGamePagesTest, TheDetailRowsFollowTheNewsCommentsAndIntroduction)
{
    struct Case {
        const char* name;
        int news;
        int newsCount;
        int comments;
        int total;
        std::vector<long> keys;
    };
    // Six news items give five rows of kind 8 and then one of kind 9; five of five give no 9.
    // Seven comments likewise give five rows of kind 12 followed by a 13. Without news the 7 and
    // the 8s are both gone, and 11 appears only in the case without comments.
    const Case cases[] = {
        { "five news of five, no comments", 5, 5, 0, 0, { 0, 1, 2, 3, 6, 7, 8, 8, 8, 8, 8, 10, 11 } },
        { "five of six, seven comments", 6, 6, 7, 7, { 0, 1, 2, 3, 6, 7, 8, 8, 8, 8, 8, 9, 10, 12, 12, 12, 12, 12, 13 } },
        { "no news, five of five comments", 0, 0, 5, 5, { 0, 1, 2, 3, 6, 10, 12, 12, 12, 12, 12 } },
    };
    for (const auto& each : cases) {
        answerDetail(std::string("test.detail") + each.name, detailBody(each.news, each.newsCount));
        answerTopic(std::string("test.topic") + each.name, topicBody(each.comments, each.total));
        auto* page = openDetail();
        ASSERT_TRUE(page) << each.name;
        // From the second case on, the detail stored by the case before can show at once, so a
        // non-null model proves nothing. The news totals 5, 6 and 0 differ, and waiting for the
        // right one makes sure this case's answer is in.
        ASSERT_TRUE(waitFor([&] { return page->pcModel() && page->pcModel()->newsCount == each.newsCount; })) << each.name;
        // At most five comments get a row, so seven delivered comments are awaited as five.
        ASSERT_TRUE(loaded(*page, static_cast<size_t>(std::min(each.comments, 5)))) << each.name;
        EXPECT_EQ(keysOf(*page), each.keys) << each.name;
        EXPECT_FALSE(page->inputButton()->isHidden());
        // The page is left before the next case, which then opens a fresh one with its own routes.
        navigation().popViewControllerAnimated(false);
        layOut();
    }
}

TEST_F(PCGamePagesTest, TheLastNewsRowAndAShortIntroductionKeepTheirHeights)
{
    answerDetail("test.threeNews", detailBody(3, 3, "短"));
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 0));
    auto& table = *page->gameDetailTableView();
    const auto& rows = page->dataSource();
    std::vector<long> newsHeights;
    for (size_t index = 0; index < rows.size(); ++index) {
        if (rows[index]->key == 8)
            newsHeights.push_back(rows[index]->height);
        // The introduction's height is asked from the table callback and not read from the row,
        // since the page works it out there. One character of text still gets 105, the same height
        // a long folded introduction has.
        if (rows[index]->key == 1) {
            EXPECT_DOUBLE_EQ(page->tableView_heightForRowAtIndexPath(table, NSIndexPath(0, static_cast<long>(index))), 105);
        }
    }
    // The first two news rows keep the 71 of their kind, while the last one is three points lower.
    EXPECT_EQ(newsHeights, (std::vector<long> { 71, 71, 68 }));
}

TEST_F(PCGamePagesTest, ABrokenAnswerKeepsTheStoredDetailAndEndsTheRefresh)
{
    // This first opening uses the portal's normal answer and leaves a stored detail behind for the
    // second opening to fall back on.
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return page->pcModel() && !page->gameDetailTableView()->isRefreshing(); }));
    navigation().popViewControllerAnimated(false);
    layOut();
    // Taken before the second opening, so the wait further down can tell the new request from the
    // earlier ones.
    size_t asked = requestsTo(std::string(kDetailPath) + "1001").size();

    // The answer is well-formed JSON with a result but lacks the game's own facts, so there is
    // nothing to build a detail from.
    answerDetail("test.noGameInfo", R"({"result": {"newsList": {"content": []}}})");
    page = openDetail();
    ASSERT_TRUE(page);
    // The stored detail shows at once.
    ASSERT_TRUE(page->pcModel());
    EXPECT_EQ(page->pcModel()->gameName, "天涯明月");
    // Both conditions are needed: the request count rises before the answer has been dealt with,
    // and the end of the refresh shows that it has.
    ASSERT_TRUE(waitFor([&] { return requestsTo(std::string(kDetailPath) + "1001").size() > asked && !page->gameDetailTableView()->isRefreshing(); }));
    EXPECT_EQ(page->pcModel()->gameName, "天涯明月");
    // Read back through a new request object, so the check covers the stored detail and not just
    // the model the open page still holds.
    auto stored = std::make_shared<PCGameDetailRequest>()->getPCGameDetailCache(1001);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->gameName, "天涯明月");
}

TEST_F(PCGamePagesTest, ASentCommentShowsAtOnceAndGoesAgainWhenTheServiceRefusesIt)
{
    answerTopic("test.noComments", topicBody(0, 0));
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 0));
    // loaded() looks at the rows and not at the topic id, so the id is awaited separately before a
    // comment is sent.
    ASSERT_TRUE(waitFor([&] { return !page->topicId().empty(); }));

    // The service takes the first and refuses the second.
    const std::pair<const char*, bool> cases[] = { { "taken", true }, { "refused", false } };
    // The refusing route is added on the second pass only, so the first comment still meets the
    // portal's normal answer.
    for (const auto& [text, taken] : cases) {
        if (!taken)
            addRoute(R"({"name": "test.refused", "method": "POST", "path": "/comment/api/2/comment/submit", "body": {"error_code": 20019, "error": "too fast"}})");
        ASSERT_TRUE(driver.tap(page->inputButton()));
        layOut();
        ASSERT_TRUE(page->sendCommentView());
        ASSERT_TRUE(driver.typeText(text));
        // Counted just before the tap, because the second pass must not be satisfied by the first
        // pass's post.
        size_t before = requestsTo("/comment/api/2/comment/submit").size();
        ASSERT_TRUE(driver.tap(page->sendCommentView()->variableHeightTextView()->sendButton()));
        ASSERT_TRUE(waitFor([&] { return requestsTo("/comment/api/2/comment/submit").size() > before; }));
        // Sending alone is not enough: the service's answer has to be handled before the rows are
        // counted, or a refused comment could still be among them.
        settle();
        layOut();
        auto keys = keysOf(*page);
        // One comment row is right after both passes. The first pass adds a row that stays; the
        // second adds one that must be gone again once the refusal is in, so the count returns
        // from two to one.
        EXPECT_EQ(std::count(keys.begin(), keys.end(), 12L), 1) << text;
    }
    // The single row left has to be the accepted comment, since a count of one would also fit the
    // wrong survivor. Rows whose record is not a comment fail the cast and are passed over.
    for (const auto& row : page->dataSource()) {
        if (auto comment = std::dynamic_pointer_cast<Comment>(row->record)) {
            EXPECT_EQ(comment->content, "taken");
            EXPECT_EQ(comment->nickname, "orvik手机用户");
        }
    }
}

TEST_F(PCGamePagesTest, GiftsAndPicturesOpenTheirScreens)
{
    answerDetail("test.fourPictures", detailBody(0, 0, "短", 4, 4));
    // With a single gift the button leads straight to that gift's page; further down the same
    // button leads to a list because there are two.
    addRoute(R"({"name": "test.oneGift", "path": "/mgame/api/v1/gift/gamegiftlist", "body": {"errno": 0, "data": {"list": [{"giftId": 71, "giftName": "新手礼包"}], "pageInfo": {"page": 1, "pageCount": 1, "total": 1}}}})");
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 0));
    auto& table = *page->gameDetailTableView();
    auto giftButton = [](ThreeBtnCell& bar) { return bar.giftButton(); };
    // The gift answer comes separately from the detail that loaded() waits for, so the button may
    // not be enabled yet when the rows are complete.
    ASSERT_TRUE(waitFor([&] {
        auto bar = shownCell<ThreeBtnCell>();
        return bar && bar->giftButton()->isEnabled();
    }));
    ASSERT_TRUE(tapInCell<ThreeBtnCell>(giftButton));
    layOut();
    EXPECT_TRUE(dynamic_cast<GiftDetailViewController*>(topScreen()));
    navigation().popViewControllerAnimated(false);
    layOut();

    // The strip is looked up after the return from the gift page, when the table has been laid out
    // again.
    auto strip = shownCell<MorePicCell>();
    ASSERT_TRUE(strip);
    // All four delivered: no more button, three shown.
    EXPECT_TRUE(strip->morePicBtn()->isHidden());
    EXPECT_FALSE(strip->picControls()[2]->isHidden());
    ASSERT_TRUE(tapInCell<MorePicCell>([](MorePicCell& cell) { return cell.picControls()[2]; }));
    layOut();
    auto* viewer = dynamic_cast<PhotoViewController*>(topScreen());
    ASSERT_TRUE(viewer);
    // The viewer receives all four pictures, including the fourth, which the strip has no tile
    // for. Its index counts from zero, so the third tile opens it at 2.
    EXPECT_EQ(viewer->getImageCount(), 4);
    EXPECT_EQ(viewer->currentIndex(), 2);
    navigation().popViewControllerAnimated(false);
    layOut();
    (void)table;

    // Two gifts open the game's gift list.
    addRoute(R"({"name": "test.twoGifts", "path": "/mgame/api/v1/gift/gamegiftlist", "body": {"errno": 0, "data": {"list": [{"giftId": 71}, {"giftId": 72}], "pageInfo": {"page": 1, "pageCount": 1, "total": 2}}}})");
    // Refreshing makes the page ask for the gifts again, which is how the second gift route takes
    // effect on a page that is already open.
    pullDownToRefresh(table);
    // Two gift requests are the least to expect: one from the opening and one from the refresh.
    // The settling afterwards gives the second answer time to reach the button, which was already
    // enabled by the first.
    ASSERT_TRUE(waitFor([&] { layOut(); return !table.isRefreshing() && requestsTo("/mgame/api/v1/gift/gamegiftlist").size() >= 2; }));
    settle();
    layOut();
    ASSERT_TRUE(tapInCell<ThreeBtnCell>(giftButton));
    layOut();
    EXPECT_TRUE(dynamic_cast<PopGameGiftListViewController*>(topScreen()));
}

// A game without gifts has a gift button that looks as dimmed as it is:
// not in the live colour of the subscribe button beside it.
TEST_F(PCGamePagesTest, WithoutGiftsTheGiftButtonLooksDimmed)
{
    answerDetail("test.detail", detailBody(0, 0, "短", 2, 2));
    addRoute(R"({"name": "test.noGifts", "path": "/mgame/api/v1/gift/gamegiftlist", "body": {"errno": 0, "data": {"list": [], "pageInfo": {"page": 1, "pageCount": 0, "total": 0}}}})");
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 0));
    // A disabled button would not show by itself that the empty gift list had arrived, so the
    // request is awaited and its answer left to settle first.
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/mgame/api/v1/gift/gamegiftlist").empty(); }));
    settle();
    layOut();
    auto bar = shownCell<ThreeBtnCell>();
    ASSERT_TRUE(bar);
    ASSERT_FALSE(bar->giftButton()->isEnabled());
    // Both colours are read from this one rendering, so nothing can change on screen between the
    // two samples.
    const CGImage& screen = driver.render();
    // A point of each button's face, clear of its title.
    auto faceOf = [&](const UIButton& button) {
        // Converting to a null view gives window coordinates. The rendering has two pixels to a
        // point, so a button starting at x = 20 is sampled at pixel (20 + 6) * 2 = 52, halfway
        // down its height.
        CGRect frame = button.convertRect_toView(button.bounds(), nullptr);
        return screen.pixelAt(static_cast<int>((frame.origin.x + 6) * 2), static_cast<int>(CGRectGetMidY(frame) * 2));
    };
    CGPixel live = faceOf(*bar->bookButton());
    CGPixel gift = faceOf(*bar->giftButton());
    // The buttons count as different as soon as one colour channel differs. On failure the shared
    // colour is printed.
    EXPECT_FALSE(live.red == gift.red && live.green == gift.green && live.blue == gift.blue)
        << "both " << int(gift.red) << "," << int(gift.green) << "," << int(gift.blue);
}

TEST_F(PCGamePagesTest, MorePicturesThanDeliveredOpenThePictureList)
{
    // Two pictures are delivered out of a claimed five, which leaves the third tile without a
    // picture and gives the strip a reason to offer the rest.
    answerDetail("test.morePictures", detailBody(0, 0, "短", 2, 5));
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 0));
    auto strip = shownCell<MorePicCell>();
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->picControls()[2]->isHidden());
    ASSERT_FALSE(strip->morePicBtn()->isHidden());
    ASSERT_TRUE(tapInCell<MorePicCell>([](MorePicCell& cell) { return cell.morePicBtn(); }));
    layOut();
    auto* pictures = dynamic_cast<PopGamePictureListViewController*>(topScreen());
    ASSERT_TRUE(pictures);
    // The list loads its own pictures, so it must be given the game code of the page it was opened
    // from.
    EXPECT_EQ(pictures->gameCode(), 1001);
}

TEST_F(PCGamePagesTest, ThePictureListPairsPicturesAroundItsAdAndAddsNoPictureTwice)
{
    addRoute(R"({"name": "test.pictureAd", "path": "/ad/", "body": {"root": [{"chan": {"name": "游戏|端游图片|picture_banner_AD_0021", "tfid": 1401,
        "sc": "http://ad.orvik.example/sc?p=3&c=203,303,40003", "cc": "http://ad.orvik.example/cc?p=3&c=203",
        "custom": {"ad_type": "pic", "ad_url": "http://img.orvik.example/ad/pic.jpg", "ad_title": "图片广告"}}}]}})");
    auto screen = std::make_shared<PopGamePictureListViewController>(1001);
    push(screen);
    layOut();
    // Pictures and ad come from separate requests. Both must be in before rows are counted,
    // because the ad takes a row and moves the later pairs down.
    ASSERT_TRUE(waitFor([&] { return screen->picList().size() == 5 && screen->hyAdvertisement(); }));
    layOut();
    auto& table = *screen->pictureListTableView();
    // Five pictures make three pairs, the last one half empty, and the ad adds a row: 3 + 1 = 4.
    // The ad sits at index 1, so the pairs are at 0, 2 and 3.
    EXPECT_EQ(screen->tableView_numberOfRowsInSection(table, 0), 4);
    auto adRow = screen->tableView_cellForRowAtIndexPath(table, NSIndexPath(0, 1));
    EXPECT_FALSE(std::dynamic_pointer_cast<GridViewRow>(adRow));
    // The last row holds a single picture but is still built as a grid row.
    EXPECT_TRUE(std::dynamic_pointer_cast<GridViewRow>(screen->tableView_cellForRowAtIndexPath(table, NSIndexPath(0, 3))));

    // The third picture (row 2 is the second pair) opens the viewer at 2.
    auto cell = std::dynamic_pointer_cast<PopGamePictureCell>(driver.findWhere([](UIView& view) {
        // The cell is found by its picture's title, and a cell that has no picture yet is skipped
        // before the title is read.
        auto* picture = dynamic_cast<PopGamePictureCell*>(&view);
        return picture && picture->pictureInfo() && picture->pictureInfo()->title == "天涯明月截图3";
    }));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver.tap(cell));
    layOut();
    auto* viewer = dynamic_cast<PhotoViewController*>(topScreen());
    ASSERT_TRUE(viewer);
    // The ad is not among the viewer's images, so the count is 5 and the third picture keeps index
    // 2 although its row moved down by one.
    EXPECT_EQ(viewer->getImageCount(), 5);
    EXPECT_EQ(viewer->currentIndex(), 2);
    navigation().popViewControllerAnimated(false);
    layOut();

    // The route answers only when the request carries this `orderts`, so the test also fails if
    // the list asks for its next page with another value.
    addRoute(R"({"name": "test.nextPictures", "path": "/content/cms/v3/rest/cont/popgame/1001/pic", "query": {"orderts": "1432999960"},
        "body": {"result": {"content": [{"orderts": 1, "title": "重复", "picUrl": "{{portal}}/pictures/photo.jpg?n=5"},
        {"orderts": 0, "title": "新图", "picUrl": "{{portal}}/pictures/photo.jpg?n=6"}], "more": 0}}})");
    // Calls the table's load-more callback directly, without dragging the table to its end.
    screen->pullTableViewDidTriggerLoadMore(table);
    // Two more pictures arrive but one is already in the list, so the size goes from 5 to 6 and
    // not to 7.
    ASSERT_TRUE(waitFor([&] { return screen->picList().size() == 6; }));
    EXPECT_EQ(screen->picList().back()->title, "新图");
}

TEST_F(PCGamePagesTest, TheSummaryComesFromItsArchiveForHalfAnHourAndIgnoresOtherGames)
{
    // Besides building the page directly, the route registry must also be able to make it from a
    // game code alone.
    EXPECT_TRUE(RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::PopGameDetailViewController, .contentId = 1001 }));
    auto first = PopGameDetailViewController::make(1001, "天涯明月");
    push(first);
    ASSERT_TRUE(waitFor([&] { return first->popGameDetail() && !first->loadingView(); }));
    EXPECT_EQ(first->gameTypeLabel()->text(), "类型: 角色扮演");
    EXPECT_TRUE(first->newsButton()->isEnabled());
    EXPECT_FALSE(first->videoButton()->isEnabled());
    EXPECT_TRUE(first->pictureButton()->isEnabled());
    // The number of requests so far is the measure for the second opening, which must not add to
    // it.
    size_t asked = requestsTo(std::string(kDetailPath) + "1001").size();
    navigation().popViewControllerAnimated(false);
    layOut();

    // Ten minutes pass on the test clock, well within the half hour for which the archived summary
    // is used.
    clock->advance(600);
    auto again = PopGameDetailViewController::make(1001, "天涯明月");
    push(again);
    // There is no wait here: a summary present right after the push can only have come from the
    // archive.
    ASSERT_TRUE(again->popGameDetail());
    settle();
    // Checked after settling, so a request sent late in the background would be noticed too.
    EXPECT_EQ(requestsTo(std::string(kDetailPath) + "1001").size(), asked);
    ASSERT_TRUE(driver.tap(again->pictureButton()));
    layOut();
    EXPECT_TRUE(dynamic_cast<PopGamePictureListViewController*>(topScreen()));
    // Two screens were opened on top of each other, the summary page and then its picture list, so
    // two pops are needed.
    navigation().popViewControllerAnimated(false);
    navigation().popViewControllerAnimated(false);
    layOut();

    // An answer for another game is not this page's; a summary-less one
    // offers a retry.
    addRoute(R"({"name": "test.otherGame", "path": "/content/cms/v3/rest/cont/popgame/2002", "body": {"result": {"gameCode": 3003, "gameName": "别的"}}})");
    auto other = PopGameDetailViewController::make(2002, "某游戏");
    push(other);
    ASSERT_TRUE(waitFor([&] { return !requestsTo(std::string(kDetailPath) + "2002").empty(); }));
    // The answer must have been handled before its absence is checked; otherwise the page would
    // look empty merely because nothing had arrived yet.
    settle();
    EXPECT_FALSE(other->popGameDetail());
    EXPECT_TRUE(other->loadingView());
    navigation().popViewControllerAnimated(false);
    layOut();
    addRoute(R"({"name": "test.nullSummary", "path": "/content/cms/v3/rest/cont/popgame/2004", "body": {"result": null}})");
    auto empty = PopGameDetailViewController::make(2004, "空");
    push(empty);
    ASSERT_TRUE(waitFor([&] { return !requestsTo(std::string(kDetailPath) + "2004").empty(); }));
    settle();
    ASSERT_TRUE(empty->loadingView());
    // The retry page asks again.
    ASSERT_TRUE(driver.tap(empty->loadingView()));
    // Exactly two requests are expected, one from the opening and one from the tap.
    ASSERT_TRUE(waitFor([&] { return requestsTo(std::string(kDetailPath) + "2004").size() == 2; }));
}

namespace {

// A detail answer of game 1001 with three live rooms and two videos of
// the given addresses.
std::string stripsBody(const std::string& firstVideoUri, const std::string& secondVideoUri, int videoCount)
{
    // The live list is fixed at three rooms with a total of three, while for videos two are
    // delivered and only the claimed total varies. The two addresses are parameters because the
    // page derives a video's source type from them.
    return R"({"result": {"gameInfo": {"gameCode": 1001, "gameName": "天涯明月", "gameIntro": "短"},
        "newsList": {"content": [], "rowCount": 0}, "picList": {"content": [], "rowCount": 0},
        "liveList": {"content": [{"liveId": 501, "liveTitle": "一号房", "liveImg": "http://img.orvik.example/l1.jpg"},
            {"liveId": 502, "liveTitle": "二号房", "liveImg": "http://img.orvik.example/l2.jpg"},
            {"liveId": 503, "liveTitle": "三号房"}], "rowCount": 3},
        "videoList": {"content": [{"id": 601, "title": "攻略一", "uri": ")" + firstVideoUri + R"("},
            {"id": 602, "title": "攻略二", "uri": ")" + secondVideoUri + R"("}], "rowCount": )" + std::to_string(videoCount) + "}}}";
}

// Stands in for the screens the strips open, keeping what was asked.
class RecordedScreen : public BaseUIViewController {
public:
    // The request is taken by value and moved in, so the screen owns its copy and a test can read
    // it long after the tap.
    explicit RecordedScreen(RouteScreenRequest request)
        : request(std::move(request))
    {
    }
    RouteScreenRequest request;
};

} // namespace

TEST_F(PCGamePagesTest, TheLiveAndVideoStripsOpenTheirRoomsVideosAndLists)
{
    answerDetail("test.strips", stripsBody("/cont/strategy/video/601", "/cont/popgame/video/602", 2));
    // The factories are replaced before anything is tapped, so a tap yields a recording screen and
    // no player or live room starts.
    for (auto screen : { RouteScreen::LivePlayingViewController, RouteScreen::VideoPlayerViewController, RouteScreen::StrategyLiveViewController })
        RouteScreenRegistry::shared().registerFactory(screen, [](const RouteScreenRequest& request) { return std::make_shared<RecordedScreen>(request); });
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 0));
    auto keys = keysOf(*page);
    // Kind 4 is the live strip and kind 5 the video strip. The details with empty live and video
    // lists in the first page test have neither row.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 4L), 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 5L), 1);

    // With the video row in the middle of the table the live strip is still on screen too, so one
    // scroll is enough to find both cells.
    showRow(*page, 5);
    auto live = shownCell<MoreLiveCell>();
    auto videos = shownCell<MoreVideoCell>();
    ASSERT_TRUE(live && videos);
    EXPECT_EQ(live->tiles()[1]->titleLable()->text(), "二号房");
    // Three rooms: the strip offers the rest; two videos of two: no more.
    EXPECT_FALSE(live->moreBtn()->isHidden());
    EXPECT_TRUE(videos->moreBtn()->isHidden());
    EXPECT_TRUE(videos->nextBtn()->isHidden());

    // Controls are picked through the strips' common base class, so one table of cases serves both
    // the live and the video strip.
    struct Case {
        std::function<std::shared_ptr<UIView>(PCTileStripCell&)> control;
        bool videoStrip;
        RouteScreen screen;
        int64_t contentId;
        long sourceType;
    };
    // A tile passes the id of its own room or video, while the live strip's more button passes the
    // game code 1001. The video source type follows the address: `/cont/strategy/video/601` gives
    // 11 and `/cont/popgame/video/602` gives 10.
    const Case cases[] = {
        { [](PCTileStripCell& strip) { return strip.tiles()[1]; }, false, RouteScreen::LivePlayingViewController, 502, 1 },
        { [](PCTileStripCell& strip) { return strip.moreBtn(); }, false, RouteScreen::StrategyLiveViewController, 1001, 0 },
        { [](PCTileStripCell& strip) { return strip.tiles()[0]; }, true, RouteScreen::VideoPlayerViewController, 601, 11 },
        { [](PCTileStripCell& strip) { return strip.tiles()[1]; }, true, RouteScreen::VideoPlayerViewController, 602, 10 },
    };
    for (const Case& each : cases) {
        showRow(*page, each.videoStrip ? 5 : 4);
        // Being generic, this lambda fits tapInCell for either cell class and hands the cell on as
        // its base.
        auto control = [&](auto& strip) { return each.control(strip); };
        bool tapped = each.videoStrip ? tapInCell<MoreVideoCell>(control) : tapInCell<MoreLiveCell>(control);
        ASSERT_TRUE(tapped) << each.contentId;
        layOut();
        auto* opened = dynamic_cast<RecordedScreen*>(topScreen());
        ASSERT_TRUE(opened) << each.contentId;
        EXPECT_EQ(opened->request.screen, each.screen);
        EXPECT_EQ(opened->request.contentId, each.contentId);
        EXPECT_EQ(opened->request.sourceType, each.sourceType) << each.contentId;
        // Back to the detail page, whose strips the next case taps.
        navigation().popViewControllerAnimated(false);
        layOut();
    }
}

// The game's own page offers no games around its videos and rooms: a video
// or a room opened from its strips asks for no game offers, though the
// video and the room name their game.
TEST_F(PCGamePagesTest, ItsVideosAndRoomsOpenWithoutTheGameOffers)
{
    const std::string offersPath = "/mgame/api/v1/gift/GiftListByGameCode";
    // The switches are set before the page is opened. With ads off, loaded() does not wait for a
    // library ad.
    Config::setEnablePageAdDownload(true);
    Config::setIsAutoPlayVideo(false);
    Config::setEnableAD(false);
    answerDetail("test.gameStrips", R"({"result": {"gameInfo": {"gameCode": 1001, "gameName": "天涯明月", "gameIntro": "短"},
        "newsList": {"content": [], "rowCount": 0}, "picList": {"content": [], "rowCount": 0},
        "liveList": {"content": [{"liveId": 501, "liveRoomId": "room501", "liveTitle": "一号房", "gameType": 2, "gameCode": 1001},
            {"liveId": 502, "liveRoomId": "room502", "liveTitle": "二号房", "gameType": 2, "gameCode": 1001}], "rowCount": 2},
        "videoList": {"content": [{"id": 601, "title": "攻略一", "uri": "/cont/popgame/video/"},
            {"id": 602, "title": "攻略二", "uri": "/cont/popgame/video/"}], "rowCount": 2}}})");
    // The list gives both videos the bare address `/cont/popgame/video/`, and the id completes it,
    // so video 601 is asked for at the path of this route.
    addRoute(R"({"name": "test.video601", "path": "/content/cms/v3/rest/cont/popgame/video/601", "body": {"result": {"id": 601, "title": "攻略一",
        "uri": "/cont/popgame/video/", "gameType": 2, "gameCode": "1001", "m3u8Info": [{"url": "{{portal}}/media/video/clip-2.m3u8", "quality": "2"}]}}})");
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 0));
    settle();
    // Offers may have been asked for before this point, so the test compares with this count and
    // does not expect zero.
    size_t offersAsked = requestsTo(offersPath).size();

    showRow(*page, 5);
    ASSERT_TRUE(tapInCell<MoreVideoCell>([](MoreVideoCell& strip) { return strip.tiles()[0]; }));
    layOut();
    // A shared pointer is taken, which keeps the video screen alive throughout the long wait
    // below.
    auto video = std::dynamic_pointer_cast<VideoPlayerViewController>(navigation().topViewController()->sharedController());
    ASSERT_TRUE(video);
    // The detail page has already asked for its own topic, so the video page's request is
    // recognised by a rise over this count.
    size_t topicsAsked = requestsTo("/comment/api/2/topic/load").size();
    // The detail brings the video, and the pane under it scrolls its
    // refresh header in and asks for what it shows.
    ASSERT_TRUE(driver.waitUntil([&] { return video->video() && requestsTo("/comment/api/2/topic/load").size() > topicsAsked; }, 20));
    // The video does name a game. This matters because without a game code the absence of an
    // offers request would prove nothing.
    EXPECT_EQ(video->video()->gameCode, "1001");
    settle();
    EXPECT_EQ(requestsTo(offersPath).size(), offersAsked);
    navigation().popViewControllerAnimated(false);
    layOut();

    showRow(*page, 4);
    ASSERT_TRUE(tapInCell<MoreLiveCell>([](MoreLiveCell& strip) { return strip.tiles()[0]; }));
    layOut();
    ASSERT_TRUE(dynamic_cast<LivePlayingViewController*>(topScreen()));
    // Once the room has asked for its data and things have settled, a request for offers would
    // have gone out as well, so an unchanged count is meaningful.
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/live/live/l_jsonData.action").empty(); }));
    settle();
    EXPECT_EQ(requestsTo(offersPath).size(), offersAsked);
}

TEST_F(PCGamePagesTest, ThePortalsVideosPlayAsItsOwn)
{
    // Addresses under `/ops/video/` belong to neither family used in the strips test and must give
    // source type 0. The total of three against two delivered videos makes the more button show.
    answerDetail("test.opsVideo", stripsBody("/ops/video/601", "/ops/video/602", 3));
    RouteScreenRegistry::shared().registerFactory(RouteScreen::VideoPlayerViewController,
        [](const RouteScreenRequest& request) { return std::make_shared<RecordedScreen>(request); });
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 0));
    showRow(*page, 5);
    auto videos = shownCell<MoreVideoCell>();
    ASSERT_TRUE(videos);
    EXPECT_FALSE(videos->moreBtn()->isHidden());
    ASSERT_TRUE(tapInCell<MoreVideoCell>([](MoreVideoCell& strip) { return strip.tiles()[0]; }));
    layOut();
    auto* opened = dynamic_cast<RecordedScreen*>(topScreen());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->request.sourceType, 0);
}

TEST_F(PCGamePagesTest, TheLibraryAdShowsUnlessAdsAreOff)
{
    // The ad-free pass comes second, when the page has already been shown with an ad, so it also
    // checks that no ad is left over from the earlier opening.
    for (bool adsOn : { true, false }) {
        Config::setEnableAD(adsOn);
        auto* page = openDetail();
        ASSERT_TRUE(page);
        ASSERT_TRUE(loaded(*page, 0));
        // The ad answer comes after the detail; with ads off a second later.
        driver.advance(HYRequester::closedGateDelay + 0.5);
        settle();
        layOut();
        auto keys = keysOf(*page);
        // Kind 6 is the ad's row. Row, model and cell are checked separately, since an empty row
        // without an ad, or an ad without a row, would both be wrong.
        EXPECT_EQ(std::count(keys.begin(), keys.end(), 6L), adsOn ? 1 : 0) << adsOn;
        EXPECT_EQ(page->hyad() != nullptr, adsOn);
        auto ad = shownCell<AdevertCell>();
        EXPECT_EQ(ad != nullptr, adsOn);
        navigation().popViewControllerAnimated(false);
        layOut();
    }
}

TEST_F(PCGamePagesTest, ALongIntroductionUnfoldsWithItsButton)
{
    // Twelve repeats make the text far taller than the folded row, which is what brings up the
    // fold button.
    std::string intro;
    for (int line = 0; line < 12; ++line)
        intro += "这是一段很长的游戏介绍文字，讲述天涯明月的故事。";
    answerDetail("test.longIntro", detailBody(0, 0, intro));
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 0));
    EXPECT_TRUE(page->isNeedIntro());
    auto& table = *page->gameDetailTableView();
    NSIndexPath introRow(0, 1);
    // Guards the fixed row index above: the height checks mean nothing unless row 1 is the
    // introduction.
    ASSERT_EQ(page->dataSource()[1]->key, 1);
    EXPECT_DOUBLE_EQ(page->tableView_heightForRowAtIndexPath(table, introRow), 105);

    auto cell = shownCell<GameInforCell>();
    ASSERT_TRUE(cell);
    ASSERT_FALSE(cell->button()->isHidden());
    auto foldButton = [](GameInforCell& intro) { return intro.button(); };
    ASSERT_TRUE(tapInCell<GameInforCell>(foldButton));
    layOut();
    EXPECT_GT(page->tableView_heightForRowAtIndexPath(table, introRow), 105);
    // The cell is looked up again because unfolding changes the row's height, and the cell held
    // from before may no longer be the one shown.
    cell = shownCell<GameInforCell>();
    ASSERT_TRUE(cell && cell->isExpend());
    // A taller row alone could be empty space, so the text itself must have outgrown its folded
    // height.
    EXPECT_GT(cell->gameIntroText()->frame().size.height, GameInforCell::kFoldedHeight);

    // The same button folds the text again, and the row returns to exactly 105.
    ASSERT_TRUE(tapInCell<GameInforCell>(foldButton));
    layOut();
    EXPECT_DOUBLE_EQ(page->tableView_heightForRowAtIndexPath(table, introRow), 105);
}

TEST_F(PCGamePagesTest, TheMoreMenuLeadsHome)
{
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 0));
    // Going home must have something to leave, so the stack has to hold more than the root screen
    // at the start.
    ASSERT_GT(navigation().viewControllers().size(), 1u);
    auto item = page->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(item && item->customView());
    ASSERT_TRUE(driver.tap(item->customView()));
    layOut();
    ASSERT_TRUE(PopMenu::isShown());
    // The menu entry is found by its exact title, including the spaces around it; a change in that
    // padding would make the search fail.
    auto home = driver.findWhere([](UIView& view) {
        auto* button = dynamic_cast<UIButton*>(&view);
        return button && button->titleForState(UIControlStateNormal) == std::optional<std::string>("  首页 ");
    });
    ASSERT_TRUE(home);
    ASSERT_TRUE(driver.tap(home));
    layOut();
    // Only the root screen is left: the entry empties the stack and does not just go back one
    // step.
    EXPECT_EQ(navigation().viewControllers().size(), 1u);
}

TEST_F(PCGamePagesTest, CommentsOnTheirWayToTheServiceAllStayThroughATopicAnswer)
{
    answerTopic("test.noComments", topicBody(0, 0));
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 0));
    // The comments can be sent to their topic only once its id is known, and an empty topic answer
    // still brings one.
    ASSERT_TRUE(waitFor([&] { return !page->topicId().empty(); }));
    // The service holds the posts: both stay on their way.
    addRoute(R"({"name": "test.slowSubmit", "method": "POST", "path": "/comment/api/2/comment/submit", "body": {"comment_id": 1},
        "fault": {"kind": "hold"}})");
    std::vector<std::string> sent;
    for (const char* text : { "第一条", "第二条" }) {
        ASSERT_TRUE(driver.tap(page->inputButton()));
        layOut();
        ASSERT_TRUE(driver.typeText(text));
        // The loop waits for the post to leave and not for its answer, because the held route
        // gives none. That is how two comments can be pending together.
        size_t before = requestsTo("/comment/api/2/comment/submit").size();
        ASSERT_TRUE(driver.tap(page->sendCommentView()->variableHeightTextView()->sendButton()));
        ASSERT_TRUE(waitFor([&] { return requestsTo("/comment/api/2/comment/submit").size() > before; }));
        layOut();
    }
    // Collects the comment texts in row order, so comparing two results checks their order as well
    // as their presence.
    auto shownComments = [&] {
        std::vector<std::string> texts;
        for (const auto& row : page->dataSource()) {
            if (auto comment = std::dynamic_pointer_cast<Comment>(row->record))
                texts.push_back(comment->content);
        }
        return texts;
    };
    auto pending = shownComments();
    ASSERT_EQ(pending.size(), 2u);
    // The newest first (the input kept the first text for the second).
    EXPECT_EQ(pending[1], "第一条");
    EXPECT_NE(pending[0].find("第二条"), std::string::npos);

    // A new topic answer while both are on their way keeps them in front.
    size_t topics = requestsTo("/comment/api/2/topic/load").size();
    // The refresh fetches the topic again, and the answer is still the empty one set at the start.
    pullDownToRefresh(*page->gameDetailTableView());
    ASSERT_TRUE(waitFor([&] { return requestsTo("/comment/api/2/topic/load").size() > topics && !page->gameDetailTableView()->isRefreshing(); }));
    layOut();
    // The new answer contains no comments, so both rows can only come from what the page remembers
    // as unsent. Rebuilding the rows from the answer alone would lose them.
    EXPECT_EQ(shownComments(), pending);
}

TEST_F(PCGamePagesTest, NewsRowsShowTheirCommentCountsFromTheServiceThenFromItsArchive)
{
    answerTopic("test.oneComment", topicBody(1, 1));
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 1));
    ASSERT_TRUE(waitFor([&] { return !page->newsSids().empty(); }));
    // Asked by the detail's sources; only the sources the service holds count.
    auto asked = requestsTo("/comment/api/2/topic/count");
    // The latest request is examined, as the page may have asked for counts more than once.
    ASSERT_FALSE(asked.empty());
    // A source is made of the news id, its class and its channel: id 9101 in class 3 and channel
    // 10 becomes `9101_3_10`. Six news items are asked for although five get a row.
    EXPECT_EQ(asked.back().queryValue("topic_source_id"), "9101_3_10,9102_3_10,9103_3_10,9104_3_10,9105_3_10,9106_3_10");
    EXPECT_EQ(asked.back().queryValue("requestKey"), "RaviVuzNewsCommentKey_1001");
    // 9103 and 9106 were asked for but are absent here, which is different from 9105, whose count
    // is present and zero.
    const std::map<std::string, long> counts { { "9101_3_10", 12 }, { "9102_3_10", 5 }, { "9104_3_10", 31 }, { "9105_3_10", 0 } };
    EXPECT_EQ(page->newsSids(), counts);

    // Cells are built through the table's own callback, so rows below the visible part are read
    // too. A news row can be one of two cell classes, with or without a picture, and both have the
    // same label and icon to check.
    auto timeTexts = [](PCGameDetailsViewController& screen) {
        std::vector<std::string> texts;
        auto& table = *screen.gameDetailTableView();
        for (size_t index = 0; index < screen.dataSource().size(); ++index) {
            if (screen.dataSource()[index]->key != 8)
                continue;
            auto cell = screen.tableView_cellForRowAtIndexPath(table, NSIndexPath(0, static_cast<long>(index)));
            auto shownText = [&texts](const UILabel& label, const UIView& icon) {
                // The comment mark shows only with a count.
                EXPECT_EQ(icon.isHidden(), label.text().empty());
                texts.push_back(label.text());
            };
            if (auto* pictured = dynamic_cast<NewsOnePicCell*>(cell.get()))
                shownText(*pictured->timeLabel(), *pictured->timeIconView());
            else if (auto* text = dynamic_cast<NewsTextCell*>(cell.get()))
                shownText(*text->timeLabel(), *text->timeIconView());
        }
        return texts;
    };
    // An unknown count (9103) and a count of zero (9105) both leave the label empty. The sixth
    // news item has no row and so no entry.
    const std::vector<std::string> shown { "12", "5", "", "31", "" };
    EXPECT_EQ(timeTexts(*page), shown);
    // The topic answer is archived per game.
    ASSERT_TRUE(waitFor([&] { return !page->topicId().empty(); }));
    // The key ends in the game code, which keeps the topics of different games apart. The stored
    // text is the JSON answer and still has its topic id.
    auto topic = ProtocolComment().getProtocolCacheDataWithKey("pcDetailComment_1001");
    ASSERT_TRUE(topic);
    EXPECT_EQ(JSON::parseOrNull(topic->stringValue())["topic_id"].longValue(), 7101);
    navigation().popViewControllerAnimated(false);
    layOut();

    // Opened again while the counts fail, the archived counts show.
    addRoute(R"({"name": "test.countsDown", "path": "/comment/api/2/topic/count", "status": 500, "body": {}})");
    // The page is pushed directly, without openDetail(), so the counts can be read before time
    // passes and before the failing answer arrives. What shows at that moment comes from the
    // archive.
    auto again = PCGameDetailsViewController::make(1001);
    push(again);
    EXPECT_EQ(again->newsSids(), counts);
    EXPECT_EQ(timeTexts(*again), shown);
}

TEST_F(PCGamePagesTest, TheFifthNewsAndTheFifthCommentDrawNoLineBelow)
{
    answerDetail("test.sixNews", detailBody(6, 6));
    answerTopic("test.sevenComments", topicBody(7, 7));
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 5));
    auto& table = *page->gameDetailTableView();
    std::vector<bool> newsLines;
    std::vector<bool> commentLines;
    for (size_t index = 0; index < page->dataSource().size(); ++index) {
        long key = page->dataSource()[index]->key;
        // Asking the table callback for the cell works for rows that are scrolled out of sight,
        // which a search of the view tree would miss.
        auto cell = page->tableView_cellForRowAtIndexPath(table, NSIndexPath(0, static_cast<long>(index)));
        if (key == 8) {
            // The items made by detailBody() have no picture, so text cells are expected; a change
            // there would stop the test here.
            auto* text = dynamic_cast<NewsTextCell*>(cell.get());
            ASSERT_TRUE(text);
            newsLines.push_back(!text->spLine()->isHidden());
        }
        if (key == 12) {
            auto* comment = dynamic_cast<CommentViewCell*>(cell.get());
            ASSERT_TRUE(comment);
            commentLines.push_back(!comment->lineView()->isHidden());
        }
    }
    // Six news items and seven comments were delivered but five rows of each are shown. The fifth
    // is the last of its group and therefore has no line, although more items exist.
    const std::vector<bool> lines { true, true, true, true, false };
    EXPECT_EQ(newsLines, lines);
    EXPECT_EQ(commentLines, lines);
}

TEST_F(PCGamePagesTest, TheHeaderShowsEveryFactOfTheGame)
{
    answerDetail("test.facts", R"({"result": {"gameInfo": {"gameCode": 1001, "gameName": "天涯明月", "showPicUrl": " {{portal}}/art/scene/320x200/tianya.jpg ",
        "gameTypeName": "角色扮演", "gameFrameName": "3D", "gameThemeName": "武侠", "devCompanyName": "星河工作室", "rank": 3, "heats": 9800,
        "currTestName": "公测", "currTestTime": "2015-06-01"}}})");
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 0));
    auto header = shownCell<PCDetailsCell>();
    ASSERT_TRUE(header);
    // The blanks around the address are trimmed and a size directive is appended, so `tianya.jpg`
    // is asked for as `tianya.jpg!a-6-280x210.jpg`.
    EXPECT_EQ(PCDetailsCell::bigImageURL(*page->pcModel()), portal().baseURL() + "/art/scene/320x200/tianya.jpg!a-6-280x210.jpg");
    // Each label is paired with the field it must show. The values differ from one another, so two
    // labels swapped by mistake would be noticed.
    const std::vector<std::pair<std::shared_ptr<UILabel>, std::string>> facts {
        { header->typelabel(), "角色扮演" }, { header->framesLable(), "3D" }, { header->themeLabel(), "武侠" }, { header->deveLabel(), "星河工作室" },
        { header->rankLabel(), "3" }, { header->heatLabel(), "9800" }, { header->currTestLabel(), "公测" }, { header->dataLabel(), "2015-06-01" },
    };
    for (const auto& [label, text] : facts)
        EXPECT_EQ(label->text(), text);
    // The stand-in draws the picture despite the size directive.
    EXPECT_TRUE(waitFor([&] { return header->bigImageView()->image() != nullptr; }));

    // Without a test date the date waits.
    auto undated = std::dynamic_pointer_cast<PCDetailModel>(ModelBase::createWithDictionary<PCDetailModel>(JSON::parseOrNull(R"({"gameCode": 1001})")));
    // The same cell is filled a second time with a model that has little more than a code. Old
    // texts must be replaced, so the rank falls from 3 back to 0 and the date gives way to its
    // waiting text.
    header->cellWithData(*undated);
    EXPECT_EQ(header->dataLabel()->text(), "敬请期待");
    EXPECT_EQ(header->rankLabel()->text(), "0");
}

TEST_F(PCGamePagesTest, TheInputRowOpensTheCommentInputWithoutReporting)
{
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 0));
    // The page has no row of kind 14 in its own table, which is why the test builds one and asks
    // the page for its cell.
    auto keys = keysOf(*page);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 14L), 0);
    auto record = std::make_shared<PCGameDeatilsModel>(nullptr, Value(), 14, 0);
    auto cell = std::dynamic_pointer_cast<InputCell>(page->cellForRow(*page->gameDetailTableView(), record));
    ASSERT_TRUE(cell);
    // The row was given height 0 and so takes the height of its kind, which has to agree with the
    // constant of the cell drawn in it.
    EXPECT_EQ(record->height, InputCell::kHeight);
    // Outside the table nothing places the cell, so it gets a frame and is added to the page's
    // view by hand; without that a tap could not reach it.
    cell->setFrame(CGRectMake(0, 100, page->view()->bounds().size.width, InputCell::kHeight));
    page->view()->addSubview(cell);
    layOut();
    // The comment input is not created until it is first wanted, so its presence afterwards is the
    // work of this tap.
    ASSERT_FALSE(page->sendCommentView());
    ASSERT_TRUE(driver.tap(cell->inputButton()));
    layOut();
    ASSERT_TRUE(page->sendCommentView());
    EXPECT_FALSE(page->sendCommentView()->isHidden());
    // Counts the reported events with this exact name, so other events sent by the page do not
    // disturb the result.
    auto commentTaps = [] {
        auto events = reportedEvents();
        return std::count_if(events.begin(), events.end(), [](const Value& event) { return event["event"].stringValue() == "评论框点击-游戏详情页端游"; });
    };
    EXPECT_EQ(commentTaps(), 0);
    // The bar at the bottom reports its taps.
    page->sendCommentView()->setHidden(true);
    ASSERT_TRUE(driver.tap(page->inputButton()));
    // The total is one and not two, which confirms again that the row's tap added nothing.
    EXPECT_EQ(commentTaps(), 1);
}

TEST_F(PCGamePagesTest, ThePictureListFromTheDetailLeadsHome)
{
    answerDetail("test.morePicturesHome", detailBody(0, 0, "短", 2, 5));
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 0));
    ASSERT_TRUE(tapInCell<MorePicCell>([](MorePicCell& cell) { return cell.morePicBtn(); }));
    layOut();
    auto* pictures = dynamic_cast<PopGamePictureListViewController*>(topScreen());
    ASSERT_TRUE(pictures);
    // Having been opened from the detail page, the list is marked to offer the way home, and the
    // button checked next depends on that mark.
    EXPECT_TRUE(pictures->isShowHomepage());
    auto more = pictures->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(more && more->customView());
    // A second tap closes the menu; a third opens it and its item leads home.
    ASSERT_TRUE(driver.tap(more->customView()));
    layOut();
    ASSERT_TRUE(PopMenu::isShown());
    ASSERT_TRUE(driver.tap(more->customView()));
    layOut();
    // Closing may take a moment, and the third tap has to meet a closed menu, otherwise it would
    // not open it again.
    ASSERT_TRUE(waitFor([] { return !PopMenu::isShown(); }));
    ASSERT_TRUE(driver.tap(more->customView()));
    layOut();
    auto home = driver.findWhere([](UIView& view) {
        auto* button = dynamic_cast<UIButton*>(&view);
        return button && button->titleForState(UIControlStateNormal) == std::optional<std::string>("  首页 ");
    });
    ASSERT_TRUE(home);
    ASSERT_TRUE(driver.tap(home));
    layOut();
    EXPECT_EQ(navigation().viewControllers().size(), 1u);

    // The summary page's own picture list has no "more" button.
    auto plain = std::make_shared<PopGamePictureListViewController>(1001);
    push(plain);
    layOut();
    // Built with a game code alone, the list is not marked to offer the way home, so its
    // right-hand side stays empty.
    EXPECT_FALSE(plain->navigationItem()->rightBarButtonItem());
}

TEST_F(PCGamePagesTest, ALongCommentsRowHoldsEveryLineOfIt)
{
    // Four repeats make a comment too long for a single line, so a row sized for a short comment
    // would cut it off.
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += "这个版本的平衡性调整得不错，期待下次更新。";
    answerTopic("test.longComment", R"({"mode": 1, "topic_id": 7101, "cmt_sum": 1, "comments": [{"content": ")" + text + R"(", "passport": {"nickname": "网友"}}]})");
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 1));
    // The comment lies below the fixed rows of the page and is brought into view, so its cell is
    // actually laid out.
    showRow(*page, 12);
    auto cell = shownCell<CommentViewCell>();
    ASSERT_TRUE(cell);
    layOut();
    // The label's lower edge must lie inside the cell. This alone would also hold for a label cut
    // down to one line, so the next check asks for a height that takes several lines.
    EXPECT_LE(CGRectGetMaxY(cell->contentLabel()->frame()), cell->bounds().size.height);
    EXPECT_GT(cell->contentLabel()->frame().size.height, 40);
}

// Subscribed, the game's button turns grey and says so in ink that stands
// out from the grey.
TEST_F(PCGamePagesTest, TheSubscribedButtonShowsItsTitle)
{
    answerDetail("test.subscribe", detailBody(0, 0));
    auto* page = openDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(*page, 0));
    // The tap sends the subscription, and the button changes only once that has gone through,
    // hence the wait for it to be disabled.
    ASSERT_TRUE(tapInCell<ThreeBtnCell>([](ThreeBtnCell& bar) { return bar.bookButton(); }));
    std::shared_ptr<ThreeBtnCell> bar;
    ASSERT_TRUE(waitFor([&] {
        // The cell is fetched on each try and kept outside the lambda, so the one found disabled
        // is the one examined below.
        bar = shownCell<ThreeBtnCell>();
        return bar && !bar->bookButton()->isEnabled();
    }));
    auto title = bar->bookButton()->titleLabel();
    EXPECT_EQ(title->text(), "已订阅");
    // How far the title's ink lies from the button's grey where it is drawn.
    CGRect box = title->convertRect_toView(title->bounds(), nullptr);
    // The title's box is in points and the rendering in pixels, so the scale is taken from their
    // widths: 640 pixels over 320 points would give 2. The pixels are copied out, because the
    // screen is rendered again for the second sample.
    auto pixelsInBox = [&] {
        const CGImage& frame = driver.render();
        double scale = frame.width() / UIScreen::mainScreen().bounds().size.width;
        std::vector<CGPixel> pixels;
        for (int y = static_cast<int>(CGRectGetMinY(box) * scale); y < static_cast<int>(CGRectGetMaxY(box) * scale); ++y) {
            for (int x = static_cast<int>(CGRectGetMinX(box) * scale); x < static_cast<int>(CGRectGetMaxX(box) * scale); ++x)
                pixels.push_back(frame.pixelAt(x, y));
        }
        return pixels;
    };
    // The same box is drawn with and without the title. Where the two differ there is ink, and the
    // second drawing gives the bare button colour behind it.
    auto withTitle = pixelsInBox();
    title->setHidden(true);
    auto without = pixelsInBox();
    title->setHidden(false);
    // Pixels are compared by position, which needs both samples to cover the same area.
    ASSERT_EQ(withTitle.size(), without.size());
    int farthest = 0;
    for (size_t i = 0; i < withTitle.size(); ++i) {
        const CGPixel& ink = withTitle[i];
        const CGPixel& grey = without[i];
        // Takes the largest difference in a single channel over the whole box. Most pixels in the
        // box may be plain background or blurred letter edges, so an average would hide even a
        // clear title.
        farthest = std::max({ farthest, std::abs(ink.red - grey.red), std::abs(ink.green - grey.green), std::abs(ink.blue - grey.blue) });
    }
    // Channels run from 0 to 255. White ink on a grey of 180 would differ by 75 and fail, while on
    // a grey of 170 it would differ by 85 and pass.
    EXPECT_GE(farthest, 80);
}
