/*
 * Checks what the comment client keeps between launches and what it starts with. Tests save a
 * token or a profile through ZRUtil, call relaunch() and then look at the client built afresh, so
 * whatever is still there must have come from storage. A stored token takes precedence over the
 * built-in one, and a profile counts only together with a stored token. Further tests cover the
 * reading of answers, the user requests and the set-up at launch.
 */
#include "tests/news/CommentTestSupport.h"

#include "Controller/Comment/CommentFeature.h"
#include "Controller/ZRSDK/ZRAccessToken.h"
#include "Controller/ZRSDK/ZRUserInfoResponse.h"
#include "Controller/ZRSDK/ZRUtil.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Sandbox.h"
#include "shell/FeatureHooks.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

// Type and lifetime are filled in too, so that a test can show they do not survive storing.
std::shared_ptr<ZRAccessToken> tokenWithText(const std::string& text)
{
    return std::make_shared<ZRAccessToken>(Value::dictionary({ { "access_token", text }, { "token_type", "bearer" }, { "expires_in", 3600 } }));
}

// The passports go from complete to nearly bare: p1 has every field, with its platform as text, p2
// has some, and p3 has an identifier alone, which brings out the defaults.
Value userInfoAnswer()
{
    return JSON::parseOrNull(R"({"latest_reply_sum": 2, "passports": [
        {"passport_id": "p1", "user_id": 11, "platform_id": "2", "is_shared": true, "expired": false, "nickname": "甲", "img_url": "i1", "profile_url": "u1"},
        {"passport_id": "p2", "user_id": 12, "platform_id": 1, "nickname": "乙"},
        {"passport_id": "p3"}]})");
}

// Drops the shared client and sets up a new one from the settings, which loses everything held
// only in memory. Tests save before this call and fetch oauthApi() again after it, since the
// earlier one belonged to the client that was dropped.
void relaunch()
{
    ZRSDK::clearInstance();
    ZRSDK::setUpWithSettings();
}

// Every file under the folder, as text, to look for a secret in the clear.
std::string everythingUnder(const std::string& folder)
{
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // A file that cannot be read adds nothing to the text and does not stop the search.
            if (auto bytes = FileSystem::readFile(entry.path().string()))
                all.append(bytes->begin(), bytes->end());
        }
    }
    return all;
}

}

TEST_F(CommentClientTest, TheBuiltInTokenIsInstalledButNeverStored)
{
    auto oauth = oauthApi();
    ASSERT_TRUE(oauth->accessToken);
    EXPECT_EQ(oauth->accessToken->accessToken, setting("commentAccessToken"));
    EXPECT_EQ(oauth->accessToken->tokenType, "ios");
    // The lifetime needs more than 32 bits, hence the 64-bit reading.
    EXPECT_EQ(oauth->accessToken->expiresIn.longLongValue(), 315265429290);
    // The client holds a token at this point, so an empty result shows that the built-in one was
    // not written to storage.
    EXPECT_EQ(ZRUtil::loadAccessToken(), nullptr);
    EXPECT_EQ(ZRSDK::getInstance()->getStatus(), 2);
}

TEST_F(CommentClientTest, AStoredTokenWinsOverTheBuiltInOne)
{
    ZRUtil::saveAccessToken(*tokenWithText("stored-token-1"));
    relaunch();
    EXPECT_EQ(oauthApi()->accessToken->accessToken, "stored-token-1");
    EXPECT_EQ(ZRSDK::getInstance()->getStatus(), 2);
    // Read again after getStatus() to make sure that asking for the status does not put the
    // built-in token in place of the stored one.
    EXPECT_EQ(oauthApi()->accessToken->accessToken, "stored-token-1");
}

TEST_F(CommentClientTest, TheTokenLivesInTheKeychainAndOnlyItsTextIsKept)
{
    EXPECT_EQ(ZRUtil::loadAccessToken(), nullptr);
    ZRUtil::saveAccessToken(*tokenWithText("tok-in-keychain"));
    auto loaded = ZRUtil::loadAccessToken();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->accessToken, "tok-in-keychain");
    // The saved token had a type and a lifetime of 3600. Neither comes back, and there is no
    // creation date, so code that uses a loaded token cannot tell its age.
    EXPECT_FALSE(loaded->tokenType);
    EXPECT_TRUE(loaded->expiresIn.isNull());
    EXPECT_FALSE(loaded->createDate);
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->stringForKey("ZR_ACCESSTOKEN"));
    // Writes the defaults out first, because a token still waiting in memory would escape the
    // search through the files.
    NSUserDefaults::standardUserDefaults()->synchronize();
    EXPECT_THAT(everythingUnder(Sandbox::homeDirectory() + "/Library/Preferences"), testing::Not(testing::HasSubstr("tok-in-keychain")));

    ZRUtil::deleteAccessToken();
    EXPECT_EQ(ZRUtil::loadAccessToken(), nullptr);
}

TEST_F(CommentClientTest, ATokenLeftInTheUserDefaultsMovesToTheKeychain)
{
    NSUserDefaults::standardUserDefaults()->setObject_forKey("older-token", "ZR_ACCESSTOKEN");
    // Loading does the move itself: it returns the older token, puts it in the keychain and
    // removes the entry from the user defaults. The second load below then finds it in the
    // keychain alone.
    auto loaded = ZRUtil::loadAccessToken();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->accessToken, "older-token");
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->stringForKey("ZR_ACCESSTOKEN"));
    EXPECT_EQ(Keychain::attribute("ZRSDK", "ZR_ACCESSTOKEN", Keychain::valueData).stringValue(), "older-token");
    EXPECT_EQ(ZRUtil::loadAccessToken()->accessToken, "older-token");
}

TEST_F(CommentClientTest, AnAuthorisedTokenIsHeldStoredAndSent)
{
    // Enters where a finished sign-in hands over its token, without a screen. The token is dated
    // in memory, has to survive the relaunch, and finally has to appear as access_token in a
    // request.
    oauthApi()->didFinishGetAccessTokenWithParams(Value::dictionary({ { "access_token", "granted-7" }, { "token_type", "bearer" }, { "expires_in", 60 } }));
    EXPECT_TRUE(oauthApi()->accessToken->createDate);
    relaunch();
    EXPECT_EQ(oauthApi()->accessToken->accessToken, "granted-7");

    auto delegate = std::make_shared<RecordingZRDelegate>();
    ASSERT_TRUE(run(shareApi()->getCommentList_OrderBy_PageNo_PageSize_LayoutStyle_RequestDelegate("7001", std::nullopt, 1, 20, std::nullopt, delegate), *delegate));
    EXPECT_EQ(commentRequests("2/topic/comments").at(0).queryValue("access_token"), "granted-7");
}

TEST_F(CommentClientTest, LogoutForgetsTokenAndProfileSoTheNextLaunchUsesTheBuiltInToken)
{
    // Token and profile are both saved before the relaunch, as the profile would not be loaded
    // without a stored token.
    ZRUtil::saveAccessToken(*tokenWithText("stored-token-2"));
    ZRUtil::saveUserInfo(ZRUserInfoResponse(userInfoAnswer()));
    relaunch();
    ASSERT_TRUE(oauthApi()->userInfo);
    oauthApi()->guestNickName = "游客";

    oauthApi()->logout();
    // Logging out leaves the client with no token at all; the built-in one returns only with the
    // next set-up.
    EXPECT_FALSE(oauthApi()->accessToken);
    EXPECT_FALSE(oauthApi()->userInfo);
    EXPECT_FALSE(oauthApi()->guestNickName);
    EXPECT_EQ(ZRUtil::loadUserInfo(), nullptr);

    relaunch();
    EXPECT_EQ(oauthApi()->accessToken->accessToken, setting("commentAccessToken"));
    EXPECT_FALSE(oauthApi()->userInfo);
}

TEST_F(CommentClientTest, AStoredProfileIsLoadedOnlyWithAStoredToken)
{
    // The same stored profile is tried twice: it is ignored while there is no stored token, even
    // though the built-in one is installed, and loaded once a token has been saved.
    ZRUtil::saveUserInfo(ZRUserInfoResponse(userInfoAnswer()));
    relaunch();
    EXPECT_FALSE(oauthApi()->userInfo);
    ZRUtil::saveAccessToken(*tokenWithText("stored-token-3"));
    relaunch();
    ASSERT_TRUE(oauthApi()->userInfo);
    EXPECT_EQ(oauthApi()->userInfo->passports.size(), 3u);
}

TEST_F(CommentClientTest, UserInformationSurvivesItsArchive)
{
    // Set beforehand so that the check below shows updateUserInfo ending the guest state.
    oauthApi()->isGuest = true;
    oauthApi()->updateUserInfo(std::make_shared<ZRUserInfoResponse>(userInfoAnswer()));
    EXPECT_FALSE(oauthApi()->isGuest);

    // Read from storage and not from the client, so each field below has been through the archive
    // and back.
    auto loaded = ZRUtil::loadUserInfo();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->latestReplySum, 2);
    ASSERT_EQ(loaded->passports.size(), 3u);
    const auto& first = *loaded->passports[0];
    // The mark for the primary passport is not in the answer; the first passport in the list
    // receives it.
    EXPECT_TRUE(first.isPrimary);
    EXPECT_FALSE(loaded->passports[1]->isPrimary);
    EXPECT_FALSE(loaded->passports[2]->isPrimary);
    EXPECT_EQ(first.passportId, "p1");
    EXPECT_EQ(first.userId, 11);
    EXPECT_EQ(first.platformId, 2);
    EXPECT_TRUE(first.isShared);
    EXPECT_FALSE(first.isExpired);
    EXPECT_EQ(first.nickName, "甲");
    EXPECT_EQ(first.imgUrl, "i1");
    EXPECT_EQ(first.profileUrl, "u1");
    // A missing platform stays -1 and a missing nickname stays unset after the archive, so neither
    // turns into 0 or empty text.
    EXPECT_EQ(loaded->passports[2]->platformId, -1);
    EXPECT_FALSE(loaded->passports[2]->nickName);

    ZRUtil::deleteUserInfo();
    EXPECT_EQ(ZRUtil::loadUserInfo(), nullptr);
}

TEST(ZRAnswerReadingTest, OnlyTextIsReadAsTextAndOnlyObjectsAsPassports)
{
    Value answer = JSON::parseOrNull(R"({"text": "好", "number": 12, "object": {"a": 1}, "array": ["x"], "null": null, "empty": ""})");
    EXPECT_EQ(ZRBaseResponse::getStringValueFromDict_Key(answer, "text"), "好");
    // Empty text is still a value and stays distinct from a missing one. A number such as 12 is
    // not converted into text.
    EXPECT_EQ(ZRBaseResponse::getStringValueFromDict_Key(answer, "empty"), "");
    for (const char* key : { "number", "object", "array", "null", "missing" })
        EXPECT_FALSE(ZRBaseResponse::getStringValueFromDict_Key(answer, key)) << key;

    // Four entries that are not objects come first, so p1 moves from index 4 to 0. It is the
    // primary one because it is the first kept, not because of its place in the array, and its
    // numeric nickname is left unset.
    ZRUserInfoResponse info(JSON::parseOrNull(R"({"passports": [7, "p0", null, [1], {"passport_id": "p1", "nickname": 5}, {"passport_id": "p2"}]})"));
    ASSERT_EQ(info.passports.size(), 2u);
    EXPECT_EQ(info.passports[0]->passportId, "p1");
    EXPECT_TRUE(info.passports[0]->isPrimary);
    EXPECT_FALSE(info.passports[0]->nickName);
    EXPECT_FALSE(info.passports[1]->isPrimary);
}

TEST_F(CommentClientTest, UserOperationsReachTheService)
{
    auto delegate = std::make_shared<RecordingZRDelegate>();
    ASSERT_TRUE(run(oauthApi()->getUserInfo(delegate), *delegate));
    // The page size comes before the page number: 10 per page, second page.
    ASSERT_TRUE(run(oauthApi()->getUserNewReply_pageNo_RequestDelegate(10, 2, delegate), *delegate));
    ASSERT_THAT(delegate->events, testing::ElementsAre("success", "success"));
    EXPECT_EQ(ZRUserInfoResponse(delegate->answers[0]).passports.size(), 2u);
    auto replies = commentRequests("2/user/replies");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].queryValue("page_size"), "10");
    EXPECT_EQ(replies[0].queryValue("page_no"), "2");
}

TEST_F(CommentClientTest, AnAttachmentGoesUpAsAFileOfAMultipartForm)
{
    std::string path = Sandbox::homeDirectory() + "/shot.png";
    FileSystem::writeFileAtomically(path, std::string("\x89PNG fake picture"));
    auto delegate = std::make_shared<RecordingZRDelegate>();
    ASSERT_TRUE(run(oauthApi()->addAttachment_Description_ReqDelegate(path, "截图", delegate), *delegate));
    ASSERT_THAT(delegate->events, testing::ElementsAre("success"));
    auto sent = commentRequests("2/comment/attachment");
    ASSERT_EQ(sent.size(), 1u);
    std::vector<std::string> partNames;
    for (const auto& part : sent[0].parts)
        partNames.push_back(part.name);
    // The text fields are sent in alphabetical order, with the file as the last part.
    EXPECT_THAT(partNames, testing::ElementsAre("access_mode", "access_token", "client_id", "description", "nonce", "sign", "file"));
}

TEST_F(CommentClientTest, TheSharedEntryIsOneUntilCleared)
{
    // Repeated calls return the same object until clearInstance() drops it, after which the next
    // call creates another.
    auto first = ZRSDK::getInstance();
    EXPECT_EQ(ZRSDK::getInstance(), first);
    ZRSDK::clearInstance();
    EXPECT_NE(ZRSDK::getInstance(), first);
}

TEST_F(CommentClientTest, CheckConditionReportsMissingCredentials)
{
    auto delegate = std::make_shared<RecordingZRDelegate>();
    EXPECT_TRUE(shareApi()->checkCondition(delegate));
    // Has an identifier but no secret, which is enough for the check to fail. The configured
    // client above passed without reporting, so this is the only error recorded.
    ZRShareAPI unconfigured(setting("commentClientId"), "");
    EXPECT_FALSE(unconfigured.checkCondition(delegate));
    ASSERT_EQ(delegate->errors.size(), 1u);
    EXPECT_EQ(delegate->errors[0].code, 990301);
    EXPECT_EQ(delegate->errors[0].userInfo["user_friendly_msg"].stringValue(), "sdk缺少特定信息");
}

TEST_F(CommentClientTest, TheLaunchSetsTheClientUpFromTheSettings)
{
    // The fixture's client and any registered hooks are removed first, so that what is found below
    // can only come from the hook that registerCommentFeature() installs.
    ZRSDK::clearInstance();
    FeatureHooks::reset();
    registerCommentFeature();
    ASSERT_TRUE(FeatureHooks::shared().setUpCommentService);
    FeatureHooks::shared().setUpCommentService();
    auto sdk = ZRSDK::getInstance();
    EXPECT_EQ(sdk->clientId(), setting("commentClientId"));
    EXPECT_EQ(sdk->clientSecret(), setting("commentClientSecret"));
    // The settings supply the identifier and the secret but no redirect address, which has to be
    // given separately before a sign-in.
    EXPECT_FALSE(sdk->redirectUri());
    EXPECT_EQ(sdk->shareApi()->clientId, setting("commentClientId"));
    EXPECT_FALSE(sdk->shareApi()->useHTTPS);
    EXPECT_TRUE(sdk->oauthApi()->accessToken);
    // The hooks are shared by the process, so they are removed again for the tests that follow.
    FeatureHooks::reset();
}
