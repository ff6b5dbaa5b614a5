/*
 * Checks who the user is to the gift site and what is sent in that name. QGUser holds the identity
 * as shared state: userAvailable gives 0 for none, 1 for a site account and 2 for a passport
 * login, and the cookies and addresses follow from it. The tests set it with bindSiteAccount,
 * logInWithPassport or a bind request, whose answers come back through a recorder delegate and
 * `run`. The order of these steps matters, because a passport login takes precedence over a stored
 * site account.
 */
#include "GiftRequestTest.h"

#include "Model/GiftUser/GameRedPoint.h"
#include "Protocol/GiftUser/QGUserBindPhoneRequest.h"
#include "Protocol/GiftUser/QGUserCheckInfoRequest.h"
#include "Protocol/GiftUser/QGUserSiteBody.h"
#include "Protocol/GiftUser/QGUserVerificationCodeSmsRequest.h"
#include "foundation/Category/NSString+Extension.h"
#include "platform/foundation/URL.h"
#include "foundation/KeychainHelper.h"

namespace {

using SiteIdentityTest = GiftRequestTest;

} // namespace

TEST_F(SiteIdentityTest, IdentityKindAndItsCookies)
{
    EXPECT_EQ(QGUser::userAvailable(), 0);
    EXPECT_FALSE(QGUser::currentUserCookie());
    // A uid with an empty skey and phone does not count as an identity, so the kind stays 0.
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
    // The cookies last one hour from the test's fixed time: 1800000000 + 3600 = 1800003600.
    EXPECT_EQ((*cookies)[0].expiresDate, now + 3600);

    // The record survives a new process through the keychain.
    QGUser::resetForTesting();
    EXPECT_EQ(QGUser::currentPhone(), "13800000000");

    // A passport login wins over a stored site account.
    logInWithPassport();
    EXPECT_EQ(QGUser::userAvailable(), 2);
    cookies = QGUser::currentUserCookie();
    // The passport login brings a third cookie; the size is asserted first because index 2 is read
    // next.
    ASSERT_EQ(cookies->size(), 3u);
    EXPECT_EQ((*cookies)[2].name, "pprdigorvik");
    EXPECT_EQ((*cookies)[2].value, "rdig");

    // Takes the kind from 2 straight to 0, so neither the passport login nor the site account
    // beneath it remains.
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
    // With no identity the call returns false. The single getuserinfo request counted below also
    // shows that nothing was sent here.
    EXPECT_FALSE(check->checkInfo());

    bindSiteAccount();
    auto response = run(*delegate, [&] { EXPECT_TRUE(check->checkInfo()); }).modelAs<QGServerResponse>();
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->success);
    EXPECT_EQ(requestsTo("/mgame/api/v1/user/getuserinfo").size(), 1u);

    // The same request object is used again: the address is chosen at each call from the identity
    // of that moment, so this one goes to user/passport.
    logInWithPassport();
    // A non-zero errno in an answer that did arrive must still be reported as a failure.
    addGiftRoute("passport.refused", "user/passport", R"({"errno": 2, "message": "登录失效"})");
    response = run(*delegate, [&] { check->checkInfo(); }).modelAs<QGServerResponse>();
    EXPECT_FALSE(response->success);
    auto sent = requestsTo("/mgame/api/v1/user/passport");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].cookies.size(), 3u);
}

TEST_F(SiteIdentityTest, IdentityCookiesAreSentOnlyOverHttpsOrToThisMachine)
{
    bindSiteAccount();
    auto cookies = QGUser::currentUserCookie();
    ASSERT_TRUE(cookies);
    for (auto cookie : *cookies) {
        EXPECT_TRUE(cookie.secure) << cookie.name;
        // The stand-in on this machine gets them over plain http.
        EXPECT_TRUE(cookie.matches(URL("http://127.0.0.1/api/v1/user/getuserinfo"), now)) << cookie.name;
        // The loop variable is a copy, so changing its domain leaves the other cookies as they
        // were. The next two checks differ only in scheme, so the scheme alone decides the match.
        cookie.domain = ".orvik.example";
        EXPECT_FALSE(cookie.matches(URL("http://mgame.orvik.example/api/v1/user/getuserinfo"), now)) << cookie.name;
        EXPECT_TRUE(cookie.matches(URL("https://mgame.orvik.example/api/v1/user/getuserinfo"), now)) << cookie.name;
    }
}

TEST_F(SiteIdentityTest, ABoundPhoneBecomesTheSiteAccountFromTheSitesCookies)
{
    // Set beforehand so that the end of the test can show that binding keeps this time.
    QGUser::setLastRequestVerificationCodeTime(1234);
    auto delegate = recorder();
    auto sms = std::make_shared<QGUserVerificationCodeSmsRequest>();
    sms->delegate = delegate;
    auto sent = run(*delegate, [&] { sms->sendSmsToPhone_andVcode("13900001111", "x7k2"); }).modelAs<QGServerResponse>();
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->success);

    auto bind = std::make_shared<QGUserBindPhoneRequest>();
    bind->delegate = delegate;
    auto bound = run(*delegate, [&] { bind->bindWithPhone_andVericifationCode("13900001111", "551234"); }).modelAs<QGServerResponse>();
    ASSERT_TRUE(bound);
    EXPECT_TRUE(bound->success);
    // The uid and skey are those of the site's answer, while the phone is the number passed to the
    // bind.
    EXPECT_EQ(QGUser::currentUid(), "site-5521");
    EXPECT_EQ(QGUser::currentSkey(), "skey-8f0d");
    EXPECT_EQ(QGUser::currentPhone(), "13900001111");
    EXPECT_EQ(QGUser::lastRequestVerificationCodeTime(), 1234);
    EXPECT_EQ(QGUser::userAvailable(), 1);
}

TEST_F(SiteIdentityTest, ABindWithoutTheSitesCookiesFailsAndMissingArgumentsSendNothing)
{
    // The answer reports errno 0 but sets no cookies, so there is no account to store and the
    // request must turn it into its own failure.
    addGiftRoute("bind.noCookies", "user/phonebind2", R"({"errno": 0, "message": ""})");
    auto delegate = recorder();
    auto bind = std::make_shared<QGUserBindPhoneRequest>();
    bind->delegate = delegate;
    auto bound = run(*delegate, [&] { bind->bindWithPhone_andVericifationCode("13900001111", "551234"); }).modelAs<QGServerResponse>();
    ASSERT_TRUE(bound);
    EXPECT_FALSE(bound->success);
    EXPECT_EQ(bound->resultCode, QGUserBindPhoneRequest::noAccountCode);
    EXPECT_EQ(bound->message, "未知错误，手机绑定失败");
    EXPECT_EQ(QGUser::userAvailable(), 0);

    // The bind above has already reached this address, so the later count is compared with this
    // one and not with zero.
    size_t before = requestsTo("/mgame/api/v1/user/phonebind2").size();
    bind->bindWithPhone_andVericifationCode("13900001111", "");
    auto sms = std::make_shared<QGUserVerificationCodeSmsRequest>();
    sms->delegate = delegate;
    sms->sendSmsToPhone_andVcode("", "x7k2");
    // Read straight after the calls, without `run`: a missing argument is reported to the delegate
    // during the call itself.
    EXPECT_EQ(delegate->codes, (std::vector<int32_t> { QGUserBindPhoneRequest::missingArgumentCode, QGUserVerificationCodeSmsRequest::missingArgumentCode }));
    EXPECT_EQ(requestsTo("/mgame/api/v1/user/phonebind2").size(), before);
    EXPECT_TRUE(requestsTo("/mgame/api/v1/user/phonesendsms2").empty());
}

TEST_F(SiteIdentityTest, BodiesAreSignedInTheirOwnOrderAndEndInAZeroByte)
{
    Value bind = QGUserBindPhoneRequest::bodyFields("13900001111", "551234", "dev-1", now);
    // The bind signs code, time, phone and device in that order; the SMS request below signs time,
    // device and phone. Swapping two parts changes the digest.
    EXPECT_EQ(bind["sign"].stringValue(), *stringFromMD5("551234" "1800000000" "13900001111" "dev-1"));
    Value sms = QGUserVerificationCodeSmsRequest::bodyFields("13900001111", "", "dev-1", now);
    EXPECT_EQ(sms["sign"].stringValue(), *stringFromMD5("1800000000" "dev-1" "13900001111"));
    auto body = QGUserSiteBody::scrambled(bind);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->back(), 0);
    // An empty dictionary yields no body at all, not a body holding just the zero byte.
    EXPECT_FALSE(QGUserSiteBody::scrambled(Value::dictionary()));
}

TEST_F(SiteIdentityTest, ClearingByThePassportSendsNothingOtherwiseTheSiteHearsFirst)
{
    bindSiteAccount();
    QGUser::setLastRequestVerificationCodeTime(77);
    // With true the site account goes without a logout request, and the time of the last code, 77,
    // is kept.
    QGUser::clearQGUserByPassport(true);
    EXPECT_EQ(QGUser::userAvailable(), 0);
    EXPECT_EQ(QGUser::lastRequestVerificationCodeTime(), 77);

    bindSiteAccount();
    // Both identities are present now, so the logout below shows which one it is sent under.
    logInWithPassport();
    QGUser::clearQGUserByPassport(false);
    ASSERT_TRUE(runUntil([&] { return requestsTo("/mgame/api/v1/user/userlogout").size() == 1; }));
    auto logout = requestsTo("/mgame/api/v1/user/userlogout")[0];
    EXPECT_EQ(logout.header("userFrom"), "2");
    // The identity of that moment: the passport's.
    EXPECT_EQ(logout.cookies.size(), 3u);
    // Only the site account is gone: the uid is empty, but the kind stays 2 because the passport
    // login remains.
    EXPECT_EQ(QGUser::currentUid(), "");
    EXPECT_EQ(QGUser::userAvailable(), 2);
    EXPECT_EQ(QGUser::lastRequestVerificationCodeTime(), 77);
    // One logout in the whole test, so the first clearing sent none and the second did not repeat
    // its own.
    EXPECT_EQ(requestsTo("/mgame/api/v1/user/userlogout").size(), 1u);
}

TEST(GameRedPointTest, FillsFromItsKeys)
{
    // The keys carry the same names as the fields, and the array under giftIds becomes a list of
    // two entries.
    auto point = ModelBase::createWithDictionary<GameRedPoint>(Value::dictionary({ { "gameCode", 31 }, { "strategyStatus", 1 }, { "giftIds", Value::array({ 5, 6 }) } }));
    EXPECT_EQ(point->gameCode, 31);
    EXPECT_EQ(point->strategyStatus, 1);
    EXPECT_EQ(point->giftIds.size(), 2u);
}
