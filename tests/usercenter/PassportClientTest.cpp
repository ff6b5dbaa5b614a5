/*
 * Checks how passport requests are signed, encoded, sent, answered and logged. Parameters are
 * sorted and signed with the key from the settings, then travel in the query of a GET or the form
 * body of a POST, and the portal checks the signature at the other end. The tests compare the
 * recorded requests with digests worked out here, and provoke faults to see which status the
 * caller gets. The log tests switch logging on before the calls, since they search the text those
 * calls leave behind.
 */
#include "tests/usercenter/PassportTestSupport.h"

#include "ZRUserCenter/ZRUCNetWorkModel.h"
#include "devportal/PortalSignatureCheck.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/RunLoop.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

// Fixture that sets only the credentials after the base SetUp. It puts no token or profile in the
// manager, so a test that needs one sets it or logs in.
class PassportClientTest : public PassportTest {
protected:
    void SetUp() override
    {
        PassportTest::SetUp();
        setCredentials();
    }
};

TEST_F(PassportClientTest, SignatureSortsNamesIgnoringCaseAndByNumberAndEndsWithTheKey)
{
    // Sorted, the names give a, appid, B, c9, c10, v, and each is followed directly by its value,
    // hence "a1appid1107B2c9yc10xv2" plus the key. A plain byte comparison would put B first and
    // c10 before c9, and the digest would no longer match.
    Dictionary parameters { { "B", "2" }, { "a", "1" }, { "c10", "x" }, { "c9", "y" }, { "appid", "1107" }, { "v", "2" } };
    std::string key = ServiceSettings::shared().string("passportKey");
    EXPECT_EQ(ZRUCNetWorkModel::signForParam(parameters), Crypto::md5Hex("a1appid1107B2c9yc10xv2" + key));
    // A number is signed by its description.
    EXPECT_EQ(ZRUCNetWorkModel::signForParam(Dictionary { { "uid", 100200 } }), Crypto::md5Hex("uid100200" + key));
}

TEST_F(PassportClientTest, GetCarriesCommonParametersAndEscapedValuesTheServiceAccepts)
{
    // Holds characters that would break a query if sent as they are: & and = separate fields and +
    // can be read as a space. The last character takes three bytes in UTF-8 and so becomes three
    // escapes, %E4%B8%AD.
    std::string name = "a&b =+/中";
    auto result = answerOf([&](auto done) { ZRUCPassportLib::getUserIdForUserName_synchronous_completionHandler(name, true, done); });
    ASSERT_TRUE(result);
    EXPECT_EQ((*result)["status"].intValue(), 1) << JSON::write(*result).value_or("");

    auto sent = passportRequests("/appapi/user/uuidByUsername");
    ASSERT_EQ(sent.size(), 1u);
    // The common parameters appid, sign and v come first, and the call's own parameter follows
    // them.
    EXPECT_THAT(sent[0].query, testing::StartsWith("appid=1107&sign="));
    EXPECT_THAT(sent[0].query, HasSubstr("&v=2&username_list=a%26b%20%3D%2B%2F%E4%B8%AD"));
    // Signed over the raw value.
    EXPECT_EQ(sent[0].queryValue("sign"), Crypto::md5Hex("appid1107username_list" + name + "v2" + ServiceSettings::shared().string("passportKey")));
}

// The password contains &, = and +, so an unescaped body would be split into the wrong fields. It
// must arrive as p%26w%3D%20d%2B, with the space written as %20.
TEST_F(PassportClientTest, PostCarriesCommonParametersInItsFormBody)
{
    auto result = answerOf([&](auto done) {
        ZRUCPassportLib::registerUserName_password_smsAuthCode_synchronous_completionHandler("13911112222", "p&w= d+", "246810", true, done);
    });
    ASSERT_TRUE(result);
    EXPECT_EQ((*result)["status"].intValue(), 1);
    EXPECT_EQ((*result)["msg"].stringValue(), "注册成功");

    auto sent = passportRequests("/appapi/register/MobileSave");
    ASSERT_EQ(sent.size(), 1u);
    // Nothing goes into the URL of a POST, not even the signature.
    EXPECT_EQ(sent[0].query, "");
    EXPECT_THAT(sent[0].bodyText(), HasSubstr("password=p%26w%3D%20d%2B"));
    auto fields = PortalSignatureCheck::parametersOf(sent[0]);
    std::vector<std::string> names;
    for (const auto& [fieldName, value] : fields)
        names.push_back(fieldName);
    // The caller passes three of these values. The library adds sid, appid, v and sign.
    EXPECT_THAT(names, testing::UnorderedElementsAre("mobile", "password", "mobile_verify_code", "sid", "appid", "v", "sign"));
}

TEST_F(PassportClientTest, TheServiceRefusesAWrongSignature)
{
    // Keeps the right app id and changes only the key, so the signature is the one thing the
    // service can object to.
    ZRUCManager::sharedInstance().setPassportId_key(ServiceSettings::shared().string("passportAppId"), "not-the-right-k");
    auto result = answerOf([](auto done) { ZRUCPassportLib::getAgreementSynchronous_completionHandler(true, done); });
    ASSERT_TRUE(result);
    EXPECT_EQ((*result)["status"].intValue(), 0);
    EXPECT_EQ((*result)["msg"].stringValue(), "签名错误");
}

TEST_F(PassportClientTest, TransportFailuresAndUnreadableRepliesAnswerThreeAndTwo)
{
    struct Case {
        const char* fault;
        int status;
    };
    // A dropped connection is a transport failure and answers 3. A reply that arrives but can't be
    // read answers 2.
    for (auto [fault, status] : { Case { "drop", 3 }, Case { "malformed", 2 } }) {
        SCOPED_TRACE(fault);
        std::string error;
        // Every time: the HTTP stack tries a dropped reused connection again.
        auto playing = PortalFault::fromValue(Value::dictionary({ { "kind", fault } }), error);
        ASSERT_TRUE(playing) << error;
        ASSERT_TRUE(portal().setFault("passport.agreement", *playing));
        auto result = answerOf([](auto done) { ZRUCPassportLib::getAgreementSynchronous_completionHandler(true, done); });
        ASSERT_TRUE(result);
        EXPECT_EQ((*result)["status"].intValue(), status);
        // The message for an unreadable reply is fixed text. The one for a transport failure is
        // only required to be there, so its wording is left open.
        if (status == 2)
            EXPECT_EQ((*result)["msg"].stringValue(), "服务器出错啦，请稍候再试试");
        else
            EXPECT_FALSE((*result)["msg"].stringValue().empty());
        // Removes the fault so that the next case meets only its own.
        portal().clearFaults();
    }
}

TEST_F(PassportClientTest, AsynchronousRequestsCompleteOnTheLibrarysQueue)
{
    std::atomic<bool> done = false;
    // Starts as true, so the check for false below passes only if the completion really ran and
    // stored its result.
    std::atomic<bool> onMain = true;
    Value answer;
    ZRUCPassportLib::getAgreementSynchronous_completionHandler(false, [&](const Value& result) {
        onMain = RunLoop::isMainThread();
        answer = result;
        // Set last on purpose: the test thread reads the plain Value answer only after it has seen
        // done, so storing done earlier would let it read a half-written answer.
        done = true;
    });
    ASSERT_TRUE(runUntil([&] { return done.load(); }));
    EXPECT_FALSE(onMain);
    EXPECT_EQ(answer["status"].intValue(), 1);
    EXPECT_THAT(answer["data"]["agreement"].stringValue(), HasSubstr("orvik通行证用户协议"));
}

TEST_F(PassportClientTest, LogLinesNeverShowThePasswordOrTheToken)
{
    ZRUCManager::sharedInstance().setEnableLog(true);
    ZRUCManager::sharedInstance().setTokenInfo(validToken());
    answerOf([](auto done) { ZRUCPassportLib::loginWithUserName_password_authCode_synchronous_completionHandler("13800138000", "secret123", "", true, done); });
    answerOf([](auto done) { ZRUCPassportLib::validateTokenSynchronous_completionHandler(true, done); });
    std::string log = logText();
    // These two lines show that the requests were logged at all. Without them an empty log would
    // pass every check below.
    EXPECT_THAT(log, HasSubstr("[ZRUC Log] : zruc get url:"));
    EXPECT_THAT(log, HasSubstr("/sso/gettoken"));
    // The login sends the password as its MD5, so the digest has to stay out of the log as well as
    // the plain text.
    EXPECT_THAT(log, Not(HasSubstr(Crypto::md5Hex(std::string("secret123")))));
    EXPECT_THAT(log, Not(HasSubstr("secret123")));
    EXPECT_THAT(log, Not(HasSubstr(validPpinf)));
    EXPECT_THAT(log, Not(HasSubstr("ck-valid-77")));
    EXPECT_THAT(log, Not(HasSubstr(ServiceSettings::shared().string("passportKey"))));
}

TEST_F(PassportClientTest, LogLinesNeverShowCodesCaptchasSessionIdsOrKeys)
{
    ZRUCManager::sharedInstance().setEnableLog(true);
    answerOf([](auto done) { ZRUCPassportLib::getSessionIdSynchronous_completionHandler(true, done); });
    // This login must come before the refresh below, which sends no request unless a token with a
    // client_key is present.
    answerOf([](auto done) { ZRUCPassportLib::loginWithUserName_password_authCode_synchronous_completionHandler("captcha_user", "secret123", "7k3m", true, done); });
    answerOf([](auto done) { ZRUCPassportLib::registerUserName_password_smsAuthCode_synchronous_completionHandler("13911112222", "secret123", "246810", true, done); });
    answerOf([](auto done) { ZRUCPassportLib::refreshTokenSynchronous_completionHandler(true, done); });
    std::string log = logText();
    EXPECT_THAT(log, HasSubstr("/appapi/register/MobileSave"));
    for (const char* secret : { sessionId, "7k3m", "246810", "ck-valid-77", "ppinf-fresh-78" })
        EXPECT_THAT(log, Not(HasSubstr(secret))) << secret;
}

TEST_F(PassportClientTest, SignedRequestsTravelOnlyOverHttpsOrToThisMachine)
{
    ZRUCManager::sharedInstance().setEnableLog(true);
    // A plain http address on another host. The count is taken after this, and no call below may
    // raise it.
    ASSERT_TRUE(ServiceSettings::shared().setPortal("http://passport-relay.example"));
    size_t before = portal().requestCount();
    struct Case {
        const char* what;
        std::function<void(ZRUCPassportLib::Completion)> call;
    };
    std::vector<Case> cases {
        { "get", [](auto done) { ZRUCPassportLib::loginWithUserName_password_authCode_synchronous_completionHandler("13800138000", "secret123", "", true, done); } },
        { "post", [](auto done) { ZRUCPassportLib::registerUserName_password_smsAuthCode_synchronous_completionHandler("13911112222", "secret123", "246810", true, done); } },
        { "asynchronous", [](auto done) {
             std::atomic<bool> answered = false;
             // Passes the answer on before setting answered, so the outer completion has its
             // result when the wait ends. Waiting inside the lambda also keeps the captured local
             // alive until the completion has run.
             ZRUCPassportLib::getAgreementSynchronous_completionHandler(false, [&, done](const Value& result) {
                 done(result);
                 answered = true;
             });
             ASSERT_TRUE(runUntil([&] { return answered.load(); }));
         } },
    };
    for (const auto& [what, call] : cases) {
        SCOPED_TRACE(what);
        auto result = answerOf(call);
        ASSERT_TRUE(result);
        // The caller sees the same status as for a transport failure.
        EXPECT_EQ((*result)["status"].intValue(), 3);
    }
    EXPECT_EQ(portal().requestCount(), before);
    std::string log = logText();
    EXPECT_THAT(log, HasSubstr("http://passport-relay.example/passport/sso/gettoken"));
    // The address is logged, but cut off before the question mark, where the signed parameters
    // would begin.
    EXPECT_THAT(log, Not(HasSubstr("sso/gettoken?")));
    EXPECT_THAT(log, Not(HasSubstr("246810")));
}
