/*
 * Checks how ZRUCUtil moves the passport token between the manager and its stores (the keychain,
 * an older token file and a pasteboard shared between apps), and then its small text helpers. The
 * token tests put a token into the manager or a record into a store, call single save, load or
 * clear steps, and compare both sides, without running the library's start-up. The pasteboard has
 * the strictest rules: another app's record is left alone, only a valid token is shared, and only
 * a private file of another owner is adopted.
 */
#include "tests/usercenter/PassportTestSupport.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Sandbox.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

class TokenStoreTest : public PassportTest {
protected:
    // Differs from validToken in two fields: the owner key marks it as another app's, and the
    // changed ppinforvik lets a comparison tell which of the two records was kept.
    static Value otherAppsRecord()
    {
        Value record = validToken();
        record.set("ppinforvik", "ppinf-other-app");
        record.set(ZRUCUtil::pasteboardOwnerKey, "app.orvik.gifts");
        return record;
    }

    // Sets token and validity directly in the manager, so that the save steps can be tried without
    // a validation request.
    static void holdToken(bool valid)
    {
        ZRUCManager::sharedInstance().setTokenInfo(validToken());
        ZRUCManager::sharedInstance().setIsTokenValid(valid);
    }
};

TEST_F(TokenStoreTest, AnotherAppsRecordIsNeverReplacedOrCleared)
{
    writeOtherAppsRecord(otherAppsRecord());
    holdToken(true);
    ZRUCUtil::saveTokenToPasteboard();
    ZRUCUtil::clearPasteBoardToken();
    EXPECT_EQ(pasteboardRecord(), otherAppsRecord());

    // A record that names no owner is treated as foreign as well: neither saving nor clearing
    // touches it.
    Value ownerless = validToken();
    writeOtherAppsRecord(ownerless);
    ZRUCUtil::saveTokenToPasteboard();
    ZRUCUtil::clearPasteBoardToken();
    EXPECT_EQ(pasteboardRecord(), ownerless);
}

TEST_F(TokenStoreTest, OnlyAValidTokenIsSharedAndOwnRecordsAreNotAdopted)
{
    // The local save does not ask for validity, so the keychain gets the token while the
    // pasteboard stays empty.
    holdToken(false);
    ZRUCUtil::saveTokenToLocalCache();
    ZRUCUtil::saveTokenToPasteboard();
    EXPECT_TRUE(pasteboardRecord().isNull());
    EXPECT_FALSE(Keychain::attribute(ZRUCUtil::cacheFolderName, ZRUCUtil::tokenAccount, Keychain::valueData).isNull());

    holdToken(true);
    ZRUCUtil::saveTokenToPasteboard();
    // Emptied so that a token found after the next call could only have come from the pasteboard,
    // whose record now carries this app as its owner.
    ZRUCManager::sharedInstance().setTokenInfo(Value());
    ZRUCUtil::getTokenFromPasteboard();
    EXPECT_TRUE(ZRUCManager::sharedInstance().tokenInfo().isNull());
    EXPECT_EQ(ZRUCManager::sharedInstance().tokenLocal(), 0);

    writeOtherAppsRecord(otherAppsRecord());
    ZRUCUtil::getTokenFromPasteboard();
    EXPECT_EQ(ZRUCManager::sharedInstance().tokenInfo(), otherAppsRecord());
    EXPECT_EQ(ZRUCManager::sharedInstance().tokenLocal(), 2);
}

TEST_F(TokenStoreTest, ARecordFileOthersCanReadOrWriteIsNotAdopted)
{
    writeOtherAppsRecord(otherAppsRecord());
    auto files = FileSystem::contentsOfDirectory(Sandbox::homeDirectory() + "/Pasteboards");
    // The pasteboard is a file under the home directory; exactly one is expected, so the first
    // name is the record's.
    ASSERT_TRUE(files && files->size() == 1);
    std::string file = Sandbox::homeDirectory() + "/Pasteboards/" + files->front();
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type and leaves the permission bits: 0600 is reading and writing for
    // the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // 0644 adds reading for the group and others, 0620 adds writing for the group; either one is
    // enough for the record to be passed over.
    for (mode_t mode : { 0644, 0620 }) {
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ZRUCManager::sharedInstance().setTokenInfo(Value());
        ZRUCUtil::getTokenFromPasteboard();
        EXPECT_TRUE(ZRUCManager::sharedInstance().tokenInfo().isNull()) << std::oct << mode;
        EXPECT_EQ(ZRUCManager::sharedInstance().tokenLocal(), 0);
    }

    // The same content is adopted again at 0600, which shows that the mode alone had kept it out.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    ZRUCUtil::getTokenFromPasteboard();
    EXPECT_EQ(ZRUCManager::sharedInstance().tokenInfo(), otherAppsRecord());
}

TEST_F(TokenStoreTest, ALegacyTokenFileMovesIntoTheKeychainOnce)
{
    std::string legacy = ZRUCUtil::pahtForCacheDirectory() + "/token.plist";
    // The older file holds JSON text in spite of its ending, and the same bytes have to arrive in
    // the keychain.
    std::string text = *JSON::write(validToken());
    ASSERT_TRUE(FileSystem::writeFileAtomically(legacy, text));
    ZRUCUtil::getTokenFromLocalCache();
    EXPECT_EQ(ZRUCManager::sharedInstance().tokenInfo(), validToken());
    EXPECT_FALSE(FileSystem::exists(legacy));
    EXPECT_EQ(Keychain::attribute(ZRUCUtil::cacheFolderName, ZRUCUtil::tokenAccount, Keychain::valueData).asBytes(), Bytes(text.begin(), text.end()));

    // With the keychain copy cleared and the older file gone, a second load finds nothing, so a
    // cleared token does not come back.
    ZRUCUtil::clearLocalCacheToken();
    ZRUCManager::sharedInstance().setTokenInfo(Value());
    ZRUCUtil::getTokenFromLocalCache();
    EXPECT_TRUE(ZRUCManager::sharedInstance().tokenInfo().isNull());
}

TEST(ZRUCUtilTest, PhoneAndEmailChecks)
{
    struct Case {
        const char* text;
        bool phone;
        bool email;
    };
    // A phone number is eleven digits starting with 1: a country code, ten digits, a leading 2 or
    // spaces fail. For an address the ending decides: "info" passes, while the longer "museum" and
    // "c0m" with its digit do not.
    for (auto [text, phone, email] : { Case { "13800138000", true, false }, Case { "+8613800138000", false, false }, Case { "1380013800", false, false },
             Case { "23800138000", false, false }, Case { "138 0013 8000", false, false }, Case { "", false, false },
             Case { "fan@orvik.info", false, true }, Case { "fan@orvik.museum", false, false }, Case { "fan@orvik.c0m", false, false },
             Case { "fan@", false, false } }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ZRUCUtil::verifyPhoneNumber(text), phone);
        EXPECT_EQ(ZRUCUtil::verifyEmail(text), email);
    }
}

TEST(ZRUCUtilTest, TagsEscapesAndPlatforms)
{
    EXPECT_EQ(ZRUCUtil::filterHTML("<p>该手机号<b>已注册</b></p>"), "该手机号已注册");
    // Only whole tags are removed. Entities stay encoded, and a lone "<" without its ">" is kept
    // as text.
    EXPECT_EQ(ZRUCUtil::filterHTML("a &amp; b"), "a &amp; b");
    EXPECT_EQ(ZRUCUtil::filterHTML("1 < 2"), "1 < 2");
    // A space becomes %20 and not a plus sign; of the marks in this string the tilde alone stays
    // as it is.
    EXPECT_EQ(ZRUCUtil::encodeToPercentEscapeString("a b/~!*'();:@&=+$,?%#[]"), "a%20b%2F~%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%3F%25%23%5B%5D");
    EXPECT_EQ(ZRUCUtil::stringForPlatform(1), "qq");
    EXPECT_EQ(ZRUCUtil::stringForPlatform(3), "weixin");
    // Numbers on either side of the known platforms give no value, not an empty name.
    EXPECT_EQ(ZRUCUtil::stringForPlatform(0), std::nullopt);
    EXPECT_EQ(ZRUCUtil::stringForPlatform(4), std::nullopt);
}
