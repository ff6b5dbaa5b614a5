#include "GiftRequestTest.h"

#include "Protocol/GiftUser/QGUserCheckInfoRequest.h"
#include "foundation/KeychainHelper.h"

namespace {

using SiteIdentityTest = GiftRequestTest;

} // namespace

TEST_F(SiteIdentityTest, IdentityKindAndItsCookies)
{
    EXPECT_EQ(QGUser::userAvailable(), 0);
    EXPECT_FALSE(QGUser::currentUserCookie());
    QGUser::setUserInfoWithUid_skey_phone("8001", "", "");
    EXPECT_EQ(QGUser::userAvailable(), 0);

    bindSiteAccount();
    EXPECT_EQ(QGUser::userAvailable(), 1);
    auto cookies = QGUser::currentUserCookie();
    ASSERT_TRUE(cookies);
    ASSERT_EQ(cookies->size(), 2u);
    EXPECT_EQ((*cookies)[0].name, "uid");
    EXPECT_EQ((*cookies)[1].value, "skey-8001");
    EXPECT_EQ((*cookies)[0].path, "/");
    EXPECT_EQ((*cookies)[0].expiresDate, now + 3600);

    // The record survives a new process through the keychain.
    QGUser::resetForTesting();
    EXPECT_EQ(QGUser::currentPhone(), "13800000000");

    // A passport login wins over a stored site account.
    logInWithPassport();
    EXPECT_EQ(QGUser::userAvailable(), 2);
    cookies = QGUser::currentUserCookie();
    ASSERT_EQ(cookies->size(), 3u);
    EXPECT_EQ((*cookies)[2].name, "pprdigorvik");
    EXPECT_EQ((*cookies)[2].value, "rdig");

    QGUser::clearCurrentUser();
    EXPECT_EQ(QGUser::userAvailable(), 0);
    EXPECT_EQ(QGUser::currentUid(), "");
    EXPECT_EQ(QGUser::lastRequestVerificationCodeTime(), 0);
}

TEST_F(SiteIdentityTest, CheckAsksTheAddressOfTheIdentity)
{
    auto delegate = recorder();
    auto check = std::make_shared<QGUserCheckInfoRequest>();
    check->delegate = delegate;
    EXPECT_FALSE(check->checkInfo());

    bindSiteAccount();
    auto response = run(*delegate, [&] { EXPECT_TRUE(check->checkInfo()); }).modelAs<QGServerResponse>();
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->success);
    EXPECT_EQ(requestsTo("/mgame/api/v1/user/getuserinfo").size(), 1u);

    logInWithPassport();
    addGiftRoute("passport.refused", "user/passport", R"({"errno": 2, "message": "登录失效"})");
    response = run(*delegate, [&] { check->checkInfo(); }).modelAs<QGServerResponse>();
    EXPECT_FALSE(response->success);
    auto sent = requestsTo("/mgame/api/v1/user/passport");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].cookies.size(), 3u);
}
