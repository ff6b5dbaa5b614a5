#include "tests/games/GameScreenTest.h"
#include "tests/video/RecordingPushTags.h"

#include "Controller/Personal/PassportCheck/PassportUser.h"
#include "Controller/Strategy/StrategyHomeViewController.h"
#include "Controller/Video/LiveItemsTableViewCell.h"
#include "Controller/Video/LivePlayerViewController.h"
#include "Controller/Video/LivePlayingViewController.h"
#include "Protocol/Video/LiveSubscribeRequest.h"
#include "UIHelper/AlertView.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/LiveDetail.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "shell/AdvertisementTableViewCell.h"
#include "shell/Config.h"
#include "shell/PushTagService.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Each test gets its own fixture object, so the tag recorder starts with empty lists. The login,
// the installed tag service and the settings are reached through static calls and outlive a test,
// which is why setup and teardown both deal with them.
class LiveRoomTest : public GameScreenTest {
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        // No pre-roll over the room's controls, and no stream: these tests
        // look at the room, and a playing stream keeps the app's loop busy.
        Config::setEnableAD(false);
        // Both ways to a stream are closed, the playlist itself and the lookup of a room's stream.
        // A test can still compare the address handed to the player, since that does not depend on
        // the stream being readable.
        portal().setFault("media.livePlaylist", PortalFault { .kind = PortalFault::Kind::Status, .status = 404 });
        portal().setFault("live.streamOfRoom", PortalFault { .kind = PortalFault::Kind::Status, .status = 404 });
        // A test starts logged out unless it calls logIn before it opens the room. The same call
        // in teardown keeps a login from reaching the next test.
        PassportUser::clearCurrentUser();
        PushTagService::install(tags);
    }

    void TearDown() override
    {
        // The recorder is taken out before the base teardown, so that nothing the closing screens
        // do reaches the tag service through this fixture.
        PushTagService::install(nullptr);
        PassportUser::clearCurrentUser();
        GameScreenTest::TearDown();
    }

    static void logIn(const std::string& uid)
    {
        // The three values hold characters with a meaning in a query (+ = & / % and a blank), so a
        // value sent without percent-encoding would be cut or changed and the follow test would
        // notice.
        PassportUser::setsetUserInfoWithUid_withTokenDictionary_withShowUserInfo(uid,
            Value::dictionary({ { "ppinforvik", "in+f=1&x" }, { "ppmdigorvik", "md/ig 2" }, { "pprdigorvik", "rd%ig3" } }), nullptr);
    }

    // Room 301 as the lists deliver it.
    std::shared_ptr<LiveDetail> room301()
    {
        // Each call makes a new record. A test may therefore change its own copy, such as clearing
        // the picture or setting a game, and still compare with a fresh one. The address already
        // has a query, so a further parameter must be joined with & and not with a question mark.
        return ModelBase::createWithJson<LiveDetail>(R"({"id": 301, "liveId": 301, "liveTitle": "直播间301", "nickname": "主播301",
            "gameId": 7, "liveRoomId": "room301", "masterId": "master301", "userImg": "x",
            "liveUrl": ")" + portal().baseURL() + R"(/media/live/live.m3u8?room=room301"})");
    }

    std::shared_ptr<LivePlayingViewController> openRoom(std::shared_ptr<LiveDetail> detail)
    {
        auto room = std::make_shared<LivePlayingViewController>();
        // The record goes in before the push, so the room has it by the time its view comes up and
        // need not start from an id.
        room->setLiveDetail(std::move(detail));
        push(room);
        layOut();
        return room;
    }

    // Finds the message's label first and then climbs its superviews to the alert around it. The
    // wait covers alerts that come up late. On a timeout the test is marked failed and null is
    // returned, so callers must check the result before using it.
    std::shared_ptr<AlertView> alertSaying(const std::string& message)
    {
        std::shared_ptr<AlertView> found;
        // A fatal assertion can't be used in a helper that returns a value, so this one only
        // records the failure.
        EXPECT_TRUE(waitFor([&] {
            auto label = driver.findByText(message);
            // The climb ends at the first alert or at the top of the view tree. A label with the
            // same words outside an alert leaves the result null, and the wait tries again.
            for (auto* view = label ? label->superview() : nullptr; view && !found; view = view->superview())
                found = std::dynamic_pointer_cast<AlertView>(view->sharedView());
            return found != nullptr;
        })) << message;
        return found;
    }

    void tapText(const std::string& text)
    {
        auto view = driver.findByText(text);
        // A fatal failure leaves this helper and not the test that called it, so the caller's next
        // lines still run.
        ASSERT_TRUE(view) << text;
        driver.tap(view);
        layOut();
    }

    // A single tap on the picture shows the controls the stream hid.
    void tapFollowButton(LivePlayingViewController& room)
    {
        auto& player = *room.livePlayerController();
        if (player.controlViewHidden()) {
            // The driver taps at window coordinates, so the picture's bounds are converted from
            // the player's own view to the window before the centre is taken.
            CGRect picture = player.view()->convertRect_toView(player.view()->bounds(), nullptr);
            driver.tapAt(CGPointMake(CGRectGetMidX(picture), CGRectGetMidY(picture)));
            layOut();
        }
        // Stops here if the tap did not bring the controls back, since tapping a hidden button
        // would make later checks fail for an unclear reason.
        ASSERT_FALSE(player.controlViewHidden());
        driver.tap(player.subscribeButton());
        layOut();
    }

    // Returns the queries of the requests made so far to one action of the live site, and an empty
    // list when there were none. Tests poll it until it is filled, or check that it stayed empty
    // to show that nothing was sent.
    std::vector<std::string> liveSiteRequests(const std::string& action)
    {
        std::vector<std::string> queries;
        for (const auto& request : requestsTo("/live/live/" + action))
            queries.push_back(request.query);
        return queries;
    }

    std::shared_ptr<RecordingPushTags> tags = std::make_shared<RecordingPushTags>();
};

TEST_F(LiveRoomTest, ARoomOpenedWithItsRecordPlaysItsAddressAndLogsTheVisitOnTheDevice)
{
    auto room = openRoom(room301());
    auto& player = *room->livePlayerController();
    // Logged out, the player gets the record's address unchanged. The logged-in test below expects
    // the same address with the viewer added.
    EXPECT_EQ(player.videoUrl(), room301()->url);
    // The visit is waited for because it need not be stored by the time the push returns. Exactly
    // one entry also shows that opening a room doesn't log it twice.
    ASSERT_TRUE(waitFor([] { return LiveDetail::getLiveHistory().size() == 1; }));
    auto visit = LiveDetail::getLiveHistory().front();
    EXPECT_EQ(visit->liveRoomId, "room301");
    EXPECT_EQ(visit->liveRoomName, "直播间301");
    EXPECT_EQ(player.titleLabel()->text(), "直播间301");
    EXPECT_EQ(player.masterNameLabel()->text(), "主播301");
}

TEST_F(LiveRoomTest, ALoggedInViewerIsNamedInTheAddressAndLeavesNoDeviceHistory)
{
    // The id has a blank and an &, so the expected address below proves the encoding: "u 1&2"
    // becomes "u%201%262". Unencoded, the & would end the parameter after "u 1".
    logIn("u 1&2");
    auto room = openRoom(room301());
    EXPECT_EQ(room->livePlayerController()->videoUrl(), room301()->url + "&masterId=u%201%262");
    // That no history was written can only be checked after the room has got some way. The
    // follow-state request is the sign for that.
    ASSERT_TRUE(waitFor([&] { return !liveSiteRequests("sub/subInfo.action").empty(); }));
    EXPECT_TRUE(LiveDetail::getLiveHistory().empty());
    // The follow state of the anchor is asked with the login's values.
    ASSERT_TRUE(waitFor([&] { return room->isSubscribed(); }));
    // The room and its player each answer for the follow state, so both are checked. The button
    // that shows it sits on the player.
    EXPECT_TRUE(room->livePlayerController()->isSubscribed());
}

TEST_F(LiveRoomTest, ARoomOpenedByIdPlaysTheLiveSitesStreamWhenTheContentDetailFails)
{
    // With the content service failing, the room has to get its record from the live site.
    portal().setFault("content.liveRoom", PortalFault { .kind = PortalFault::Kind::Status, .status = 500 });
    auto screen = RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::LivePlayingViewController, .contentId = 301, .sourceType = 1 });
    auto room = std::dynamic_pointer_cast<LivePlayingViewController>(screen);
    ASSERT_TRUE(room);
    push(room);
    EXPECT_EQ(room->strLiveID(), "301");
    ASSERT_TRUE(waitFor([&] { return !room->livePlayerController()->videoUrl().empty(); }));
    // The room was opened with 301, but the address carries "room301". That id comes from the live
    // site's answer, so the check covers the path from the lookup to the address built with it.
    EXPECT_EQ(room->livePlayerController()->videoUrl(),
        ServiceSettings::shared().serviceAddress("liveSite") + "index/getCidByLiveRoomId.action?liveRoomId=room301");
    // One request, asked with the id the screen was opened with.
    EXPECT_THAT(liveSiteRequests("l_jsonData.action"), ElementsAre("liveRoomId=301"));
}

// A room that neither service knows, or whose live site fails, stops
// loading and says it cannot be watched.
TEST_F(LiveRoomTest, ARoomNeitherServiceKnowsStopsLoadingAndSaysSo)
{
    struct Case {
        int64_t roomId;
        bool siteFails;
    };
    // The first case is an id without a record while the site answers normally. The second is a
    // room the site does know, but with its detail request failing. Both have to end in the same
    // notice.
    for (const Case& each : { Case { 777, false }, Case { 301, true } }) {
        SCOPED_TRACE(each.roomId);
        // Faults stay set until cleared, so each pass starts from none and adds its own. This also
        // drops the stream faults from setup, which these cases don't need as no record arrives to
        // play.
        portal().clearFaults();
        portal().setFault("content.liveRoom", PortalFault { .kind = PortalFault::Kind::Status, .status = 500 });
        if (each.siteFails)
            portal().setFault("live.roomDetail", PortalFault { .kind = PortalFault::Kind::Status, .status = 500 });
        auto room = std::dynamic_pointer_cast<LivePlayingViewController>(
            RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::LivePlayingViewController, .contentId = each.roomId, .sourceType = 1 }));
        ASSERT_TRUE(room);
        push(room);
        auto& player = *room->livePlayerController();
        // The request shows that the live site was asked, and settle then lets its answer be
        // handled. Checked earlier, the missing record would prove nothing.
        ASSERT_TRUE(waitFor([&] { return !liveSiteRequests("l_jsonData.action").empty(); }));
        settle();
        EXPECT_FALSE(room->liveDetail());
        EXPECT_FALSE(player.loadingActivityIndicatorView()->isAnimating());
        EXPECT_FALSE(player.noticeView()->isHidden());
        EXPECT_EQ(player.noticeLabel()->text(), LivePlayerViewController::kUnavailableNotice);
        navigation().popViewControllerAnimated(false);
        layOut();
        // Without this the next pass would find the request of the last one, and its wait would
        // end before its own room had asked.
        portal().clearRequests();
    }
}

TEST_F(LiveRoomTest, FollowingLoggedOutAsksToLogInFirst)
{
    auto room = openRoom(room301());
    tapFollowButton(*room);
    auto alert = alertSaying("马上登录，与游戏主播做朋友");
    ASSERT_TRUE(alert);
    alert->dismissWithClickedButtonIndex_animated(alert->cancelButtonIndex(), false);
    settle();
    // Dismissing the question with its cancel button must not send the follow. Settling first
    // gives a wrongly sent request time to arrive.
    EXPECT_TRUE(liveSiteRequests("sub/sub.action").empty());
}

TEST_F(LiveRoomTest, FollowAndUnfollowReachTheLiveSiteWithTheLoginsValuesAndKeepThePushTag)
{
    logIn("100200");
    portal().setFault("live.followState", PortalFault { .kind = PortalFault::Kind::Status, .status = 500 });
    auto room = openRoom(room301());
    ASSERT_TRUE(waitFor([&] { return !liveSiteRequests("sub/subInfo.action").empty(); }));
    // The failed state answer should be dealt with before the tap, so that it can't arrive in
    // between and mix with the follow's own result.
    settle();
    tapFollowButton(*room);
    ASSERT_TRUE(waitFor([&] { return room->isSubscribed(); }));
    auto follows = liveSiteRequests("sub/sub.action");
    ASSERT_EQ(follows.size(), 1u);
    // Traced for the first value: "in+f=1&x" has + as %2B, = as %3D and & as %26. The query names
    // are shorter than the keys the login was stored under, so the request has to map one to the
    // other.
    EXPECT_THAT(follows[0], HasSubstr("ppinf=in%2Bf%3D1%26x"));
    EXPECT_THAT(follows[0], HasSubstr("ppmdig=md%2Fig%202"));
    EXPECT_THAT(follows[0], HasSubstr("pprdig=rd%25ig3"));
    EXPECT_THAT(toasts, testing::Contains("关注成功"));
    // The tag is the anchor's masterId with "_9" behind it. The same text must come back when
    // unfollowing, or the tag set here would stay.
    EXPECT_THAT(tags->added, ElementsAre("master301_9"));
    EXPECT_TRUE(room->livePlayerController()->isSubscribed());

    tapFollowButton(*room);
    auto alert = alertSaying("是否取消对主播301的关注");
    ASSERT_TRUE(alert);
    // Unlike following, unfollowing asks first. The request may go out only after the question has
    // been answered with yes.
    EXPECT_TRUE(liveSiteRequests("sub/unsub.action").empty());
    tapText("是");
    ASSERT_TRUE(waitFor([&] { return !room->isSubscribed(); }));
    EXPECT_EQ(liveSiteRequests("sub/unsub.action").size(), 1u);
    EXPECT_THAT(tags->deleted, ElementsAre("master301_9"));
    EXPECT_THAT(toasts, testing::Contains("取消关注成功"));
}

TEST_F(LiveRoomTest, AFailedFollowToastsAndChangesNothing)
{
    logIn("100200");
    portal().setFault("live.followState", PortalFault { .kind = PortalFault::Kind::Status, .status = 500 });
    // Two requests fail here for different reasons: the state request so that the tap means
    // follow, and the follow itself, which is what the test is about.
    portal().setFault("live.follow", PortalFault { .kind = PortalFault::Kind::Status, .status = 500 });
    auto room = openRoom(room301());
    ASSERT_TRUE(waitFor([&] { return !liveSiteRequests("sub/subInfo.action").empty(); }));
    settle();
    tapFollowButton(*room);
    // The toast marks the moment the failed answer was handled. The checks after it would pass too
    // early without this wait.
    ASSERT_TRUE(waitFor([&] { return std::find(toasts.begin(), toasts.end(), "关注失败") != toasts.end(); }));
    EXPECT_FALSE(room->isSubscribed());
    // The push tag belongs to a follow that succeeded, so a failed one must not leave a tag
    // behind.
    EXPECT_TRUE(tags->added.empty());
}

TEST_F(LiveRoomTest, NoLogLineCarriesThePassportValues)
{
    std::string logPath = Sandbox::homeDirectory() + "/live-site.log";
    ASSERT_TRUE(Log::attachFile(logPath));
    logIn("100200");
    auto request = std::make_shared<LiveSubscribeRequest>();
    bool done = false;
    // Success and failure both end the wait, because the outcome doesn't matter here. What counts
    // is that the request was built and sent while the log file was attached.
    request->subScrbieLiveReporterWithId_IsSubscribe_Susess_Fail(
        "master301", true, [&](RequestHelper&, const RequestResult&) { done = true; }, [&](RequestHelper&, const std::string&) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    // The address holds the login's values in its query, so writing it out whole puts them right
    // in the log's path.
    Log::info("sent {}", request->requestUrl);
    Log::detachAll();
    // A file that can't be read gives an empty text. The next check then fails, so the search for
    // the values below can't pass on an empty log.
    std::string written = FileSystem::readTextFile(logPath).value_or("");
    EXPECT_THAT(written, HasSubstr("sub/sub.action"));
    // These are the beginnings of the three values in the encoded form they have inside an
    // address.
    for (const char* secret : { "in%2Bf", "md%2Fig", "rd%25ig" })
        EXPECT_THAT(written, Not(HasSubstr(secret)));
}

TEST_F(LiveRoomTest, OtherRoomsLeaveTheCurrentOneOutAndATapReopensInPlace)
{
    auto room = openRoom(room301());
    // The rows show once the list ad's answer is in: with ads off, a
    // second later on the app's clock.
    ASSERT_TRUE(waitFor([&] {
        driver.advance(0.25);
        layOut();
        return driver.find<LiveItemsTableViewCell>() != nullptr;
    }));
    // The list is capped, and the loop below checks that the room being watched, 301, is not
    // offered among the others.
    EXPECT_LE(room->livesList().size(), LivePlayingViewController::kOtherLivesShown);
    for (const auto& item : room->livesList()) {
        auto other = std::dynamic_pointer_cast<LiveDetail>(item);
        ASSERT_TRUE(other);
        EXPECT_NE(other->liveId, 301);
    }
    auto cell = driver.find<LiveItemsTableViewCell>();
    ASSERT_TRUE(cell);
    // Taken before the tap, since reopening may fill the list anew. The list counts from 0 and the
    // cell's items from 1, so entry 1 is item 2, whose button has the tag 22.
    auto second = std::dynamic_pointer_cast<LiveDetail>(room->livesList()[1]);
    driver.tap(std::dynamic_pointer_cast<UIButton>(cell->subItemView(2)->viewWithTag(22)->sharedView()));
    layOut();
    // The same screen object is still on top, so the tap changed the room inside it and did not
    // push a second one.
    EXPECT_EQ(topScreen(), room.get());
    EXPECT_EQ(room->livePlayerController()->videoUrl(), second->url);
    // The new room's record is asked for. The first room's own request may
    // reach the stand-in after the tap on a busy machine, so the requests
    // are looked through rather than counted.
    EXPECT_TRUE(waitFor([&] {
        auto asked = requestsTo("/content/cms/v3/rest/ops/live/info");
        return std::any_of(asked.begin(), asked.end(), [&](const auto& request) {
            // The id is searched with its quotes, so it matches as a whole JSON string and not as
            // a part of a longer id.
            return request.bodyText().find("\"" + second->liveRoomId + "\"") != std::string::npos;
        });
    })) << second->liveRoomId;
}

// However it was opened, a room asks for its record once: the refresh's
// question for a record that lacks its anchor's picture is the one already
// on its way.
TEST_F(LiveRoomTest, ARoomAsksForItsRecordOnce)
{
    auto recordsAsked = [&](const std::string& roomId) {
        auto asked = requestsTo("/content/cms/v3/rest/ops/live/info");
        // Counted with quotes around the id, so a search for "302" does not count a body that
        // names "room302".
        return std::count_if(asked.begin(), asked.end(), [&](const auto& request) {
            return request.bodyText().find("\"" + roomId + "\"") != std::string::npos;
        });
    };
    auto listed = room301();
    // Without the anchor's picture the refresh has a reason of its own to ask for the record. That
    // is the case in which a second request could appear.
    listed->userImg.clear();
    openRoom(listed);
    // A second request could come late, so the count is taken once nothing is running any more.
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_EQ(recordsAsked("room301"), 1);

    auto byId = RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::LivePlayingViewController, .contentId = 302, .sourceType = 1 });
    ASSERT_TRUE(byId);
    push(byId);
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_EQ(recordsAsked("302"), 1);
}

TEST_F(LiveRoomTest, TheRoomsGameOffersItsZoneAboveTheOtherRoomsAndTheOffersButtonOpensTheZone)
{
    // Setup turned ads off, and the zone offer is still expected. These switches are set before
    // the room opens, so that they hold while it decides on its rows.
    Config::setGameRecommend(true);
    Config::setEnablePageAdDownload(true);
    Config::setEnableQita(true);
    auto detail = room301();
    // The stand-in's PC game 1001 is out and has a strategy zone.
    detail->gameType = 2;
    detail->gameCode = 1001;
    auto room = openRoom(detail);
    // Both rows must be there because their positions are compared below. As the rows depend on
    // the app's clock, each try moves it on by a quarter of a second.
    ASSERT_TRUE(waitFor([&] {
        driver.advance(0.25);
        layOut();
        return driver.find<AdvertisementTableViewCell>() && driver.find<LiveItemsTableViewCell>();
    }));
    auto offer = driver.find<AdvertisementTableViewCell>();
    EXPECT_EQ(offer->titleLabel()->text(), "天涯明月");
    EXPECT_EQ(offer->rightButton()->titleForState(UIControlStateNormal), "进入攻略");
    EXPECT_EQ(offer->frame().size.height, 69);
    // A smaller y is higher on the screen, so the offer stands above the other rooms.
    EXPECT_LT(offer->frame().origin.y, driver.find<LiveItemsTableViewCell>()->frame().origin.y);
    driver.tap(offer->rightButton());
    layOut();
    EXPECT_TRUE(dynamic_cast<StrategyHomeViewController*>(topScreen()));
}

TEST_F(LiveRoomTest, ViewerCountsAndListAdPictures)
{
    struct Count {
        long views;
        const char* text;
    };
    // Below 10000 the number is written out. From there on it is given in units of 万 with one
    // decimal: 123456 / 10000 = 12.3456, shown as 12.3万. A blank leads in each case, also for
    // zero.
    for (const auto& [views, text] : { Count { 0, " 0" }, Count { 9999, " 9999" }, Count { 10000, " 1.0万" }, Count { 123456, " 12.3万" } })
        EXPECT_EQ(LivePlayingViewController::viewerCountText(views), text) << views;
    struct Picture {
        const char* address;
        const char* shown;
    };
    // The size at the end of the file name is exchanged, 604_340 for 292_162, while the path and
    // the extension stay. A name without such a size, or an empty address, comes back as it was.
    for (const auto& [address, shown] : { Picture { "http://a/b/pic_604_340.jpg", "http://a/b/pic_292_162.jpg" }, Picture { "short.jpg", "short.jpg" },
             Picture { "", "" } })
        EXPECT_EQ(LivePlayingViewController::listAdPictureAddress(address), shown) << address;
}

} // namespace
