/*
 * Logs in through a platform account in two ways: by the login screen's buttons, which lead to a
 * gateway page presented over it, and by calling its third-party login directly with a platform
 * number, uid, name and token. The button tests push a login screen, tap, let the driver go idle,
 * then answer or cancel the page found there. Results are read from the top screen, the shared
 * ZRUCManager and the requests the portal recorded. The manager's login state outlasts a single
 * login, so a test that logs in more than once has to reset it.
 */
#include "tests/usercenter/ScreenTestSupport.h"

#include "ZRUserCenter/Interface/ViewController/ZRUCLoginViewController.h"
#include "platform/web/UIWebView.h"
#include "tests/support/GatewayPage.h"
#include "tests/support/NeedsDisplay.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

// Sina Weibo and WeChat logins from the login screen, through the share
// gateway's authorisation page in an in-app page.
class PlatformLoginTest : public UserCenterScreenTest {
protected:
    std::shared_ptr<ZRUCLoginViewController> pushLogin()
    {
        auto login = ZRUCLoginViewController::initWithPresentType(0);
        push(login);
        return login;
    }

    // The gateway's page, once tapping a platform button presented it.
    std::shared_ptr<PlatformAuthorization> pageOver(const ZRUCLoginViewController& login)
    {
        // Work queued by the tap has to run before the page can be found. Without a page the
        // result is null, so callers assert on it.
        m_driver.runUntilIdle();
        return GatewayPage::presentedOver(login);
    }
};

TEST_F(PlatformLoginTest, EachPlatformButtonEndsThroughTheGatewayPageWithTheAppLoggedIn)
{
    SKIP_WITHOUT_DISPLAY();
    struct Case {
        const char* platform;
        // A function rather than a button, because each pass of the loop pushes a login screen of
        // its own.
        std::function<std::shared_ptr<UIButton>(ZRUCLoginViewController&)> button;
        const char* name;
        const char* scope;
        // The gateway knows the platforms by other numbers than the login screen: weibo is "1"
        // here and 2 there, weixin "22" here and 3 there.
        const char* gatewayPlatform;
    };
    const std::vector<Case> cases {
        { "weibo", [](ZRUCLoginViewController& login) { return login.weiboButton(); }, "weibo", "all", "1" },
        { "weixin", [](ZRUCLoginViewController& login) { return login.weiXinButton(); }, "weixin", "snsapi_userinfo", "22" },
    };
    for (const auto& [platform, button, name, scope, gatewayPlatform] : cases) {
        SCOPED_TRACE(platform);
        // The pass before ended logged in; without this reset its state would satisfy the
        // userLogined() check of the next one.
        ZRUCManager::sharedInstance().setUserLogined(false);
        // A recorder per pass, made before the tap, so that the count of 2 awaited below covers
        // this login alone.
        NotificationRecorder user({ "zruc_notification_user_info" });
        auto login = pushLogin();
        ASSERT_TRUE(tap(button(*login)));
        auto page = pageOver(*login);
        ASSERT_TRUE(page);
        ASSERT_TRUE(GatewayPage::answer(*page, "allow"));
        ASSERT_TRUE(waitFor([&] { return topScreen() == m_appScreen.get(); }));
        EXPECT_TRUE(ZRUCManager::sharedInstance().userLogined());
        // The user first, then, once it has come, the user's avatar, which
        // the app's screens already showing the user take up.
        ASSERT_TRUE(waitFor([&] { return user.count() == 2; }));
        EXPECT_EQ(user.received()[0].userInfo["userinfo"]["uid"].stringValue(), "100200");
        EXPECT_TRUE(user.received()[1].userInfo.contains("userAvatar"));
        EXPECT_TRUE(ZRUCManager::sharedInstance().userAvatar());

        // The portal keeps the requests of both passes, so the last one is the one this pass made.
        auto authorize = portal().requestsTo("/share/oauth2/authorize").back();
        EXPECT_EQ(authorize.queryValue("scope"), scope);
        EXPECT_EQ(authorize.queryValue("platform"), gatewayPlatform);
        EXPECT_EQ(authorize.queryValue("state").size(), 32u);
        EXPECT_EQ(authorize.queryValue("client_id"), ZRUCLoginViewController::passportLoginKeys(std::string(platform) == "weibo" ? 2 : 3).appKey);
        auto exchange = portal().requestsTo("/share/oauth2/access_token").back();
        EXPECT_THAT(exchange.bodyText(), HasSubstr("grant_type=authorization_code"));
        // The exchange goes out from the app, and its body must not carry a field or value with
        // "secret" in it.
        EXPECT_THAT(exchange.bodyText(), testing::Not(HasSubstr("secret")));
        auto passport = passportRequests("/appapi/partner/getToken").back();
        EXPECT_EQ(passport.queryValue("name"), name);
        EXPECT_EQ(passport.queryValue("open_id"), "open-77120");
        EXPECT_EQ(passport.queryValue("access_token"), "gw-token-5d1c");
        // Messages left showing would carry over into the next platform's pass.
        dismissMessages();
    }
}

// The handler has to run before the call returns, as the answers are compared without waiting. The
// case with platform 4 also has an empty uid and name, yet is refused for its platform, so that is
// tested first.
TEST_F(PlatformLoginTest, PreconditionsAnswerAtOnceAndLeaveTheScreenOpen)
{
    auto login = pushLogin();
    struct Case {
        long platform;
        const char* uid;
        const char* name;
        const char* message;
    };
    for (auto [platform, uid, name, message] : { Case { 4, "", "", "平台类型不支持" }, Case { 1, "", "n", "uid不能为空" }, Case { 2, "u1", "", "昵称不能为空" } }) {
        // Emptied for each case, so a handler that is not called shows as a mismatch instead of
        // repeating the answer before.
        std::optional<Value> answer;
        login->loginWithThirdPlatform_withUid_wihtName_accessToken_synchronous_completionHandler(platform, uid, name, "gw-token-5d1c", false,
            [&](const Value& result) { answer = result; });
        EXPECT_EQ(answer, Value::dictionary({ { "status", 0 }, { "msg", message } }));
        EXPECT_THAT(logText(), HasSubstr(std::string("[ZRUC Log] : ") + message));
    }
    // Set only after the loop, and followed by arguments that pass the platform, uid and name
    // checks, so the message can come only from the connection test.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    std::optional<Value> offline;
    login->loginWithThirdPlatform_withUid_wihtName_accessToken_synchronous_completionHandler(2, "u1", "n", "gw-token-5d1c", false, [&](const Value& result) { offline = result; });
    EXPECT_EQ((*offline)["msg"].stringValue(), "网络不给力");
    EXPECT_EQ(topScreen(), login.get());
    // Covers the three refused cases and the offline one together: none of them reached the
    // passport service.
    EXPECT_TRUE(passportRequests("/appapi/partner/getToken").empty());
}

TEST_F(PlatformLoginTest, ARefusedLoginClosesTheScreenBeforeItAnswers)
{
    auto login = pushLogin();
    std::optional<Value> answer;
    bool closedFirst = false;
    // The open id is the one a gateway login yields, but the token is not. The screen is looked at
    // inside the handler because a check after the wait could not tell which came first, the
    // closing or the answer.
    login->loginWithThirdPlatform_withUid_wihtName_accessToken_synchronous_completionHandler(2, "open-77120", "奥维克玩家", "made-up", false, [&](const Value& result) {
        closedFirst = topScreen() != login.get();
        answer = result;
    });
    // Unlike the precondition failures, this refusal comes later, so it has to be awaited.
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    EXPECT_EQ((*answer)["status"].intValue(), 0);
    EXPECT_TRUE(closedFirst);
    EXPECT_FALSE(ZRUCManager::sharedInstance().userLogined());
}

TEST_F(PlatformLoginTest, CancellingTheGatewayPageLogsNothingIn)
{
    SKIP_WITHOUT_DISPLAY();
    auto login = pushLogin();
    ASSERT_TRUE(tap(login->weiboButton()));
    auto page = pageOver(*login);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "新浪微博");
    ASSERT_TRUE(tap(m_driver.findByText(PlatformAuthorization::kCancelTitle)));
    m_driver.runUntilIdle();
    // Cancelling takes away only the gateway page; the login screen under it stays, and no code is
    // exchanged for a token.
    EXPECT_FALSE(GatewayPage::presentedOver(*login));
    EXPECT_EQ(topScreen(), login.get());
    EXPECT_TRUE(portal().requestsTo("/share/oauth2/access_token").empty());
    EXPECT_FALSE(ZRUCManager::sharedInstance().userLogined());
}
