/*
 * Taps the strategy button on the gift page under two refusing replies and one accepting reply.
 * The fixture pushes a page for gift 7001, and the test then checks the posted body, the toast,
 * the button and the ask state stored for game 20001. Rounds share the database, the portal and
 * the toast list, so the refusals must come first and requests and toasts are emptied at the end
 * of a round.
 */
#include "tests/gift/GiftScreenTest.h"

#include "Controller/Gift/GiftDetailBottomView.h"
#include "Controller/Gift/GiftDetailViewController.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/foundation/JSON.h"
#include "platform/ui/UIButton.h"

namespace {

constexpr const char* kAsk = "/content/cms/v3/rest/cont/subscribe/qiu";

class GiftZoneAskTest : public GiftScreenTest {
protected:
    std::shared_ptr<GiftDetailViewController> openGiftWithoutZone()
    {
        answerDetailWith(giftJson(7001, now() - 3600, now() + 86400));
        auto detail = std::make_shared<GiftDetailViewController>();
        detail->setGiftId(7001);
        push(detail);
        // The view may not exist yet, so the pointer is tested before its hidden flag; a tap
        // before the bar shows would have no target.
        EXPECT_TRUE(waitFor([&] { return detail->bottomContainerView() && !detail->bottomContainerView()->isHidden(); }));
        settle();
        layOut();
        return detail;
    }

    bool hasToast(const std::string& text) const { return std::find(toasts.begin(), toasts.end(), text) != toasts.end(); }
};

TEST_F(GiftZoneAskTest, AskingForAZoneSendsTheGameAndFollowsTheAnswer)
{
    struct Case {
        const char* reply;
        int status;
        bool taken;
    };
    // A taken ask is remembered and not sent again: it comes last.
    const Case cases[] = {
        { R"({"success": 0})", 200, false },
        { R"({})", 500, false },
        { R"({"success": 1})", 200, true },
    };
    for (const Case& each : cases) {
        // The reply is pasted in as raw JSON, not as a quoted string: the second case ends in
        // "status": 500, "body": {}}.
        addRoute(R"({"name": "test.ask", "method": "POST", "path": "/content/cms/v3/rest/cont/subscribe/qiu", "status": )" + std::to_string(each.status)
            + R"(, "body": )" + each.reply + "}");
        auto detail = openGiftWithoutZone();
        // The bar is built anew with each answer about the gift: the
        // button is the one on screen at each step.
        auto button = [&] { return detail->bottomView()->goStrategyButton(); };
        ASSERT_TRUE(button());
        ASSERT_TRUE(driver.tap(button()));
        ASSERT_TRUE(waitFor([&] { return !requestsTo(kAsk).empty(); }));
        // Both sides are parsed first, so spacing in the body does not matter.
        EXPECT_EQ(JSON::parseOrNull(requestsTo(kAsk).back().bodyText()), JSON::parseOrNull(R"({"gameCode": "20001", "type": "0", "gameName": "测试游戏"})"));
        if (each.taken) {
            ASSERT_TRUE(waitFor([&] { return hasToast("您已成功求购该攻略，当该攻略上架时，我们会在第一时间通知您，请注意查看您的消息哦～！"); }));
            EXPECT_FALSE(button()->isEnabled());
        } else {
            ASSERT_TRUE(waitFor([&] { return button()->isEnabled(); })) << each.reply;
            EXPECT_TRUE(hasToast("数据加载异常，请稍后重试"));
        }
        // The stored state must agree with the button: false after both refusals, true after the
        // accepted ask.
        EXPECT_EQ(DatabaseManager::sharedDatabaseManager()->gameAskStrategyState(20001), each.taken);
        navigation().popToRootViewControllerAnimated(false);
        driver.runUntilIdle();
        portal().clearRequests();
        toasts.clear();
    }
}

} // namespace
