/*
 * Drives the strategy zone page, mainly its bottom bar of subscribe, app and ask buttons, and the
 * zone's picture list. The fixture adds routes for zone 501 whose content decides which buttons
 * appear, then describes the bar as text so that a whole layout is compared in one step. Routes
 * and a stored subscription must be in place before the page is pushed. Tests that open several
 * pages share the portal, the clock and the database, and therefore undo what a round left behind.
 * Held replies let a test look at the page while an answer is still due.
 */
#include "StrategyScreenTest.h"

#include "Controller/Strategy/StrategyCMSImageViewController.h"
#include "Controller/Picture/CMSPhotosTableView.h"
#include "Controller/Picture/PhotoViewController.h"
#include "UIHelper/PullTableView.h"
#include "devportal/PortalFault.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/Model/StrategyImageGrp.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIScreen.h"

#include <cmath>

namespace {

constexpr const char* kHomeBarAsk = "/content/cms/v3/rest/cont/subscribe/qiu";

class StrategyHomeBarTest : public StrategyScreenTest {
protected:
    // Zone 501 of a mobile game, with or without the strategy app and
    // gifts; subscribed or not.
    std::shared_ptr<StrategyHomeViewController> openZoneWith(bool app, bool gifts, bool subscribed)
    {
        // The routes and the subscription come first, because the page asks for its zone as soon
        // as it is opened.
        addZone(app, gifts, subscribed);
        auto home = openZone(501);
        EXPECT_TRUE(home->isPageShown());
        return home;
    }

    void addZone(bool app, bool gifts, bool subscribed)
    {
        // A bare "http" stands for a zone without an app: the page must then leave out the app
        // button.
        std::string itunes = app ? "https://apps.apple.com/cn/app/id501" : "http";
        addContentRoute("test.zone", "rest/cont/strategy/qgplay/501", R"({"adList": [], "result": {"focusImages": [],
            "strategy": {"id": 501, "name": "测试专区", "gamecode": 50001, "type": 1, "itunesUrl": ")" + itunes + R"(", "itunesPackageName": "xuanjian://zone/501"}}})");
        // The menu entry of type 10 is what makes this a zone with gifts. The gift list route
        // below is added in both cases.
        std::string menus = gifts ? R"([{"id": 1, "type": 1, "name": "新闻"}, {"id": 10, "type": 10, "name": "礼包"}])" : R"([{"id": 1, "type": 1, "name": "新闻"}])";
        addContentRoute("test.menus", "rest/cont/strategy/501/menu", R"({"result": {"menu": )" + menus + "}}");
        addRoute(R"({"name": "test.gifts", "path": "/mgame/api/v1/gift/gamegiftlist", "body": {"errno": 0, "data": {"list": [{"giftId": 71000, "giftName": "礼包", "gameCode": 50001}]}}})");
        if (subscribed) {
            // The subscription is stored through a separate record with the same ID, game and type
            // as the zone in the route, so the page finds itself subscribed when it opens.
            auto zone = std::make_shared<StrategyDetailInfo>();
            zone->ID = 501;
            zone->gameCode = 50001;
            zone->type = 1;
            EXPECT_TRUE(zone->subscribe(true));
        }
    }

    static std::string visible(const std::shared_ptr<UIButton>& button)
    {
        // A button counts as shown only if it exists, is not hidden and sits in a view; one taken
        // out of the bar may still have its hidden flag off.
        return button && !button->isHidden() && button->superview() ? "shown" : "hidden";
    }

    std::string barOf(const StrategyHomeViewController& home)
    {
        // A hidden bar is reported before its buttons are looked at, since their own flags may
        // still say shown.
        if (home.subscriptionView()->isHidden())
            return "no bar";
        // Frames are divided by this scale to get back to 320-point figures: on a 375-point screen
        // s is about 1.17, so a width of 172 reads as 147.
        CGFloat s = UIScreen::mainScreen().bounds().size.width / 320;
        auto describe = [&](const char* name, const std::shared_ptr<UIButton>& button) -> std::string {
            if (visible(button) == "hidden")
                return "";
            CGRect frame = button->frame();
            // Writes name@left+width and a closing space, such as "sub@10+147 ". The expected
            // strings in the table need that last space too.
            return std::string(name) + "@" + std::to_string(static_cast<int>(std::lround(frame.origin.x / s))) + "+" + std::to_string(static_cast<int>(std::lround(frame.size.width / s))) + " ";
        };
        return describe("sub", home.subscriptionBtn()) + describe("app", home.downLoadBestStrategyBtn()) + describe("ask", home.askGiftBtn());
    }

    // The shown buttons whose title is not wholly under their icon, centred
    // with it.
    std::string titlesNotUnderIcons(const StrategyHomeViewController& home)
    {
        std::string faults;
        for (const auto& button : { home.subscriptionBtn(), home.downLoadBestStrategyBtn(), home.askGiftBtn() }) {
            if (visible(button) == "hidden")
                continue;
            // The title's frame is only current once the pending layout has run.
            button->layoutIfNeeded();
            CGRect title = button->titleLabel()->frame();
            for (const auto& subview : button->subviews()) {
                auto icon = std::dynamic_pointer_cast<UIImageView>(subview);
                // The icon looked for is an image view added to the button; the button's built-in
                // image view is passed over.
                if (!icon || icon == button->imageView())
                    continue;
                bool under = title.origin.y >= CGRectGetMaxY(icon->frame()) && CGRectGetMaxY(title) <= button->bounds().size.height;
                // The middles may differ by less than one point, which leaves room for rounding in
                // the layout.
                bool centred = std::fabs(CGRectGetMidX(title) - CGRectGetMidX(icon->frame())) < 1;
                if (!under || !centred)
                    faults += button->currentTitle().value_or("") + " ";
            }
        }
        return faults;
    }
};

TEST_F(StrategyHomeBarTest, TheBarLaysOutItsButtonsByGiftsAppAndSubscription)
{
    struct Case {
        bool subscribed;
        bool app;
        bool gifts;
        std::string bar;
    };
    // In points of a 320-point screen (the 375-point screen scaled back):
    // half width 147, third 98; the gap is scaled only beside gifts.
    const Case cases[] = {
        { true, false, true, "no bar" },
        { true, false, false, "ask@26+269 " },
        { true, true, true, "app@26+269 " },
        { true, true, false, "app@10+147 ask@162+147 " },
        { false, false, true, "sub@26+268 " },
        { false, false, false, "sub@10+147 ask@162+147 " },
        { false, true, true, "sub@10+147 app@163+147 " },
        { false, true, false, "sub@10+98 app@113+98 ask@216+98 " },
    };
    // A subscription removes the subscribe button, gifts remove the ask button and a missing app
    // removes the app button. With all three nothing is left, so the first case has no bar; with
    // none of them the last case shows three buttons.
    for (const Case& each : cases) {
        auto home = openZoneWith(each.app, each.gifts, each.subscribed);
        EXPECT_EQ(barOf(*home), each.bar) << "subscribed " << each.subscribed << " app " << each.app << " gifts " << each.gifts;
        EXPECT_EQ(titlesNotUnderIcons(*home), "") << "subscribed " << each.subscribed << " app " << each.app << " gifts " << each.gifts;
        navigation().popToRootViewControllerAnimated(false);
        driver.runUntilIdle();
        // The subscription lives in the database and would outlast the page, so a subscribed case
        // would otherwise change the bar of the ones after it.
        DatabaseManager::sharedDatabaseManager()->cleanAllSubscribeData();
        clock->advance(10);
    }
}

TEST_F(StrategyHomeBarTest, WithoutGamesOnlyTheLocalModeShowsTheSubscribeButton)
{
    Config::setEnableGame(false);
    auto home = openZoneWith(true, false, false);
    EXPECT_EQ(barOf(*home), "no bar");
    navigation().popToRootViewControllerAnimated(false);
    driver.runUntilIdle();
    clock->advance(10);
    // The local mode brings back the subscribe button alone, at full width, although this zone has
    // an app and no gifts and would otherwise fill three places.
    Config::setLocalAd(true);
    home = openZoneWith(true, false, false);
    EXPECT_EQ(barOf(*home), "sub@26+268 ");
}

TEST_F(StrategyHomeBarTest, ASubscriptionThatIsTakenPromptsReportsAndRelaysTheBar)
{
    auto home = openZoneWith(true, false, false);
    int notices = 0;
    // The observer is added before the tap, so that a notice sent during the tap itself is
    // counted.
    auto observer = NSNotificationCenter::defaultCenter().addObserver("STRATEGY_SUBSCIBED_NOTIFICATION", nullptr, [&](const NSNotification&) { ++notices; });
    ASSERT_TRUE(driver.tap(home->subscriptionBtn()));
    driver.runUntilIdle();
    EXPECT_TRUE(home->strategyDetail()->isSubscribed());
    EXPECT_TRUE(driver.findByText("我知道啦"));
    // Exactly one notice is expected; a second one would make its listeners do their work twice.
    EXPECT_EQ(notices, 1);
    // The bar had three buttons when the page opened; after subscribing the subscribe button must
    // go while the app button stays.
    EXPECT_TRUE(home->subscriptionBtn()->isHidden());
    EXPECT_FALSE(home->downLoadBestStrategyBtn()->isHidden());
}

TEST_F(StrategyHomeBarTest, ARefusedSubscriptionLeavesTheBarAsItWas)
{
    auto home = openZoneWith(true, false, false);
    // Kept as text to show afterwards that neither the buttons nor their places have moved.
    std::string before = barOf(*home);
    int notices = 0;
    auto observer = NSNotificationCenter::defaultCenter().addObserver("STRATEGY_SUBSCIBED_NOTIFICATION", nullptr, [&](const NSNotification&) { ++notices; });
    // Cut off only now, because the page needs the network to load.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    ASSERT_TRUE(driver.tap(home->subscriptionBtn()));
    driver.runUntilIdle();
    EXPECT_FALSE(home->strategyDetail()->isSubscribed());
    EXPECT_FALSE(driver.findByText("我知道啦"));
    EXPECT_FALSE(hasToast("订阅成功"));
    EXPECT_EQ(notices, 0);
    EXPECT_FALSE(home->subscriptionBtn()->isHidden());
    EXPECT_EQ(barOf(*home), before);
}

TEST_F(StrategyHomeBarTest, AGiftAskIsShownAsTakenOnlyWhenTheServiceTakesIt)
{
    struct Case {
        const char* reply;
        bool offline;
        bool taken;
    };
    // The last case carries an accepting reply that must not count: offline the ask fails before
    // any answer.
    const Case cases[] = {
        { R"({"success": true})", false, true },
        { R"({"success": false})", false, false },
        { R"({"success": true})", true, false },
    };
    for (const Case& each : cases) {
        // The reply is held back so that the state between tap and answer can be checked.
        addContentRoute("test.ask", "rest/cont/subscribe/qiu", each.reply, R"(, "fault": {"kind": "hold"})");
        auto home = openZoneWith(false, false, false);
        auto ask = home->askGiftBtn();
        ASSERT_TRUE(ask);
        if (each.offline)
            Reachability::setStatusOverride(Reachability::Status::NotReachable);
        ASSERT_TRUE(driver.tap(ask));
        // The button waits for the answer (offline there is none).
        EXPECT_EQ(ask->isEnabled(), each.offline);
        EXPECT_FALSE(hasToast("您已成功求购该礼包，当该礼包上架时，我们会在第一时间通知您，请注意查看您的消息哦"));
        if (!each.offline) {
            // The reply can be released only once the request has arrived and is being held.
            ASSERT_TRUE(waitFor([&] { return !requestsTo(kHomeBarAsk).empty(); }));
            portal().releaseHeldReply();
        }
        // The sign of the end differs: a taken ask leaves the button disabled for good, so waiting
        // for it to be enabled would run out of time.
        ASSERT_TRUE(waitFor([&] { return each.taken ? home->isAskGift() : ask->isEnabled(); })) << each.reply;
        EXPECT_EQ(hasToast("您已成功求购该礼包，当该礼包上架时，我们会在第一时间通知您，请注意查看您的消息哦"), each.taken) << each.reply;
        EXPECT_EQ(ask->isEnabled(), !each.taken);
        EXPECT_EQ(ask->currentTitle(), each.taken ? std::optional<std::string>("已求购") : std::optional<std::string>("求礼包"));
        // The network is restored before the next round, whose page has to load.
        Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
        toasts.clear();
        portal().clearRequests();
        navigation().popToRootViewControllerAnimated(false);
        driver.runUntilIdle();
        clock->advance(10);
    }
}

// The ask state is asked beside the game's brief, which the page waits for:
// either may answer first. A held reply decides which.
TEST_F(StrategyHomeBarTest, AnAskAnsweredBeforeOrAfterThePageIsShownShowsItAsTaken)
{
    for (bool beforePage : { true, false }) {
        SCOPED_TRACE(beforePage ? "answered before the page" : "answered after the page");
        addZone(false, false, false);
        std::shared_ptr<StrategyHomeViewController> home;
        if (beforePage) {
            // Holding the game's brief keeps the page from being shown while the ask state is
            // answered at once.
            ASSERT_TRUE(portal().setFault("mgame.top.gamesBriefInfo", PortalFault { .kind = PortalFault::Kind::Hold }));
            addContentRoute("test.asked", "rest/cont/subscribe/isqiu", R"({"success": true})");
            // The page is pushed by hand here, because openZoneWith expects it to be shown on
            // return and the held brief prevents that.
            home = std::make_shared<StrategyHomeViewController>();
            home->setStrategyID(501);
            push(home);
            ASSERT_TRUE(waitFor([&] { return home->isAskGift(); }));
            // This proves the order: the answer is already known while the page is still waiting.
            EXPECT_FALSE(home->isPageShown());
            portal().releaseHeldReply();
            ASSERT_TRUE(waitFor([&] { return home->isPageShown(); }));
            layOut();
        } else {
            // Here the ask state is held instead, so the page first shows the button as not yet
            // asked and must change it when the answer comes in.
            addContentRoute("test.asked", "rest/cont/subscribe/isqiu", R"({"success": true})", R"(, "fault": {"kind": "hold"})");
            home = openZoneWith(false, false, false);
            ASSERT_TRUE(home->askGiftBtn());
            EXPECT_TRUE(home->askGiftBtn()->isEnabled());
            EXPECT_EQ(home->askGiftBtn()->currentTitle(), std::optional<std::string>("求礼包"));
            portal().releaseHeldReply();
            ASSERT_TRUE(waitFor([&] { return home->isAskGift(); }));
        }
        // Both orders must end alike, so these checks are shared: the button exists, is disabled
        // and says the gift was asked for.
        ASSERT_TRUE(home->askGiftBtn());
        EXPECT_FALSE(home->askGiftBtn()->isEnabled());
        EXPECT_EQ(home->askGiftBtn()->currentTitle(), std::optional<std::string>("已求购"));
        // The faults are cleared so that the hold on the brief does not stop the next round's page
        // from being shown.
        portal().clearFaults();
        navigation().popToRootViewControllerAnimated(false);
        driver.runUntilIdle();
        clock->advance(10);
    }
}

TEST_F(StrategyHomeBarTest, AGroupWithoutPicturesSaysSoInsteadOfOpeningTheViewer)
{
    addRoute(R"({"name": "test.empty", "path": "/content/cms/v3/rest/cont/strategy/picGroup/502/", "body": {"result": []}})");
    // No list ad comes later to reload the rows under the finger.
    Config::setEnableAD(false);
    auto pictures = std::make_shared<StrategyCMSImageViewController>();
    pictures->setStrategyID(7);
    pictures->setMenuID(3);
    push(pictures);
    // Two rows are needed: the first group has pictures and the second is group 502, whose route
    // above answers with an empty list.
    ASSERT_TRUE(waitFor([&] { return pictures->photoTableView()->photosArray().size() >= 2; }));
    // With ads off the ad step still answers, a second later.
    clock->advance(1);
    // Tapping waits until the refresh is over, since the cells are looked up by their place in the
    // table.
    ASSERT_TRUE(waitFor([&] { return !pictures->photoTableView()->tableView()->isRefreshing(); }));
    settle();
    layOut();
    auto& table = *pictures->photoTableView()->tableView();
    // A group with pictures opens the viewer.
    ASSERT_TRUE(driver.tap(table.cellForRowAtIndexPath(NSIndexPath(0, 0))));
    // The first row proves that a tap can open the viewer, so that its absence for the second row
    // means something.
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<PhotoViewController*>(topScreen()) != nullptr; }));
    navigation().popToViewController_animated(pictures.get(), false);
    layOut();

    auto emptyGroup = table.cellForRowAtIndexPath(NSIndexPath(0, 1));
    ASSERT_TRUE(emptyGroup);
    ASSERT_TRUE(driver.tap(emptyGroup));
    ASSERT_TRUE(pictures->detail());
    // Confirms that the tap asked for group 502, so the toast below belongs to the empty group.
    ASSERT_EQ(pictures->detail()->picGroupId, 502);
    ASSERT_TRUE(waitFor([&] { return hasToast("内容暂时为空，敬请期待～"); }));
    // The page must still be on top: the message takes the place of the viewer and does not appear
    // over it.
    EXPECT_EQ(topScreen(), pictures.get());
}

} // namespace
