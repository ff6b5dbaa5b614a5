/*
 * Plays the passport library's launch from a prepared state and checks what ends up in the manager
 * and what is announced. Each test first seeds a keychain copy, another app's pasteboard record or
 * a network status, and only then starts the library, because the launch picks that state up by
 * itself. The recorder's count tells the outcomes apart: two announcements for a valid local copy,
 * one for a refused copy, none for a first launch or for another app's token.
 */
#include "tests/usercenter/PassportTestSupport.h"

#include "platform/foundation/Keychain.h"
#include "platform/ui/UIImage.h"

#include <gmock/gmock.h>

// The library's start-up: session id, then the stored token's validation,
// the profile and the avatar, announced to the host app.
class StartUpRoadTest : public PassportTest {
protected:
    // Writes the token as JSON bytes under the library's own keychain folder and account, where
    // the launch looks for it. It has to run before setUpLibrary.
    static void storeLocalCopy(const Value& token)
    {
        std::string text = *JSON::write(token);
        Keychain::setAttribute(ZRUCUtil::cacheFolderName, ZRUCUtil::tokenAccount, Keychain::valueData, Value(Bytes(text.begin(), text.end())));
    }

    // A member, so it listens before the test body starts the library and misses no announcement.
    NotificationRecorder m_notifications { { "zruc_notification_token_info", "zruc_notification_user_info" } };
};

TEST_F(StartUpRoadTest, AFirstLaunchAsksForASessionAndStops)
{
    setUpLibrary();
    // With nothing to wait for, the queue is drained first, so that an unwanted request or
    // announcement would have had its chance before the checks for none.
    drainLibraryQueue();
    EXPECT_EQ(ZRUCManager::sharedInstance().sessionId(), sessionId);
    EXPECT_TRUE(passportRequests("/appapi/login/authtoken").empty());
    EXPECT_EQ(m_notifications.count(), 0u);
    EXPECT_THAT(logText(), testing::HasSubstr("[ZRUC Log] : ZRUC Passport SDK version:3.0.8"));
}

TEST_F(StartUpRoadTest, AValidLocalCopyLogsTheUserInWithTheAvatar)
{
    storeLocalCopy(validToken());
    setUpLibrary();
    // Both announcements are awaited, because the order matters too: the token comes first and the
    // profile with the avatar second.
    ASSERT_TRUE(runUntil([&] { return m_notifications.count() == 2; }));
    auto received = m_notifications.received();
    EXPECT_EQ(received[0].name, "zruc_notification_token_info");
    EXPECT_EQ(received[0].userInfo["status"].intValue(), 1);
    EXPECT_EQ(received[0].userInfo["token"], validToken());
    EXPECT_EQ(received[1].name, "zruc_notification_user_info");
    auto avatar = UIImage::imageWithData(received[1].userInfo["userAvatar"].asBytes());
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->size().width, 120);
    EXPECT_TRUE(m_notifications.allOnMainThread());

    auto& manager = ZRUCManager::sharedInstance();
    EXPECT_TRUE(manager.userLogined());
    EXPECT_TRUE(manager.isTokenValid());
    EXPECT_EQ(manager.tokenLocal(), 1);
    EXPECT_EQ(manager.userInfo()["mobile"].stringValue(), "13800138000");
}

TEST_F(StartUpRoadTest, ARefusedLocalCopyIsDroppedWithStatusZero)
{
    Value stale = validToken();
    // One changed field is enough to make the record differ from the token that validates.
    stale.set("ppinforvik", "ppinf-stale");
    storeLocalCopy(stale);
    setUpLibrary();
    ASSERT_TRUE(runUntil([&] { return m_notifications.count() == 1; }));
    // The wait ends at the first announcement; draining the queue lets a wrong second one arrive
    // before the size is checked.
    drainLibraryQueue();
    auto received = m_notifications.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].userInfo, Value::dictionary({ { "status", 0 } }));
    EXPECT_TRUE(m_notifications.allOnMainThread());
    EXPECT_TRUE(ZRUCManager::sharedInstance().tokenInfo().isNull());
    EXPECT_TRUE(Keychain::attribute(ZRUCUtil::cacheFolderName, ZRUCUtil::tokenAccount, Keychain::valueData).isNull());
}

TEST_F(StartUpRoadTest, AnotherAppsValidTokenWaitsQuietlyForAQuickLogin)
{
    Value record = validToken();
    record.set(ZRUCUtil::pasteboardOwnerKey, "app.orvik.gifts");
    writeOtherAppsRecord(record);
    setUpLibrary();
    ASSERT_TRUE(runUntil([] { return ZRUCManager::sharedInstance().isTokenValid(); }));
    drainLibraryQueue();
    // The source is 2 for a token from the pasteboard, against 1 for the local copy. The profile
    // is loaded, yet the user does not count as logged in.
    EXPECT_EQ(ZRUCManager::sharedInstance().tokenLocal(), 2);
    EXPECT_EQ(ZRUCManager::sharedInstance().userInfo()["nickname"].stringValue(), "橙子玩家");
    EXPECT_FALSE(ZRUCManager::sharedInstance().userLogined());
    EXPECT_EQ(m_notifications.count(), 0u);
}

TEST_F(StartUpRoadTest, ANetworkThatComesUpLaterStartsTheRoad)
{
    // Set before the credentials, or the launch would find a network at once.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    setCredentials();
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(ZRUCManager::sharedInstance().sessionId().empty());
    // The change of status alone has to start the launch; the credentials are not given again.
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    ASSERT_TRUE(runUntil([] { return !ZRUCManager::sharedInstance().sessionId().empty(); }));
}
