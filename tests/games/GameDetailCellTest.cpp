/*
 * Tests the cell that makes up a game's detail page: how tall a record makes it, which sections it
 * shows and in what order, and where its pictures, tiles and buttons lead. Small builders write
 * the records as JSON, and the fixture places a real cell in a pushed screen so that taps travel
 * through the window. A test shows a record, which sets the object, then the frame, then lays out,
 * and after that reads frames or taps converted points. The last tests follow a tap into the
 * screen it opens and check the requests made there.
 */
#include "GameScreenTest.h"

#include "Controller/Game/GameDetailCell.h"
#include "Controller/Game/GameDetailVideoMoreButton.h"
#include "Controller/Picture/PhotoViewController.h"
#include "Controller/Video/LivePlayerViewController.h"
#include "Controller/Video/LivePlayingViewController.h"
#include "Controller/Video/VideoPlayerViewController.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Video/Video.h"
#include "foundation/Category/NSString+gameExtension.h"
#include "foundation/Model/LiveDetail.h"
#include "shell/Config.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

#include <gmock/gmock.h>

namespace {

std::shared_ptr<QGGameDetail> recordFrom(const std::string& json)
{
    return ModelBase::createWithDictionary<QGGameDetail>(JSON::parseOrNull(json));
}

std::string entries(const char* format, int count)
{
    std::string list;
    for (int index = 1; index <= count; ++index) {
        std::string entry = format;
        // Replaces the first "%d" with the entry's number, so "50%d" gives 501, 502 and so on. The
        // format must contain one: otherwise find returns npos and replace throws. A count of 0
        // gives "[]".
        entry.replace(entry.find("%d"), 2, std::to_string(index));
        list += (index > 1 ? "," : "") + entry;
    }
    return "[" + list + "]";
}

std::string fullRecord(int lives)
{
    // Holds something for all seven sections. The number of live rooms varies because it decides
    // whether their "more" button works, while the videos stay at two and the pictures at three.
    return R"({"gameId": 1288, "gameName": "剑与远方", "introduce": "介绍", "developerCompany": "某工作室", "evaluationTitle": "评测一篇",
        "screenShots": ["{{portal}}/a.jpg", "{{portal}}/b.jpg", "{{portal}}/c.jpg"],
        "testList": [{"testTime": "1451491200", "testStatusName": "删档内测", "testIschk": "1"}],
        "liveVideos": )" + entries(R"({"id": 50%d, "liveTitle": "直播", "liveImg": ""})", lives)
        + R"(, "videos": )" + entries(R"({"id": 60%d, "title": "视频", "picUrl": ""})", 2) + "}";
}

// The cell as a table would show it, in the app's window.
class GameDetailCellTest : public GameScreenTest {
protected:
    std::shared_ptr<GameDetailCell> placedCell()
    {
        host = std::make_shared<UIViewController>();
        push(host);
        auto cell = GameDetailCell::loadFromXib();
        host->view()->addSubview(cell);
        return cell;
    }

    void show(GameDetailCell& cell, const std::shared_ptr<QGGameDetail>& record)
    {
        cell.setObject(record);
        // The height is asked for with the cell's own expanded state, as a table would, so the
        // frame suits the cell both before and after a tap on expand.
        cell.setFrame(CGRectMake(0, 64, 320, GameDetailCell::heightForObject_isExpand(record, cell.isExpanding())));
        layOut();
    }

    // Keeps the screen that holds the cell alive for as long as the test runs.
    std::shared_ptr<UIViewController> host;
};

// The shortest text whose introduction height is more than 66.
std::string introductionOfFourLines(double& height)
{
    std::string text;
    for (int length = 1; length < 400; ++length) {
        text += "介";
        // Grows the text one character at a time, so the first height above 66 belongs to the
        // shortest such text. The height goes back through the parameter. If 399 characters were
        // not enough, the last text would be returned with a height of 66 or less, which is why
        // the caller asserts on it.
        height = compatibleSizeWithFont_width_lineBreakMode(text, UIFont::systemFontOfSize(13), 300, NSLineBreakMode::ByCharWrapping).height;
        if (height > 66)
            return text;
    }
    return text;
}

} // namespace

TEST_F(GameDetailCellTest, TheRowHeightAddsThePresentSections)
{
    EXPECT_EQ(GameDetailCell::heightForObject_isExpand(nullptr, false), 0);
    // Of the 111, 49 is the developer row and 10 the fixed remainder, which leaves 52 for an
    // introduction with no text. Null and empty fields count as absent, so the next record is no
    // taller.
    EXPECT_EQ(GameDetailCell::heightForObject_isExpand(recordFrom(R"({"gameId": 1})"), false), 111);
    EXPECT_EQ(GameDetailCell::heightForObject_isExpand(recordFrom(R"({"gameId": 1, "introduce": null, "evaluationTitle": ""})"), true), 111);
    double one = compatibleSizeWithFont_width_lineBreakMode("介", UIFont::systemFontOfSize(13), 300, NSLineBreakMode::ByCharWrapping).height;
    // The terms are the text with 39 around it, 49 for the developer, 54 for the evaluation, 203
    // for the pictures, 160 each for live rooms and videos, 75 for the test and 10 that is always
    // added.
    EXPECT_DOUBLE_EQ(GameDetailCell::heightForObject_isExpand(recordFrom(fullRecord(2)), false), one + 39 + 49 + 54 + 203 + 160 + 160 + 75 + 10);

    // Four lines of introduction: past 66, so the cell offers to expand;
    // the height function's band depends on where 74 falls.
    double height = 0;
    std::string four = introductionOfFourLines(height);
    ASSERT_GT(height, 66);
    auto record = recordFrom(R"({"gameId": 1, "introduce": ")" + four + R"("})");
    // Up to 74 the text shows whole either way. Beyond that the closed height is fixed at 133: a
    // text 70 high gives 109 in both states, one 80 high gives 133 closed and 139 open.
    double collapsed = height <= 74 ? height + 39 : 133;
    double expanded = height <= 74 ? height + 39 : height + 59;
    EXPECT_DOUBLE_EQ(GameDetailCell::heightForObject_isExpand(record, false), collapsed + 49 + 10);
    EXPECT_DOUBLE_EQ(GameDetailCell::heightForObject_isExpand(record, true), expanded + 49 + 10);

    auto cell = placedCell();
    show(*cell, record);
    EXPECT_FALSE(cell->btnExpand()->isHidden());
    // These are the frames the cell gives its own sections: 140 for the closed introduction, with
    // the developer row starting right under it.
    EXPECT_EQ(cell->introductionView()->frame(), CGRectMake(0, 0, 320, 140));
    EXPECT_EQ(cell->companyView()->frame(), CGRectMake(0, 140, 320, 49));
    ASSERT_TRUE(driver.tap(cell->btnExpand()));
    EXPECT_TRUE(cell->isExpanding());
    EXPECT_TRUE(cell->btnExpand()->isSelected());
    // The tap changes the state at once, but the new frame is there only after a layout pass.
    layOut();
    EXPECT_DOUBLE_EQ(cell->introductionView()->frame().size.height, height + 74);
}

TEST_F(GameDetailCellTest, AnEmptyRecordShowsTheIntroductionAndDeveloperOnly)
{
    auto cell = placedCell();
    show(*cell, recordFrom(R"({"gameId": 7})"));
    // Equality, not a bit test: any further section flag would fail it. These two sections stay
    // even when empty, each with a placeholder text.
    EXPECT_EQ(cell->tagType(), GameDetailTagFrameMap::kIntroduction | GameDetailTagFrameMap::kDeveloper);
    EXPECT_EQ(cell->lbIntroduction()->text(), "暂无介绍");
    EXPECT_EQ(cell->lbCompany()->text(), "这个厂商好神秘");
    EXPECT_EQ(cell->introductionView()->frame().origin.y, 0);
    EXPECT_EQ(cell->companyView()->frame().origin.y, cell->introductionView()->frame().size.height);
    // The casts give the list one element type, as the views are of different classes. An absent
    // section leaves the hierarchy instead of being hidden.
    for (const auto& removed : { std::static_pointer_cast<UIView>(cell->scrollViewPicture()), cell->gameTestView(), cell->evaluationView(),
             std::static_pointer_cast<UIView>(cell->liveView()), std::static_pointer_cast<UIView>(cell->videoView()) })
        EXPECT_FALSE(removed->superview());
}

TEST_F(GameDetailCellTest, AReusedCellShowsTheNextRecordWhole)
{
    auto cell = placedCell();
    show(*cell, recordFrom(fullRecord(2)));
    // Two rooms all have a tile, so there is nothing more to open; the third, further down,
    // enables the button.
    EXPECT_FALSE(cell->liveMoreBtn()->isEnabled());
    EXPECT_EQ(cell->gameTestchkLabel()->text(), "需要");
    EXPECT_EQ(cell->gameTestStatusLabel()->text(), "删档内测");
    EXPECT_EQ(cell->btnEvaluation()->titleForState(UIControlStateNormal), "评测一篇");
    // The sparse record in between makes the cell drop its sections, so the full one after it
    // proves that they are put back and not merely left over.
    show(*cell, recordFrom(R"({"gameId": 7})"));
    EXPECT_FALSE(cell->evaluationView()->superview());
    show(*cell, recordFrom(fullRecord(3)));
    EXPECT_TRUE(cell->liveMoreBtn()->isEnabled());
    EXPECT_FALSE(cell->videoMoreBtn()->isEnabled());
    for (const auto& back : { std::static_pointer_cast<UIView>(cell->scrollViewPicture()), cell->gameTestView(), cell->evaluationView(),
             std::static_pointer_cast<UIView>(cell->liveView()), std::static_pointer_cast<UIView>(cell->videoView()) })
        EXPECT_TRUE(back->superview());
    // One flag for each section, each sixteen times the one before, from 1 up to 16777216; the sum
    // is all seven set.
    EXPECT_EQ(cell->tagType(), 1 + 16 + 256 + 4096 + 65536 + 1048576 + 16777216);
    // Each picture takes 113 and there is a margin of 12, so three need 351.
    EXPECT_EQ(cell->scrollViewPicture()->contentSize().width, 113 * 3 + 12);
    EXPECT_EQ(cell->liveView()->items().size(), 3u);
    // The sections stack from the top: pictures to 203, then the test to 278, then the evaluation
    // to 332, where the introduction begins.
    EXPECT_EQ(cell->gameTestView()->frame().origin.y, 203);
    EXPECT_EQ(cell->evaluationView()->frame().origin.y, 203 + 75);
    EXPECT_EQ(cell->introductionView()->frame().origin.y, 203 + 75 + 54);
}

TEST_F(GameDetailCellTest, ScreenshotTapsOpenTheViewerAtTheirPicture)
{
    auto cell = placedCell();
    show(*cell, recordFrom(fullRecord(2)));
    // The edge between the first two pictures lies at 12 + 113 = 125, so 124 still opens picture 0
    // and 125 opens picture 1.
    const std::pair<CGFloat, long> taps[] = { { 124, 0 }, { 125, 1 } };
    for (const auto& [x, index] : taps) {
        // A null target converts to window coordinates, which is what tapAt takes.
        CGPoint point = cell->scrollViewPicture()->convertPoint_toView(CGPointMake(x, 100), nullptr);
        driver.tapAt(point, cell->window());
        layOut();
        auto* viewer = dynamic_cast<PhotoViewController*>(topScreen());
        ASSERT_TRUE(viewer) << x;
        EXPECT_EQ(viewer->currentIndex(), index) << x;
        EXPECT_EQ(viewer->getImageCount(), 3);
        // The viewer covers the cell, so it has to go before the next point can be tapped.
        navigation().popViewControllerAnimated(false);
        layOut();
    }
}

// A room's live id and its id on the live site differ: the room opens with
// the record of the tile tapped and asks for its details by the site's id.
TEST_F(GameDetailCellTest, ALiveTileOpensThatRoomAndAsksForItByItsLiveSiteId)
{
    Config::setEnableAD(false);
    // With both stream sources answering 404 nothing plays, and the test rests on the room's
    // identity alone.
    portal().setFault("media.livePlaylist", PortalFault { .kind = PortalFault::Kind::Status, .status = 404 });
    portal().setFault("live.streamOfRoom", PortalFault { .kind = PortalFault::Kind::Status, .status = 404 });
    // The three ids 501, 77 and "site-9001" all differ, so a mix-up of any two shows. The same
    // text serves as the tile's record and as the answer about the room.
    std::string room = R"({"id": 501, "liveId": 77, "liveRoomId": "site-9001", "liveTitle": "直播一号", "nickname": "主播一号", "userImg": "x",
        "liveImg": "", "liveUrl": "{{portal}}/media/live/live.m3u8?room=site-9001"})";
    // The route matches on the id in the request body, so asking with 501 or 77 would not get this
    // answer.
    addRoute(R"({"name": "test.roomDetail", "method": "POST", "path": "/content/cms/v3/rest/ops/live/info", "bodyFields": {"liveRoomId": "site-9001"},
        "body": {"result": )" + room + "}}");
    auto cell = placedCell();
    show(*cell, recordFrom(R"({"gameId": 1289, "gameName": "星河战记", "liveVideos": [)" + room + "]}"));
    ASSERT_EQ(cell->liveView()->items().size(), 1u);
    // A point 20 inside the left edge of the first tile, given in the live view's coordinates and
    // converted for the window.
    CGPoint tile = cell->liveView()->convertPoint_toView(CGPointMake(GameDetailVideoMoreButton::kTileLeft + 20, 60), nullptr);
    driver.tapAt(tile, cell->window());
    layOut();
    auto* opened = dynamic_cast<LivePlayingViewController*>(topScreen());
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->liveDetail());
    EXPECT_EQ(opened->liveDetail()->liveRoomId, "site-9001");
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/live/live/l_jsonData.action").empty(); }));
    for (const auto& asked : requestsTo("/content/cms/v3/rest/ops/live/info"))
        EXPECT_THAT(asked.bodyText(), testing::HasSubstr("site-9001"));
    for (const auto& asked : requestsTo("/live/live/l_jsonData.action"))
        EXPECT_EQ(asked.queryValue("liveRoomId"), "site-9001");
    EXPECT_EQ(opened->livePlayerController()->titleLabel()->text(), "直播一号");
}

// The game's rooms open without the offers of games under them; its videos
// show the offers of the games they name.
TEST_F(GameDetailCellTest, ItsRoomsOpenWithoutTheGameOffersAndItsVideosWithThem)
{
    const std::string offersPath = "/mgame/api/v1/gift/GiftListByGameCode";
    Config::setEnableAD(false);
    Config::setIsAutoPlayVideo(false);
    // The offers are switched on globally, so their absence in the room can't be put down to the
    // setting.
    Config::setEnablePageAdDownload(true);
    portal().setFault("media.livePlaylist", PortalFault { .kind = PortalFault::Kind::Status, .status = 404 });
    portal().setFault("live.streamOfRoom", PortalFault { .kind = PortalFault::Kind::Status, .status = 404 });
    // The offers depend on the game the video names, so this answer carries the game's code.
    addRoute(R"({"name": "test.video602", "method": "POST", "path": "/content/cms/v3/rest/ops/video/602", "body": {"result": {"id": 602,
        "title": "视频", "uri": "/ops/video/", "gameType": 1, "gameCode": "1288",
        "m3u8Info": [{"url": "{{portal}}/media/video/clip-2.m3u8", "quality": "2"}]}}})");
    auto cell = placedCell();
    show(*cell, recordFrom(R"({"gameId": 1288, "gameName": "剑与远方",
        "liveVideos": [{"id": 501, "liveId": 501, "liveRoomId": "room501", "liveTitle": "直播", "gameType": 1, "gameCode": 1288}],
        "videos": [{"id": 601, "title": "视频"}, {"id": 602, "title": "视频"}]})"));
    settle();
    // Offers may have been asked for before the tap, so the test compares with this count instead
    // of zero. It is taken once things have settled, so that a late request isn't blamed on the
    // room.
    size_t offersAsked = requestsTo(offersPath).size();

    driver.tapAt(cell->liveView()->convertPoint_toView(CGPointMake(GameDetailVideoMoreButton::kTileLeft + 20, 60), nullptr), cell->window());
    layOut();
    ASSERT_TRUE(dynamic_cast<LivePlayingViewController*>(topScreen()));
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/live/live/l_jsonData.action").empty(); }));
    // Proving that nothing was asked needs time for it to happen: a request still on its way would
    // be missed by an immediate count.
    settle();
    EXPECT_EQ(requestsTo(offersPath).size(), offersAsked);
    navigation().popViewControllerAnimated(false);
    layOut();

    // One step past the first tile, so the tap lands on video 602 and not on 601.
    CGFloat secondTile = GameDetailVideoMoreButton::kTileLeft + GameDetailVideoMoreButton::kTileStep + 20;
    driver.tapAt(cell->videoView()->convertPoint_toView(CGPointMake(secondTile, 60), nullptr), cell->window());
    layOut();
    // The shared pointer keeps the player alive through the wait and the checks after it.
    auto video = std::dynamic_pointer_cast<VideoPlayerViewController>(topScreen()->sharedController());
    ASSERT_TRUE(video);
    ASSERT_TRUE(driver.waitUntil([&] { return requestsTo(offersPath).size() > offersAsked; }, 20));
    ASSERT_TRUE(video->video());
    EXPECT_EQ(video->video()->videoID, 602);
}

TEST_F(GameDetailCellTest, ItsButtonsOpenTheGamesStrategyScreens)
{
    std::vector<RouteScreenRequest> made;
    for (RouteScreen screen : { RouteScreen::StrategyLiveViewController, RouteScreen::PopGameVideoListViewController,
             RouteScreen::PopGameNewsListViewController })
        RouteScreenRegistry::shared().registerFactory(screen, [&made](const RouteScreenRequest& request) {
            made.push_back(request);
            return std::make_shared<UIViewController>();
        });
    auto cell = placedCell();
    show(*cell, recordFrom(fullRecord(3)));
    struct Case {
        std::shared_ptr<UIButton> button;
        RouteScreenRequest expected;
    };
    // Fields not named here keep their defaults, and the comparison covers them too: a title sent
    // along with the live request would fail.
    const Case cases[] = {
        { cell->liveMoreBtn(), { .screen = RouteScreen::StrategyLiveViewController, .contentId = 1288 } },
        { cell->btnEvaluation(), { .screen = RouteScreen::PopGameNewsListViewController, .contentId = 1288, .title = "剑与远方", .navTitle = "评测",
            .sourceType = 2 } },
    };
    for (const auto& [button, expected] : cases) {
        // Emptied on each pass, so a size of one means that this tap made exactly one request.
        made.clear();
        // Shifts the cell so that the button's top lands at 164 in the screen, because the cell is
        // taller than the window. A button at 300 inside the cell puts the cell at 64 - 300 + 100
        // = -136, and -136 + 300 is 164.
        cell->setFrame(CGRectMake(0, 64 - button->convertPoint_toView(CGPointZero, cell.get()).y + 100, 320, cell->frame().size.height));
        layOut();
        ASSERT_TRUE(driver.tap(button)) << expected.navTitle;
        layOut();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0], expected);
        navigation().popViewControllerAnimated(false);
        layOut();
    }
    made.clear();
    // Called directly, because with two videos the button is disabled and a tap would not reach
    // the handler.
    cell->videoMoreClick();
    layOut();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0], (RouteScreenRequest { .screen = RouteScreen::PopGameVideoListViewController, .contentId = 1288, .title = "剑与远方",
                           .navTitle = "游戏视频", .showHomepage = true }));
}
