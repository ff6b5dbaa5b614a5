/*
 * Checks the life of a login: getting a token, validating it, refreshing it and forgetting it,
 * along with captchas, platform logins and the session id. The token lives in three places, the
 * manager's memory, the keychain and a pasteboard record shared with other apps, and the tests
 * check that login and refresh fill them together and that logout or a refused validation empties
 * them. Replies come from the test portal's own behaviour or from addReply, which sets one for a
 * given path. Tests that need a token log in or set one first.
 */
#include "tests/usercenter/PassportTestSupport.h"

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Keychain.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

// Fixture with the library set up but nobody logged in, so each test starts without a token.
class PassportLoginTest : public PassportTest {
protected:
    void SetUp() override
    {
        PassportTest::SetUp();
        setUpLibrary();
    }

    // Logs in synchronously and returns the answer. Leaving out the code means a login without a
    // captcha.
    static std::optional<Value> login(const std::string& name, const std::string& password, const std::string& code = "")
    {
        return answerOf([&](auto done) { ZRUCPassportLib::loginWithUserName_password_authCode_synchronous_completionHandler(name, password, code, true, done); });
    }

    // Reads the token from the keychain directly, without going through the manager, so a test
    // sees what is really stored and not what memory holds. Data that doesn't parse gives a null
    // Value, which the tests take to mean that no copy is left.
    static Value localCopy()
    {
        Bytes data = Keychain::attribute(ZRUCUtil::cacheFolderName, ZRUCUtil::tokenAccount, Keychain::valueData).asBytes();
        return JSON::parseOrNull(std::string(data.begin(), data.end()));
    }
};

TEST_F(PassportLoginTest, LoginKeepsTheTokenLocallyAndSharesItWithOtherApps)
{
    auto result = login("13800138000", "secret123");
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, Value::dictionary({ { "status", 1 }, { "msg", "登录成功" } }));

    auto& manager = ZRUCManager::sharedInstance();
    EXPECT_EQ(manager.tokenInfo(), validToken());
    EXPECT_TRUE(manager.isTokenValid());
    EXPECT_EQ(localCopy(), validToken());
    // The record names the app that wrote it next to the token fields, so a reader can tell whose
    // login it is.
    Value shared = pasteboardRecord();
    EXPECT_EQ(shared[ZRUCUtil::pasteboardOwnerKey].stringValue(), "app.orvik");
    EXPECT_EQ(shared["ppinforvik"].stringValue(), validPpinf);

    // The password travels as its MD5, and no captcha without one.
    auto sent = passportRequests("/sso/gettoken");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("password"), Crypto::md5Hex(std::string("secret123")));
    // Searches the raw query, because the parameter must be missing altogether and a validcode
    // with an empty value would be wrong too.
    EXPECT_FALSE(sent[0].query.find("validcode") != std::string::npos);
    EXPECT_THAT(logText(), HasSubstr("[ZRUC Log] : zruc 登录成功！"));
}

TEST_F(PassportLoginTest, ServiceStatusesOfARefusedLoginArePassedOn)
{
    // This user is asked for a captcha: without a code the service's status 10 reaches the caller
    // unchanged, and the same login with 7k3m succeeds.
    auto needsCaptcha = login("captcha_user", "secret123");
    ASSERT_TRUE(needsCaptcha);
    EXPECT_EQ(*needsCaptcha, Value::dictionary({ { "status", 10 }, { "msg", "请输入验证码" } }));

    auto withCaptcha = login("captcha_user", "secret123", "7k3m");
    ASSERT_TRUE(withCaptcha);
    EXPECT_EQ((*withCaptcha)["status"].intValue(), 1);
    EXPECT_EQ(passportRequests("/sso/gettoken").back().queryValue("validcode"), "7k3m");

    // The captcha login above stored a token. It is cleared here so that the last check can tell
    // that the refused login stored none.
    ZRUCManager::sharedInstance().setTokenInfo(Value());
    // A text status counts by its value.
    auto refused = login("13800138000", "wrong");
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, Value::dictionary({ { "status", 3 }, { "msg", "用户名或密码错误" } }));
    EXPECT_TRUE(ZRUCManager::sharedInstance().tokenInfo().isNull());
}

TEST_F(PassportLoginTest, LoginRepliesThatAreNotObjectsOrMissing)
{
    // An array is valid JSON but not the object a login reply must be, so it counts as an
    // unreadable reply, status 2.
    addReply("GET", "/passport/sso/gettoken", Value::array({ 1, 2 }));
    auto array = login("13800138000", "secret123");
    ASSERT_TRUE(array);
    EXPECT_EQ(*array, Value::dictionary({ { "status", 2 }, { "msg", "服务器出错啦，请稍候再试试" } }));

    // A reply with no content is treated like a network failure, status 3, and not like an
    // unreadable reply.
    addReply("GET", "/passport/sso/gettoken", "");
    auto nothing = login("13800138000", "secret123");
    ASSERT_TRUE(nothing);
    EXPECT_EQ(*nothing, Value::dictionary({ { "status", 3 }, { "msg", "网络不给力" } }));
}

TEST_F(PassportLoginTest, ArgumentsAndNetworkAreCheckedBeforeAnythingIsSent)
{
    auto empty = login("", "secret123");
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, Value::dictionary({ { "status", -1 }, { "msg", "ZRUC_Error:用户名或密码不能为空!" } }));

    // Overridden only after the empty name was tried, so the -1 above was given while the network
    // was not forced off.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    auto offline = login("13800138000", "secret123");
    ASSERT_TRUE(offline);
    EXPECT_EQ(*offline, Value::dictionary({ { "status", 0 }, { "msg", "网络不给力" } }));
    EXPECT_THAT(logText(), HasSubstr("[ZRUC Log] : 网络不给力"));
    // Covers both calls: neither the empty name nor the offline login sent a request.
    EXPECT_TRUE(passportRequests("/sso/gettoken").empty());
}

// Validation has three outcomes. Success fills the profile, a transport failure changes nothing,
// and a refusal by the service logs the user out everywhere.
TEST_F(PassportLoginTest, ValidationFillsTheProfileOrForgetsARefusedToken)
{
    auto& manager = ZRUCManager::sharedInstance();
    ASSERT_TRUE(login("13800138000", "secret123"));
    auto valid = answerOf([](auto done) { ZRUCPassportLib::validateTokenSynchronous_completionHandler(true, done); });
    ASSERT_TRUE(valid);
    EXPECT_EQ((*valid)["status"].intValue(), 1);
    EXPECT_EQ((*valid)["msg"].stringValue(), "验证成功");
    EXPECT_EQ(manager.userInfo()["nickname"].stringValue(), "橙子玩家");
    auto sent = passportRequests("/appapi/login/authtoken").back();
    // The client key is not sent when a token is validated. It belongs to the refresh request.
    EXPECT_EQ(sent.queryValue("client_key"), "");
    EXPECT_FALSE(sent.queryValue("timestamp").empty());

    // A transport failure keeps everything.
    std::string error;
    ASSERT_TRUE(portal().setFault("passport.validateToken", *PortalFault::fromValue(Value::dictionary({ { "kind", "drop" } }), error)));
    auto dropped = answerOf([](auto done) { ZRUCPassportLib::validateTokenSynchronous_completionHandler(true, done); });
    // Cleared before the checks so that the next validation reaches the service again.
    portal().clearFaults();
    ASSERT_TRUE(dropped);
    EXPECT_EQ((*dropped)["status"].intValue(), 3);
    // A bad connection says nothing about the token, so the user must stay logged in.
    EXPECT_TRUE(manager.tokenInfo().isDictionary());

    Value stale = validToken();
    // Changes one field of an otherwise valid token, so the refusal is due to that field.
    stale.set("ppinforvik", "ppinf-stale");
    manager.setTokenInfo(stale);
    // Set to true so that the check for false below shows that the refusal reset it.
    manager.setUserLogined(true);
    auto refused = answerOf([](auto done) { ZRUCPassportLib::validateTokenSynchronous_completionHandler(true, done); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, Value::dictionary({ { "status", 0 }, { "msg", "登录已失效，请重新登录" } }));
    EXPECT_TRUE(manager.tokenInfo().isNull());
    EXPECT_TRUE(manager.userInfo().isNull());
    EXPECT_FALSE(manager.userLogined());
    EXPECT_TRUE(localCopy().isNull());
    EXPECT_TRUE(pasteboardRecord().isNull());
}

TEST_F(PassportLoginTest, ValidationWithoutATokenAnswersWithItsLine)
{
    // A count from before the call, as setting up the library may already have sent requests.
    // Without a token the answer must come from the library alone.
    size_t before = portal().requestCount();
    auto result = answerOf([](auto done) { ZRUCPassportLib::validateTokenSynchronous_completionHandler(true, done); });
    EXPECT_EQ(result, Value::dictionary({ { "status", -1 }, { "msg", "请先登录，再获取用户个人信息！" } }));
    EXPECT_THAT(logText(), HasSubstr("[ZRUC Log] : 请先登录，再获取用户个人信息！"));
    EXPECT_EQ(portal().requestCount(), before);
}

// The checks run in steps: no token at all, then a token without client_key, each with its own
// message, and only a complete token leads to a request.
TEST_F(PassportLoginTest, RefreshNeedsAClientKeyAndReplacesTheToken)
{
    auto& manager = ZRUCManager::sharedInstance();
    auto none = answerOf([](auto done) { ZRUCPassportLib::refreshTokenSynchronous_completionHandler(true, done); });
    EXPECT_EQ(*none, Value::dictionary({ { "status", 0 }, { "msg", "无Token信息" } }));

    Value keyless = validToken();
    keyless.remove("client_key");
    manager.setTokenInfo(keyless);
    auto noKey = answerOf([](auto done) { ZRUCPassportLib::refreshTokenSynchronous_completionHandler(true, done); });
    EXPECT_EQ(*noKey, Value::dictionary({ { "status", 0 }, { "msg", "无client_key信息" } }));
    // Covers both refusals above. The path may appear only after the complete token is set.
    EXPECT_TRUE(passportRequests("/appapi/user/getTokenByClientKey").empty());

    manager.setTokenInfo(validToken());
    auto refreshed = answerOf([](auto done) { ZRUCPassportLib::refreshTokenSynchronous_completionHandler(true, done); });
    EXPECT_EQ((*refreshed)["status"].intValue(), 1);
    // The fresh token must replace the old one in memory, in the keychain and on the pasteboard.
    // If one of them kept the old token, it would disagree with the others about the login.
    EXPECT_EQ(manager.tokenInfo()["ppinforvik"].stringValue(), "ppinf-fresh-78");
    EXPECT_EQ(localCopy()["client_key"].stringValue(), "ck-fresh-78");
    EXPECT_EQ(pasteboardRecord()["ppinforvik"].stringValue(), "ppinf-fresh-78");
}

// The first call answers with the picture's bytes under "image", the refresh with an address under
// "url". That address must be complete, host included, so the caller can load it without knowing
// the portal.
TEST_F(PassportLoginTest, CaptchaIsThePictureOrAFullAddressOnRefresh)
{
    auto picture = answerOf([](auto done) { ZRUCPassportLib::getCaptchaSynchronous_completionHandler(true, done); });
    ASSERT_TRUE(picture);
    EXPECT_EQ((*picture)["status"].intValue(), 1);
    EXPECT_FALSE((*picture)["data"]["image"].asBytes().empty());
    EXPECT_EQ(passportRequests("/captcha").back().queryValue("sid"), sessionId);

    auto refreshed = answerOf([](auto done) { ZRUCPassportLib::refreshCaptchaSynchronous_completionHandler(true, done); });
    ASSERT_TRUE(refreshed);
    EXPECT_EQ((*refreshed)["data"]["url"].stringValue(), url("/passport/captcha/image/8812.png"));
}

TEST_F(PassportLoginTest, PlatformLoginChecksItsArgumentsInOrder)
{
    struct Case {
        long platform;
        const char* uid;
        const char* nickName;
        const char* message;
    };
    // The cases fix the order of the checks. The first has all three values wrong and must name
    // the platform, the third lacks uid and nickname and must name the uid, and the last lacks
    // only the nickname. Platforms 0 and 4 are refused, while 2 and 3 get past the check.
    for (auto [platform, uid, nickName, message] : { Case { 0, "", "", "平台类型不支持" }, Case { 4, "u1", "n", "平台类型不支持" }, Case { 2, "", "", "uid不能为空" },
             Case { 3, "u1", "", "昵称不能为空" } }) {
        auto result = answerOf([&](auto done) { ZRUCPassportLib::loginWithOtherPlarform_uid_nickName_accessToken_synchronous_completionHandler(platform, uid, nickName, "gw-token-5d1c", true, done); });
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, Value::dictionary({ { "status", 0 }, { "msg", message } }));
        EXPECT_THAT(logText(), HasSubstr(std::string("[ZRUC Log] : ") + message));
    }
    auto result = answerOf([](auto done) { ZRUCPassportLib::loginWithOtherPlarform_uid_nickName_accessToken_synchronous_completionHandler(2, "wb-889", "微博玩家", "gw-token-5d1c", true, done); });
    EXPECT_EQ((*result)["status"].intValue(), 1);
    EXPECT_EQ((*result)["data"], validToken());
    // The caller passes the number 2, and the request carries the name "weibo" in its place.
    EXPECT_EQ(passportRequests("/appapi/partner/getToken").back().queryValue("name"), "weibo");
    // A token the gateway did not issue is refused.
    auto forged = answerOf([](auto done) { ZRUCPassportLib::loginWithOtherPlarform_uid_nickName_accessToken_synchronous_completionHandler(3, "wx-1", "微信玩家", "made-up", true, done); });
    // The platform, uid and nickname are all acceptable here, so the refusal comes from the
    // service and not from the argument checks.
    EXPECT_EQ((*forged)["status"].intValue(), 0);
}

TEST_F(PassportLoginTest, LogoutForgetsEverythingEvenWhenNobodyIsLoggedIn)
{
    NotificationRecorder quits({ "zruc_notification_user_quit" });
    // Nobody is logged in yet, and logout still answers with success.
    auto idle = answerOf([](auto done) { ZRUCPassportLib::logoutCompletionHandler(done); });
    EXPECT_EQ(*idle, Value::dictionary({ { "status", 1 }, { "msg", "退出成功" } }));

    ASSERT_TRUE(login("13800138000", "secret123"));
    ZRUCManager::sharedInstance().setUserLogined(true);
    answerOf([](auto done) { ZRUCPassportLib::logoutCompletionHandler(done); });
    // One notification for each logout, including the idle one, so observers must cope with a quit
    // that no login came before.
    EXPECT_EQ(quits.count(), 2u);
    EXPECT_TRUE(ZRUCManager::sharedInstance().tokenInfo().isNull());
    EXPECT_FALSE(ZRUCManager::sharedInstance().userLogined());
    EXPECT_TRUE(localCopy().isNull());
    EXPECT_TRUE(pasteboardRecord().isNull());
}

// Unlike a refused login, whose status is passed on, the service's 7 becomes 0 here and only the
// message is kept. The session id from the setup stays in use, so later requests still have one to
// send.
TEST_F(PassportLoginTest, ARefusedSessionIdKeepsTheOldOne)
{
    addReply("POST", "/passport/appapi/default/getsessionid", Value::dictionary({ { "status", 7 }, { "msg", "稍后再试" } }));
    auto result = answerOf([](auto done) { ZRUCPassportLib::getSessionIdSynchronous_completionHandler(true, done); });
    EXPECT_EQ(*result, Value::dictionary({ { "status", 0 }, { "msg", "稍后再试" } }));
    EXPECT_EQ(ZRUCManager::sharedInstance().sessionId(), sessionId);
}
