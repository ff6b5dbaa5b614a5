/*
 * Runs the gift screens on a navigation stack the way a user would: screens are pushed, buttons
 * and cells tapped and the clock moved on, then titles, toasts, alerts and sent requests are read.
 * Routes and identities are set before the step that depends on them, because a screen loads and
 * checks the user when it appears. After a push or a tap the tests wait or lay out again before
 * they look for views, as cells and panels come into being late. The captcha and code card tests
 * drive their views directly, with no screen or request.
 */
#include "GiftScreenTest.h"

#include "Controller/Gift/GiftDetailBottomView.h"
#include "Controller/Gift/GiftDetailViewController.h"
#include "Controller/Gift/GiftColumnControl.h"
#include "Controller/Gift/GiftListView.h"
#include "Controller/Gift/GiftListViewController.h"
#include "Controller/Gift/GiftPromptView.h"
#include "Controller/Gift/GiftView.h"
#include "Controller/Gift/MyGiftListViewController.h"
#include "Controller/Gift/PopGameGiftListViewController.h"
#include "Controller/Gift/VcodeView.h"
#include "Model/Gift/Gift.h"
#include "UIHelper/PullTableView.h"
#include "UIHelper/StatusView.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/foundation/JSON.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILocalNotification.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UITextView.h"

namespace {

class GiftScreenFlowTest : public GiftScreenTest {
protected:
    std::shared_ptr<GiftDetailViewController> openDetail(int64_t giftId)
    {
        auto detail = std::make_shared<GiftDetailViewController>();
        detail->setGiftId(giftId);
        push(detail);
        // Either sign ends the wait: the loading page has gone, or the bottom bar is shown. The
        // layout that follows gives the buttons their places, so that they can be tapped.
        EXPECT_TRUE(waitFor([&] { return !detail->isLoadingPageShown() || !detail->bottomContainerView()->isHidden(); }));
        layOut();
        return detail;
    }

    // Null while nothing is presented, and also when the presented screen is not an alert, so
    // tests can wait on it as a condition.
    std::shared_ptr<UIAlertController> alert() { return std::dynamic_pointer_cast<UIAlertController>(navigation().presentedViewController()); }

    // The gift reminders among the scheduled notifications.
    static std::vector<std::shared_ptr<UILocalNotification>> giftReminders()
    {
        std::vector<std::shared_ptr<UILocalNotification>> reminders;
        for (const auto& scheduled : UIApplication::sharedApplication().scheduledLocalNotifications()) {
            if (scheduled->userInfo.contains(GiftDetailViewController::kReminderKey))
                reminders.push_back(scheduled);
        }
        return reminders;
    }
};

} // namespace

TEST_F(GiftScreenFlowTest, GiftBoxWithoutIdentityGoesBack)
{
    auto home = topScreen();
    push(std::make_shared<MyGiftListViewController>());
    // With no identity the box closes itself, so the wait is for the earlier screen to be on top
    // again, not for a list.
    ASSERT_TRUE(waitFor([&] { return topScreen() == home; }));
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "请先登录orvik通行证"), toasts.end());
}

TEST_F(GiftScreenFlowTest, GiftBoxListsTheClaimedGiftsWithItsPictureRow)
{
    GiftIdentity::bindSiteAccount();
    auto box = std::make_shared<MyGiftListViewController>();
    push(box);
    ASSERT_TRUE(waitFor([&] { return box->listView()->giftList().size() == 3; }));
    layOut();
    EXPECT_TRUE(box->stateView()->isHidden());
    auto& table = *box->listView()->giftListTableView();
    // Three gifts plus the picture row. Row 2 is the last gift, 82 high, and row 3 is the picture,
    // 35 high.
    EXPECT_EQ(table.numberOfRowsInSection(0), 4);
    EXPECT_EQ(table.rectForRowAtIndexPath(NSIndexPath(0, 2)).size.height, 82);
    EXPECT_EQ(table.rectForRowAtIndexPath(NSIndexPath(0, 3)).size.height, 35);
    // The picture row shows its drawing whole, at its own shape, within the
    // row: drawn from its left end to its right end, nothing cut.
    table.scrollToRowAtIndexPath_atScrollPosition_animated(NSIndexPath(0, 3), UITableViewScrollPosition::Bottom, false);
    layOut();
    auto footer = table.cellForRowAtIndexPath(NSIndexPath(0, 3));
    ASSERT_TRUE(footer);
    // The search is confined to the footer cell, so that an image view elsewhere on the screen
    // cannot be taken for the picture.
    auto picture = driver.findWhere([&](UIView& view) { return dynamic_cast<UIImageView*>(&view) && view.isDescendantOfView(footer.get()); });
    ASSERT_TRUE(picture);
    auto* pictureView = dynamic_cast<UIImageView*>(picture.get());
    ASSERT_TRUE(pictureView->image());
    // Equal sizes mean the image is neither stretched nor cropped by its view; the next check
    // makes sure the view itself lies inside the row.
    EXPECT_EQ(pictureView->image()->size(), pictureView->bounds().size);
    EXPECT_TRUE(CGRectContainsRect(footer->bounds(), picture->convertRect_toView(picture->bounds(), footer.get())));
    ASSERT_EQ(requestsTo("/mgame/api/v1/user/getuserinfo").size(), 1u);
    EXPECT_EQ(requestsTo("/mgame/api/v1/gift/mygift")[0].query, "page=1&pageSize=20&gameType=0&osType=2&typeId=0");

    // A refused identity is cleared and the box closes.
    addGiftRoute("info.refused", "user/getuserinfo", R"({"errno": 3, "message": "失效"})");
    navigation().popViewControllerAnimated(false);
    // The same controller is pushed again, so its appearance runs the identity check a second time
    // and now meets the refusal.
    push(box);
    ASSERT_TRUE(waitFor([&] { return topScreen() != box.get(); }));
    // The refusal must clear the stored user too; closing the box alone would leave a rejected
    // identity in use.
    EXPECT_EQ(QGUser::userAvailable(), 0);
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "请登录orvik通行证"), toasts.end());
}

TEST_F(GiftScreenFlowTest, OneGamesGiftsOpenTheirDetail)
{
    auto gifts = std::make_shared<PopGameGiftListViewController>();
    gifts->setGameCode(20001);
    push(gifts);
    ASSERT_TRUE(waitFor([&] { return gifts->listView()->giftList().size() == 3; }));
    layOut();
    auto sent = requestsTo("/mgame/api/v1/gift/gamegiftlist");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].query, "page=1&pageSize=20&gameType=0&osType=2&gameCode=20001&showType=0");
    auto& table = *gifts->listView()->giftListTableView();
    EXPECT_EQ(table.numberOfRowsInSection(0), 3);
    // Row 1 is the second gift of the answer, 70002, so opening the first or last gift by mistake
    // would be noticed below.
    ASSERT_TRUE(driver.tap(table.cellForRowAtIndexPath(NSIndexPath(0, 1))));
    layOut();
    auto* detail = dynamic_cast<GiftDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->giftId(), 70002);
}

TEST_F(GiftScreenFlowTest, DetailByIdLoadsAndAPassportUserClaimsACode)
{
    // Issued 100 seconds ago and ending in a day, so the gift can be claimed right now and the
    // button is enabled.
    answerDetailWith(giftJson(70001, now() - 100, now() + 86400));
    GiftIdentity::logInWithPassport();
    auto detail = openDetail(70001);
    ASSERT_TRUE(detail->gift());
    EXPECT_EQ(detail->gift()->giftName, "测试礼包");
    auto claim = detail->bottomView()->claimGiftButton();
    EXPECT_TRUE(claim->isEnabled());
    EXPECT_EQ(claim->titleForState(UIControlStateNormal), "领取礼包");
    // The identity check on appearance accepted the passport login.
    EXPECT_FALSE(detail->bindAuthorizationRequired());

    ASSERT_TRUE(driver.tap(claim));
    // The code arrives with a reply, so the card showing it does not exist directly after the tap
    // and has to be waited for.
    ASSERT_TRUE(waitFor([&] { return detail->giftView() != nullptr; }));
    layOut();
    EXPECT_EQ(detail->giftView()->giftAccount(), "XJYZ8K2M4N6P");
    // The times have not changed; the state is 3 because the gift now holds a code, and the
    // button's title follows it.
    EXPECT_EQ(detail->gift()->giftStatus(), 3);
    EXPECT_EQ(claim->titleForState(UIControlStateNormal), "查看礼包");
    // One tap sends one claim.
    ASSERT_EQ(requestsTo("/mgame/api/v1/gift/qiangpost2").size(), 1u);
    // The code came from the stock: the gift, shared with the list that
    // opened it, counts one less.
    EXPECT_EQ(detail->gift()->qiangResidue, 9);

    // Copying puts exactly the code on the pasteboard.
    ASSERT_TRUE(driver.tap(detail->giftView()->copyGiftAccountButton()));
    EXPECT_EQ(UIPasteboard::generalPasteboard()->string(), "XJYZ8K2M4N6P");
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "礼包账号已复制"), toasts.end());
}

TEST_F(GiftScreenFlowTest, PhoneBoundUsersAreAskedToLogInAndNewUsersToRegister)
{
    answerDetailWith(giftJson(70001, now() - 100, now() + 86400));
    auto detail = openDetail(70001);
    ASSERT_TRUE(driver.tap(detail->bottomView()->claimGiftButton()));
    layOut();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "登录orvik通行证后\n才能领取礼包");
    // The first alert is dismissed before the second tap, otherwise alert() could still return the
    // old one.
    ASSERT_TRUE(driver.tap(driver.findByText("取消")));
    layOut();

    // The account is bound while the detail is already open, so the tap has to look at the
    // identity anew and ask with a different title.
    GiftIdentity::bindSiteAccount();
    ASSERT_TRUE(driver.tap(detail->bottomView()->claimGiftButton()));
    layOut();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "登录orvik通行证");
    // Neither tap may send a claim, since a passport login is still missing.
    EXPECT_TRUE(requestsTo("/mgame/api/v1/gift/qiangpost2").empty());
}

TEST_F(GiftScreenFlowTest, ARemovedGiftIsAnnouncedAndTheScreenCloses)
{
    // The route answers the detail request with an error in place of a gift, so the screen has
    // nothing to show.
    addGiftRoute("info.gone", "gift/giftinfo", R"({"errno": 101, "message": "不存在"})");
    auto home = topScreen();
    auto detail = std::make_shared<GiftDetailViewController>();
    detail->setGiftId(5);
    push(detail);
    ASSERT_TRUE(waitFor([&] { return alert() != nullptr; }));
    EXPECT_EQ(alert()->message(), "礼包可能已被下架或不存在");
    // Nothing is loading any more: the page under the alert stands still.
    ASSERT_TRUE(detail->loadingView());
    EXPECT_FALSE(detail->loadingView()->isAnimating());
    layOut();
    // Confirming the alert is what closes the screen; until then the page stays underneath.
    ASSERT_TRUE(driver.tap(driver.findByText("确定")));
    ASSERT_TRUE(waitFor([&] { return topScreen() == home; }));
}

TEST_F(GiftScreenFlowTest, AGiftIssuedInTenMinutesOffersAReminderThenCountsDown)
{
    // Issue is 600 seconds away, far enough for the reminder banner to be offered; the claim
    // button keeps its title but is disabled.
    answerDetailWith(giftJson(70009, now() + 600, now() + 86400));
    auto detail = openDetail(70009);
    ASSERT_TRUE(detail->promptView());
    auto claim = detail->bottomView()->claimGiftButton();
    EXPECT_FALSE(claim->isEnabled());
    EXPECT_EQ(claim->titleForState(UIControlStateDisabled), "领取礼包");

    ASSERT_TRUE(driver.tap(detail->promptView()->button()));
    auto scheduled = giftReminders();
    ASSERT_EQ(scheduled.size(), 1u);
    // The reminder fires 300 seconds before the issue, here 300 seconds from now.
    EXPECT_EQ(scheduled[0]->fireDate->timeIntervalSince1970(), detail->gift()->sendTime - 300);
    // The gift id is stored as text and identifies which gift the reminder belongs to.
    EXPECT_EQ(scheduled[0]->userInfo[GiftDetailViewController::kReminderKey], Value("70009"));
    EXPECT_EQ(scheduled[0]->alertAction, "查看");
    // A notification must survive being written to a dictionary and read back, with its action
    // title intact.
    EXPECT_EQ(UILocalNotification::notificationWithDictionary(scheduled[0]->dictionary())->alertAction, "查看");
    EXPECT_EQ(detail->promptView()->button()->titleForState(UIControlStateNormal), "已设置提醒");
    // The same button works as a switch: a second tap takes the reminder back.
    ASSERT_TRUE(driver.tap(detail->promptView()->button()));
    EXPECT_TRUE(giftReminders().empty());

    // Five minutes on the banner leaves and the button counts down.
    driver.advance(301);
    layOut();
    // 600 - 301 leaves 299 seconds, which is inside the last five minutes, so a reminder would
    // come too late.
    EXPECT_FALSE(detail->promptView());
    driver.advance(1);
    // 600 - 302 leaves 298 seconds, that is 4 minutes and 58 seconds.
    EXPECT_EQ(claim->titleForState(UIControlStateDisabled), "4min58s");
}

TEST_F(GiftScreenFlowTest, AReloadLeavesOneRequestForTheDraw)
{
    // A gift only offered in the draw, which opens in two minutes.
    int64_t start = static_cast<int64_t>(now());
    // With qiangShow 0 and taoShow 1 the draw's timer is what matters here. It opens 120 seconds
    // after the start, while the gift itself is already running.
    answerDetailWith(R"({"giftId": 70011, "giftName": "测试礼包", "gameName": "测试游戏", "gameCode": 20001, "rate": 1, "qiangShow": 0,
        "taoShow": 1, "sendTime": )" + std::to_string(start - 100) + R"(, "endTime": )" + std::to_string(start + 86400)
        + R"(, "taoStartTime": )" + std::to_string(start + 120) + R"(, "taoEndTime": )" + std::to_string(start + 86400) + "}");
    auto detail = openDetail(70011);
    // Counts the detail requests afresh on each call, so the same expression serves before and
    // after the reload.
    auto loads = [&] { return requestsTo("/mgame/api/v1/gift/giftinfo").size(); };
    ASSERT_EQ(loads(), 1u);

    // Becoming active again reloads the detail, which sets the draw's
    // timer anew.
    UIApplication::sharedApplication().resignActive();
    UIApplication::sharedApplication().becomeActive();
    ASSERT_TRUE(waitFor([&] { return loads() == 2 && !detail->isLoadingPageShown(); }));

    // One second past the opening, so a timer left over from the first load would be due as well
    // as the new one.
    driver.advance(121);
    // The wait accepts three or more, and the exact check after it catches a surplus: a leftover
    // timer would bring a fourth request.
    ASSERT_TRUE(waitFor([&] { return loads() >= 3 && !detail->isLoadingPageShown(); }));
    EXPECT_EQ(loads(), 3u);
}

TEST_F(GiftScreenFlowTest, ACoveredDetailStopsItsCountdownAndCountsAnewOnReturn)
{
    answerDetailWith(giftJson(70009, now() + 600, now() + 86400));
    auto detail = openDetail(70009);
    auto claim = detail->bottomView()->claimGiftButton();
    driver.advance(301);
    layOut();
    driver.advance(1);
    auto shown = claim->titleForState(UIControlStateDisabled);
    EXPECT_EQ(shown, "4min58s");

    // A plain screen covers the detail without removing it from the stack.
    push(std::make_shared<UIViewController>());
    driver.advance(2);
    // Two seconds pass while it is covered and the title stands still, which shows that the
    // countdown has stopped.
    EXPECT_EQ(claim->titleForState(UIControlStateDisabled), shown);

    navigation().popViewControllerAnimated(false);
    ASSERT_TRUE(waitFor([&] { return !detail->isLoadingPageShown(); }));
    driver.advance(1);
    // 301 + 1 + 2 + 1 seconds have passed, leaving 295, that is 4min55s. The rest is worked out
    // from the clock; going on from the old title would have given 4min57s.
    EXPECT_EQ(claim->titleForState(UIControlStateDisabled), "4min55s");
}

TEST_F(GiftScreenFlowTest, AStrategyAskIsRecordedOnlyWhenThePortalTookIt)
{
    // Each case has a game code of its own, because the asked state is stored per game and would
    // otherwise carry over to the next case.
    struct Case {
        int64_t gameCode;
        const char* reply;
        bool asked;
        std::vector<std::string> toasts;
    };
    const std::string taken = "您已成功求购该攻略，当该攻略上架时，我们会在第一时间通知您，请注意查看您的消息哦～！";
    // Success depends on the body, not on the status alone: success 0 in an ordinary reply is a
    // failure too. The failed status shows the same toast twice, and the test expects both.
    const Case cases[] = {
        { 30001, R"("body": {"success": 1})", true, { taken } },
        { 30002, R"("body": {"success": 0})", false, { "数据加载异常，请稍后重试" } },
        { 30003, R"("status": 500, "body": {"error": "busy"})", false, { "数据加载异常，请稍后重试", "数据加载异常，请稍后重试" } },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.gameCode);
        std::string code = std::to_string(entry.gameCode);
        // The route matches on the game code in the body, so a case gets its own reply. The hold
        // fault keeps that reply back once, until releaseHeldReply() lets it go.
        addRoute(R"({"name": "ask.)" + code + R"(", "method": "POST", "path": "/content/cms/v3/rest/cont/subscribe/qiu",
            "bodyFields": {"gameCode": ")" + code + R"("}, "fault": {"kind": "hold", "times": 1}, )" + entry.reply + "}");
        // Gives each case its own gift id: 30002 % 100 is 2, which makes 70002.
        int64_t giftId = 70000 + entry.gameCode % 100;
        std::string gift = giftJson(giftId, now() - 100, now() + 86400);
        // Puts the case's code in place of the default game code. If 20001 were not in the text,
        // find() would give npos and replace() would throw.
        gift.replace(gift.find("20001"), 5, code);
        // Tied to the gift id in the query, so that routes from earlier cases, which remain in
        // place, do not answer for this gift.
        addGiftRoute("info." + code, "gift/giftinfo", R"({"errno": 0, "data": {"list": [)" + gift + "]}}",
            R"(, "query": {"giftId": ")" + std::to_string(giftId) + R"("})");
        auto detail = openDetail(giftId);
        auto ask = detail->bottomView()->goStrategyButton();
        EXPECT_EQ(ask->titleForState(UIControlStateNormal), "求攻略");
        // Opening the detail may have shown toasts of its own; clearing them leaves those of the
        // ask to be counted.
        toasts.clear();

        // The answer is held back, so that the button is seen while the ask
        // is on its way.
        ASSERT_TRUE(driver.tap(ask));
        EXPECT_FALSE(ask->isEnabled());
        portal().releaseHeldReply();
        ASSERT_TRUE(waitFor([&] { return toasts.size() == entry.toasts.size(); }));
        EXPECT_EQ(toasts, entry.toasts);
        auto sent = requestsTo("/content/cms/v3/rest/cont/subscribe/qiu");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(JSON::parseOrNull(sent.back().bodyText()),
            Value::dictionary({ { "gameCode", Value(code) }, { "type", Value("0") }, { "gameName", Value("测试游戏") } }));
        // The stored state decides whether the ask is remembered, so a failed ask must not be
        // recorded.
        EXPECT_EQ(DatabaseManager::sharedDatabaseManager()->gameAskStrategyState(entry.gameCode), entry.asked);
        // After a success the button stays disabled with its new title; after a failure it can be
        // tapped again for another try.
        EXPECT_EQ(ask->isEnabled(), !entry.asked);
        EXPECT_EQ(ask->titleForState(UIControlStateNormal), entry.asked ? "已求购" : "求攻略");
        navigation().popViewControllerAnimated(false);
        layOut();
    }

    // A gift of no game asks nobody.
    size_t before = requestsTo("/content/cms/v3/rest/cont/subscribe/qiu").size();
    std::string gift = giftJson(70040, now() - 100, now() + 86400);
    // The gift's game code becomes 0, which stands for no game.
    gift.replace(gift.find("20001"), 5, "0");
    addGiftRoute("info.none", "gift/giftinfo", R"({"errno": 0, "data": {"list": [)" + gift + "]}}", R"(, "query": {"giftId": "70040"})");
    auto detail = openDetail(70040);
    ASSERT_TRUE(driver.tap(detail->bottomView()->goStrategyButton()));
    // A request that must not happen cannot be waited for, so the test lets pending work finish
    // and then compares the count with the one taken before.
    settle();
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/cont/subscribe/qiu").size(), before);
    EXPECT_TRUE(detail->bottomView()->goStrategyButton()->isEnabled());
}

TEST_F(GiftScreenFlowTest, CaptchaAnswersAreTheTappedPositions)
{
    auto panel = VcodeView::loadFromXib();
    // Collects what the panel reports, so both the number of finished codes and their text can be
    // checked.
    struct Listener : VcodeViewDelegate {
        void vcodeViewDidPressRetryButton(VcodeView&) override { ++retries; }
        void vcodeView_didFilledUpWithCode(VcodeView*, const std::string& code) override { codes.push_back(code); }
        int retries = 0;
        std::vector<std::string> codes;
    };
    auto listener = std::make_shared<Listener>();
    panel->setDelegate(listener);
    for (long tile : { 4, 0 })
        panel->choiceBoxButtonPressed(tile);
    // Delete removes the latest answer, tile 0, and leaves tile 4.
    panel->deleteButtonPressed();
    EXPECT_EQ(panel->answerCount(), 1u);
    for (long tile : { 0, 8, 2 })
        panel->choiceBoxButtonPressed(tile);
    // The fourth answer completed the code, so a fifth tap must neither add to it nor report it
    // again.
    panel->choiceBoxButtonPressed(5);
    // The answers are 4, 0, 8 and 2. A tile of the three-wide grid becomes column then row, four
    // digits each: tile 2 is column 2, row 0, hence 00020000, and tile 7 is column 1, row 2, hence
    // 00010002.
    EXPECT_EQ(listener->codes, std::vector<std::string> { "00010001000000000002000200020000" });
    EXPECT_EQ(VcodeView::codeForTile(7), "00010002");

    // Without an image there is nothing to answer, so the tiles are hidden and a tap asks for a
    // new picture.
    panel->setVcodeImage(nullptr);
    EXPECT_TRUE(panel->retryTapEnabled());
    EXPECT_TRUE(panel->contentView()->isHidden());
    panel->retry();
    EXPECT_EQ(listener->retries, 1);
    // A retry also empties the answers, since positions tapped on the old picture mean nothing on
    // the next.
    EXPECT_EQ(panel->answerCount(), 0u);
}

TEST_F(GiftScreenFlowTest, CodeCardSplitsLongValues)
{
    struct Case {
        std::string value;
        size_t lines;
        std::string shown;
    };
    // A line holds 16 characters: 20 are split into 16 and 4, and 40 into 16, 16 and 8. The line
    // breaks are for display, and the count comes back through the second argument.
    const Case cases[] = {
        { "ABCDEFGH", 1, "ABCDEFGH" },
        { "ABCDEFGHIJKLMNOPQRST", 2, "ABCDEFGHIJKLMNOP\nQRST" },
        { std::string(40, 'x'), 3, std::string(16, 'x') + "\n" + std::string(16, 'x') + "\n" + std::string(8, 'x') },
    };
    for (const auto& c : cases) {
        size_t lines = 0;
        EXPECT_EQ(GiftView::splitStringForDisplay(c.value, lines), c.shown);
        EXPECT_EQ(lines, c.lines);
    }
    auto card = GiftView::loadFromXib();
    card->setGiftAccount_password_tao(std::string(40, 'x'), std::string(""), false);
    // An empty password counts as none, so no view is made for it; with the last argument false
    // there is no button to go on drawing either.
    EXPECT_FALSE(card->giftPassword());
    EXPECT_FALSE(card->giftPasswordValueTextView());
    EXPECT_FALSE(card->continueTaoButton());
    EXPECT_EQ(card->giftAccountValueTextView()->frame().size.height, 41);
}

TEST_F(GiftScreenFlowTest, GiftCentreColumnsAskTheirTagsForTheChosenKind)
{
    auto centre = std::make_shared<GiftListViewController>();
    // The kind is chosen before the push, so the first request already carries gameType=1 and no
    // list of another kind has to be replaced.
    centre->setSegmentedControlTitleSelectedIndex(1);
    push(centre);
    // The column's table may not exist yet while waiting, so it is checked before its gifts are
    // counted.
    ASSERT_TRUE(waitFor([&] { return centre->currentGiftTableView() && centre->currentGiftTableView()->giftList().size() == 3; }));
    layOut();
    auto sent = requestsTo("/mgame/api/v1/gift/giftList");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().query, "page=1&pageSize=20&gameType=1&osType=2&typeId=0&giftTag=1");
    EXPECT_TRUE(hasPlainEvent("3级tab-头条礼包_端游推荐"));

    // A gift of the column opens its detail.
    auto table = centre->currentGiftTableView()->giftListTableView();
    ASSERT_TRUE(driver.tap(table->cellForRowAtIndexPath(NSIndexPath(0, 0))));
    layOut();
    auto* detail = dynamic_cast<GiftDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    // The detail is told that it was opened from a list, which sets this way in apart from others.
    EXPECT_EQ(detail->giftDetailFrom(), GiftDetailViewController::kFromList);
}
