/*
 * Checks the passport login from two sides: the session record that PassportUser stores, and the
 * manager that fills or clears it from what the login library reports. The first tests write parts
 * of a session and read them back through PassportUser and straight from the keychain. The
 * LoginStateTest cases prepare a token or a session, start the library with initPassportSDK, let
 * its work run, and then look at the session, the callback's answers and the requests sent. The
 * remaining ones cover the site identity built on that session, the profile route and the
 * configuration values.
 */
#include "tests/usercenter/PassportTestSupport.h"

#include "Controller/Personal/PassportCheck/PassportConfig.h"
#include "Controller/Personal/PassportCheck/PassportUser.h"
#include "Controller/Personal/PassportCheck/PassprotUserInfoManager.h"
#include "Controller/Personal/PersonalFeature.h"
#include "Model/GiftUser/QGUser.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCUserCenterViewController.h"
#include "foundation/PassportLoginState.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/NSUserDefaults.h"
#include "shell/RouteScreenRegistry.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Reads the keychain entry itself, so a test sees what was stored and not what PassportUser makes
// of it. The service name serves as the account name too.
Value storedSession()
{
    Bytes data = Keychain::attribute(PassportUser::keychainService, PassportUser::keychainService, Keychain::valueData).asBytes();
    return JSON::parseOrNull(std::string(data.begin(), data.end()));
}

// Puts the token where the library keeps its own, apart from the PassportUser record. It has to be
// there before initPassportSDK for the start to find it.
void storeLibraryToken(const Value& token)
{
    std::string text = *JSON::write(token);
    Keychain::setAttribute(ZRUCUtil::cacheFolderName, ZRUCUtil::tokenAccount, Keychain::valueData, Value(Bytes(text.begin(), text.end())));
}

}

TEST(PassportSessionTest, AFreshInstallationIsLoggedOut)
{
    EXPECT_FALSE(PassportUser::checkUserIsLogin());
    EXPECT_EQ(PassportUser::currentUid(), std::nullopt);
    // Logged out, the three token parts are still present as empty strings, so a caller can look
    // them up without checking for the keys.
    EXPECT_EQ(Value(PassportUser::currentTokenDictionary()), Value::dictionary({ { "ppinforvik", "" }, { "ppmdigorvik", "" }, { "pprdigorvik", "" } }));
    // Without a session there is still a profile object, with money 0 and no nickname, and not
    // null.
    auto profile = PassportUser::currentShowUserInfo();
    EXPECT_EQ(profile->money, 0);
    EXPECT_EQ(profile->masterNick, std::nullopt);
}

TEST(PassportSessionTest, EachPartIsStoredKeepingTheOthers)
{
    PassportUser::setUserInfoWithPassportToken(Value::dictionary({ { "ppinforvik", "a" }, { "pprdigorvik", "c" }, { "other", "x" } }));
    // A token alone is no login; that takes a uid, which follows next.
    EXPECT_FALSE(PassportUser::checkUserIsLogin());
    PassportUser::setUserInfoWithPassportUid("100200");
    EXPECT_TRUE(PassportUser::checkUserIsLogin());
    // The part that was not given reads as an empty string, and the unknown key other is dropped.
    EXPECT_EQ(Value(PassportUser::currentTokenDictionary()), Value::dictionary({ { "ppinforvik", "a" }, { "ppmdigorvik", "" }, { "pprdigorvik", "c" } }));

    // The model takes money from the key jinbi, so 12 there is read back as 12 in money below.
    auto profile = ModelBase::createWithDictionary<PassportUser>(Value::dictionary({ { "jinbi", 12 }, { "masterNick", "橙子" }, { "fanLevel", 3 } }));
    PassportUser::setUserInfoWithShowUserInfo(profile);
    auto read = PassportUser::currentShowUserInfo();
    EXPECT_EQ(read->money, 12);
    EXPECT_EQ(read->masterNick, "橙子");
    // Writing the profile must leave the uid stored before it untouched.
    EXPECT_EQ(PassportUser::currentUid(), "100200");
    EXPECT_EQ(storedSession()["masterNick"].stringValue(), "橙子");
    EXPECT_FALSE(storedSession().contains("other"));

    PassportUser::clearCurrentUser();
    EXPECT_FALSE(PassportUser::checkUserIsLogin());
    // Clearing keeps a record whose values are empty strings, so logged out means an empty uid and
    // not a missing entry.
    Value saved = storedSession();
    EXPECT_EQ(saved[PassportUser::uidKey].stringValue(), "");
    EXPECT_EQ(saved["ppinforvik"].stringValue(), "");
}

TEST(PassportSessionTest, ARecordLeftInUserDefaultsMovesIntoTheKeychain)
{
    NSUserDefaults::standardUserDefaults()->setObject_forKey(Value::dictionary({ { PassportUser::uidKey, "77" }, { "ppinforvik", "p" } }), PassportUser::keychainService);
    // This first read does the move, so it has to come before the keychain is looked at.
    EXPECT_TRUE(PassportUser::checkUserIsLogin());
    EXPECT_EQ(storedSession()[PassportUser::uidKey].stringValue(), "77");
    // The old copy must go, or it could bring the login back after a later log-off.
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->objectForKey(PassportUser::keychainService).isNull());
}

// The service over the real library and the stand-in's passport.
class LoginStateTest : public PassportTest {
protected:
    PassprotUserInfoManager& service() { return PassprotUserInfoManager::sharedPassprotUserInfoManager(); }

    // The login states passed to the callback, in the order they came.
    std::vector<bool> m_answers;
};

TEST_F(LoginStateTest, AValidStoredTokenLogsInAndAFirstStampRenewsIt)
{
    // Token and callback are both in place before the start, so the callback hears every state
    // from the first one on.
    storeLibraryToken(validToken());
    service().setHandleUserInfo([this](bool logined) { m_answers.push_back(logined); });
    service().initPassportSDK();
    // Waits for the renewed token as well as the login, since the stored token alone could already
    // log the user in.
    ASSERT_TRUE(runUntil([] { return PassportUser::currentTokenDictionary()["ppinforvik"].stringValue() == "ppinf-fresh-78" && PassportUser::checkUserIsLogin(); }));
    EXPECT_EQ(PassportUser::currentUid(), "100200");
    // The callback first hears logged out, then logged in once the token has been accepted.
    EXPECT_THAT(m_answers, ElementsAre(false, true));
    double stamp = NSUserDefaults::standardUserDefaults()->objectForKey(PassprotUserInfoManager::refreshStampKey).doubleValue();
    // The stamp is in seconds since 1970; the margin of 60 allows for the running time of the
    // test.
    EXPECT_NEAR(stamp, Date::now().timeIntervalSince1970(), 60);
    EXPECT_EQ(passportRequests("/appapi/user/getTokenByClientKey").size(), 1u);
}

TEST_F(LoginStateTest, ALaunchHandsTheLibraryTheStoredLoginAndKeepsItsLogOff)
{
    // False has to come first, because the uid stored in the second round stays in the session.
    for (bool stored : { false, true }) {
        SCOPED_TRACE(stored);
        if (stored)
            PassportUser::setUserInfoWithPassportUid("100200");
        service().initPassportSDK();
        EXPECT_EQ(ZRUCManager::sharedInstance().userLogined(), stored);
        EXPECT_FALSE(ZRUCManager::sharedInstance().enableLog());
        // Lets the library finish what this round started, so that it does not run into the next
        // one.
        drainLibraryQueue();
    }
}

TEST_F(LoginStateTest, AYoungStampTakesTheNotifiedToken)
{
    service().initPassportSDK();
    // The session id shows that the library has finished starting, so that its own start does not
    // mix with the notification posted below.
    ASSERT_TRUE(runUntil([] { return !ZRUCManager::sharedInstance().sessionId().empty(); }));
    // Makes the stamp 60 seconds younger than refreshAge, so a renewal is not yet due and the
    // token from the notification is stored as it is.
    NSUserDefaults::standardUserDefaults()->setObject_forKey(Date::now().timeIntervalSince1970() - PassprotUserInfoManager::refreshAge + 60, PassprotUserInfoManager::refreshStampKey);
    NSNotificationCenter::defaultCenter().postNotification("zruc_notification_token_info", nullptr, Value::dictionary({ { "status", 1 }, { "token", validToken() } }));
    EXPECT_EQ(PassportUser::currentTokenDictionary()["pprdigorvik"].stringValue(), "pprdig-valid-77");
    // The notification brought a token but no uid, so this is not a login.
    EXPECT_FALSE(PassportUser::checkUserIsLogin());
    EXPECT_TRUE(passportRequests("/appapi/user/getTokenByClientKey").empty());
}

TEST_F(LoginStateTest, ARefusedTokenLogsOutAndTheSlotStillHears)
{
    service().initPassportSDK();
    ASSERT_TRUE(runUntil([] { return !ZRUCManager::sharedInstance().sessionId().empty(); }));
    PassportUser::setUserInfoWithPassportUid("100200");
    // Created before the refusal, since it can count only notifications posted while it exists.
    NotificationRecorder quits({ "zruc_notification_user_quit" });
    service().goToLoginViewControllerWihtcomcompletionHandler([this](bool logined) { m_answers.push_back(logined); });
    // A later caller without a callback keeps the first one.
    service().goToLoginViewControllerWihtcomcompletionHandler(nullptr);
    // Asking for the login screen does not end the present session; only the refusal with status 0
    // does.
    EXPECT_TRUE(service().isLogin());
    NSNotificationCenter::defaultCenter().postNotification("zruc_notification_token_info", nullptr, Value::dictionary({ { "status", 0 } }));
    EXPECT_FALSE(PassportUser::checkUserIsLogin());
    EXPECT_FALSE(service().isLogin());
    EXPECT_EQ(quits.count(), 1u);
    EXPECT_THAT(m_answers, ElementsAre(false));
}

TEST_F(LoginStateTest, TheSiteIdentityUsesThePassportSession)
{
    registerPersonalFeature();
    QGUser::setUserInfoWithUid_skey_phone("s-9", "sk-1", "13900001111");
    // Here 1 stands for the site's own login, 2 for a passport session and 0 for neither. With
    // both present the passport wins, so the value goes from 1 to 2.
    ASSERT_EQ(QGUser::userAvailable(), 1);
    PassportUser::setsetUserInfoWithUid_withTokenDictionary_withShowUserInfo("100200", validToken(), nullptr);
    ASSERT_EQ(QGUser::userAvailable(), 2);
    auto cookies = *QGUser::currentUserCookie();
    // One cookie for each of the three token parts.
    ASSERT_EQ(cookies.size(), 3u);
    EXPECT_EQ(cookies[0].name, "ppinforvik");
    EXPECT_EQ(cookies[0].value, validPpinf);
    EXPECT_EQ(PassportLoginState::currentUid(), "100200");

    // Clearing the site user ends the passport session too, so both login checks turn false.
    QGUser::clearCurrentUser();
    EXPECT_FALSE(PassportUser::checkUserIsLogin());
    EXPECT_FALSE(PassportLoginState::checkUserIsLogin());
    EXPECT_EQ(QGUser::userAvailable(), 0);
}

TEST_F(LoginStateTest, TheProfileScreenIsMadeForItsRoute)
{
    registerPersonalFeature();
    auto screen = RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::ZRUCUserCenterViewController });
    EXPECT_TRUE(std::dynamic_pointer_cast<ZRUCUserCenterViewController>(screen));
    EXPECT_EQ(ZRUCManager::sharedInstance().presentationType(), 0);
}

TEST(PassportConfigTest, HoldsWhatItIsGiven)
{
    // The setters take values in groups and each is read back singly, so two swapped arguments
    // would show up.
    PassportConfig::setAppID_andAppKey("1107", "key");
    PassportConfig::setWeiboAppKey_appSecrect_redirectUri("wb1", "wbs", "https://r.example/");
    PassportConfig::setWXAppKey_appSecrect("wx1", "wxs");
    PassportConfig::enableThirdPlatform(true);
    EXPECT_EQ(PassportConfig::appIdentifier(), "1107");
    EXPECT_EQ(PassportConfig::wbAppSecret(), "wbs");
    EXPECT_EQ(PassportConfig::wbRedirectUri(), "https://r.example/");
    EXPECT_EQ(PassportConfig::wxAppSecret(), "wxs");
    EXPECT_TRUE(PassportConfig::thirdPlatformEnabled());
}
