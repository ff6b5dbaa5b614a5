/*
 * Checks account calls of the passport library (SMS codes, password, mobile, email, name and
 * avatar changes) against a test portal that records what it receives. A test passes a call to
 * answerOf, which hands it a completion and returns the answer, then compares that answer with the
 * portal's requests, the log, the posted notifications or the profile in ZRUCManager. The manager
 * is a shared instance, so SetUp gives it a token and a profile before each test, and a test that
 * needs other values replaces them first.
 */
#include "tests/usercenter/PassportTestSupport.h"

#include "devportal/PortalSignatureCheck.h"
#include "platform/foundation/Crypto.h"
#include "platform/ui/UIImage.h"
#include "devportal/PortalPictures.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

// Fixture with a logged-in user. The base SetUp and setUpLibrary run first, and the token and
// profile are put in afterwards, so the tests start from exactly these values.
class PassportAccountTest : public PassportTest {
protected:
    void SetUp() override
    {
        PassportTest::SetUp();
        setUpLibrary();
        auto& manager = ZRUCManager::sharedInstance();
        manager.setTokenInfo(validToken());
        // The tests rely on these values: uid 100200 is what the user id lookup must return for
        // this username, and 13800138000 is the old name expected in the rename notification.
        manager.setUserInfo(Value::dictionary({ { "uid", "100200" }, { "domain", "orvik.example" }, { "username", "13800138000" } }));
    }

    // Keeps the order and any repeats of the pairs, so a parameter sent twice shows up as two
    // entries in the comparison.
    static std::vector<std::string> names(const RecordedRequest::Pairs& pairs)
    {
        std::vector<std::string> result;
        for (const auto& pair : pairs)
            result.push_back(pair.first);
        return result;
    }
};

TEST_F(PassportAccountTest, RefusedArgumentsAnswerWithTheirLine)
{
    struct Case {
        const char* line;
        std::function<void(ZRUCPassportLib::Completion)> call;
    };
    // Each case has exactly one bad argument and plausible values for the rest, so the expected
    // line can come only from the check on that argument. For the email, "player@" is filled in
    // but has nothing after the @, which tests the format and not just emptiness.
    std::vector<Case> cases {
        { "验证码不能为空！", [](auto done) { ZRUCPassportLib::retrievePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler("13900001111", "", "n3w", true, done); } },
        { "新密码不能为空！", [](auto done) { ZRUCPassportLib::changePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler("13900001111", "246810", "", true, done); } },
        { "手机号不能为空！", [](auto done) { ZRUCPassportLib::bindMobile_smsAuthCode_synchronous_completionHandler("", "246810", true, done); } },
        { "邮箱格式错误", [](auto done) { ZRUCPassportLib::bindEmail_synchronous_completionHandler("player@", true, done); } },
        { "新昵称不能为空！", [](auto done) { ZRUCPassportLib::changeNickName_synchronous_completionHandler("", true, done); } },
        { "上传头像接口参数不是UIImage数据类型", [](auto done) { ZRUCPassportLib::updataAvatar_synchronous_completionHandler(nullptr, true, done); } },
        { "验证手机号是否注册或绑定接口，手机号参数不能为空！", [](auto done) { ZRUCPassportLib::validateMobileRegisteredOrBinded_synchronous_completionHandler("", true, done); } },
    };
    // Compared with a count taken here and not with zero, because preparing the library may
    // already have sent requests.
    size_t before = portal().requestCount();
    for (const auto& [line, call] : cases) {
        SCOPED_TRACE(line);
        // The answer is an optional compared directly with a Value. A call that never answers
        // gives an empty optional, which is unequal, so the check fails without being
        // dereferenced.
        EXPECT_EQ(answerOf(call), Value::dictionary({ { "status", -1 }, { "msg", line } }));
        EXPECT_THAT(logText(), HasSubstr(std::string("[ZRUC Log] : ") + line));
    }
    EXPECT_EQ(portal().requestCount(), before);
}

// The same empty number is tried online and offline. Online it answers -1 for the argument,
// offline 0 for the network, and only a network test that comes first can produce that difference.
TEST_F(PassportAccountTest, RegistrationCodeTestsTheNetworkBeforeItsNumber)
{
    auto code = [](const std::string& mobile) {
        return answerOf([&](auto done) { ZRUCPassportLib::getSMSAuthCodeWhenRegisterForPhoneNumber_synchronous_completionHandler(mobile, true, done); });
    };
    EXPECT_EQ(*code(""), Value::dictionary({ { "status", -1 }, { "msg", "ZRUC_Error:请检查参数!" } }));
    // A refusal loses its markup.
    EXPECT_EQ(*code("13800138000"), Value::dictionary({ { "status", 0 }, { "msg", "该手机号已经注册，请直接登录" } }));
    EXPECT_EQ(*code("13911112222"), Value::dictionary({ { "status", 1 }, { "msg", "验证码已发送" } }));
    // The last recorded request belongs to 13911112222, the call that succeeded. The caller passes
    // no session id, so the library has to add sid itself.
    EXPECT_EQ(passportRequests("/appapi/register/mobileCaptcha").back().queryValue("sid"), sessionId);

    // Comes last because the calls above need to reach the portal.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    EXPECT_EQ(*code(""), Value::dictionary({ { "status", 0 }, { "msg", "网络不给力" } }));
}

TEST_F(PassportAccountTest, PasswordCodesCarryTheCodeHash)
{
    auto result = answerOf([](auto done) { ZRUCPassportLib::getSMSAuthCodeWhenRetrievePasswordForPhoneNumber_synchronous_completionHandler("13800138000", true, done); });
    EXPECT_EQ((*result)["status"].intValue(), 1);
    // The answer carries the MD5 of the code 246810 and not the code itself, so a typed code has
    // to be hashed before it is compared with codehash.
    EXPECT_EQ((*result)["data"]["codehash"].stringValue(), Crypto::md5Hex(std::string("246810")));
    EXPECT_EQ((*result)["msg"].stringValue(), "验证码已发送");
}

TEST_F(PassportAccountTest, AMissingValueLeavesOutOnlyItsOwnParameter)
{
    // A profile without "domain": the fields after it still go out, and the
    // stand-in, which insists on them, accepts the requests.
    ZRUCManager::sharedInstance().setUserInfo(Value::dictionary({ { "uid", "100200" } }));
    struct Case {
        const char* path;
        std::function<void(ZRUCPassportLib::Completion)> call;
        // The complete list of names expected in the request, including appid, v and sign, which
        // go with every case here. None of the lists has "domain", since the profile lacks it.
        std::vector<std::string> sent;
    };
    // Binding and unbinding an email share one path and differ in their fields: unbinding sends
    // uid and type but no email.
    std::vector<Case> cases {
        { "/appapi/password/updatepassword", [](auto done) { ZRUCPassportLib::changePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler("13800138000", "246810", "n3w-pass", true, done); },
            { "mobile", "mobile_verify_code", "uid", "password", "appid", "v", "sign" } },
        { "/appapi/safe/email/bindmail", [](auto done) { ZRUCPassportLib::bindEmail_synchronous_completionHandler("player@orvik.com", true, done); },
            { "email", "uid", "type", "appid", "v", "sign" } },
        { "/appapi/safe/email/bindmail", [](auto done) { ZRUCPassportLib::unbindEmailSynchronous_completionHandler(true, done); },
            { "uid", "type", "appid", "v", "sign" } },
        { "/appapi/safe/mobile/bind", [](auto done) { ZRUCPassportLib::bindMobile_smsAuthCode_synchronous_completionHandler("13911112222", "246810", true, done); },
            { "mobile", "mobile_verify_code", "uid", "appid", "v", "sign" } },
    };
    for (const auto& [path, call, expected] : cases) {
        SCOPED_TRACE(path);
        auto result = answerOf(call);
        // Stops the test here when there is no answer, because the next line dereferences the
        // optional.
        ASSERT_TRUE(result);
        EXPECT_EQ((*result)["status"].intValue(), 1) << (*result)["msg"].stringValue();
        auto sent = passportRequests(path);
        ASSERT_FALSE(sent.empty());
        // The latest request is the one this case just made, which matters because two cases use
        // the same path. The order is ignored, but a missing, extra or repeated name fails.
        EXPECT_THAT(names(PortalSignatureCheck::parametersOf(sent.back())), testing::UnorderedElementsAreArray(expected));
    }
}

TEST_F(PassportAccountTest, TheServiceRefusesAWrongOrMissingCode)
{
    struct Case {
        const char* what;
        std::function<void(ZRUCPassportLib::Completion)> call;
    };
    // Every case sends 111111, while the tests that expect success use 246810. The other arguments
    // are filled in, so the calls pass the local checks and the refusal comes from the service.
    std::vector<Case> cases {
        { "register", [](auto done) { ZRUCPassportLib::registerUserName_password_smsAuthCode_synchronous_completionHandler("13911112222", "secret123", "111111", true, done); } },
        { "retrieve", [](auto done) { ZRUCPassportLib::retrievePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler("13800138000", "111111", "n3w-pass", true, done); } },
        { "change", [](auto done) { ZRUCPassportLib::changePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler("13800138000", "111111", "n3w-pass", true, done); } },
        { "bind", [](auto done) { ZRUCPassportLib::bindMobile_smsAuthCode_synchronous_completionHandler("13911112222", "111111", true, done); } },
        { "unbind", [](auto done) { ZRUCPassportLib::unbindMobile_smsAuthCode_synchronous_completionHandler("13800138000", "111111", true, done); } },
    };
    for (const auto& [what, call] : cases) {
        SCOPED_TRACE(what);
        // One answer fits all cases: the service's refusal reaches the caller as status 0 with its
        // message.
        EXPECT_EQ(answerOf(call), Value::dictionary({ { "status", 0 }, { "msg", "短信验证码错误" } }));
    }
}

// Status 1 means only that the lookup worked. An unknown name also answers 1 but has no "data", so
// a caller must look for "data" to know whether the user exists. An empty name is refused with 0
// here, not with the -1 used by other argument checks.
TEST_F(PassportAccountTest, UserIdOfANameIsItsEntryInTheList)
{
    auto known = answerOf([](auto done) { ZRUCPassportLib::getUserIdForUserName_synchronous_completionHandler("13800138000", true, done); });
    EXPECT_EQ(*known, Value::dictionary({ { "status", 1 }, { "data", "100200" } }));
    auto unknown = answerOf([](auto done) { ZRUCPassportLib::getUserIdForUserName_synchronous_completionHandler("nobody", true, done); });
    EXPECT_EQ(*unknown, Value::dictionary({ { "status", 1 } }));
    auto empty = answerOf([](auto done) { ZRUCPassportLib::getUserIdForUserName_synchronous_completionHandler("", true, done); });
    EXPECT_EQ(*empty, Value::dictionary({ { "status", 0 }, { "msg", "ZRUC Error :用户名不能为空！" } }));
}

TEST_F(PassportAccountTest, NameChangesAnnounceTheOldProfileThenKeepTheNewName)
{
    // Has to exist before the first change, or it would miss the notifications.
    NotificationRecorder user({ "zruc_notification_user_info", "zruc_notification_user_id_info" });
    auto renamed = answerOf([](auto done) { ZRUCPassportLib::changeUserName_synchronous_completionHandler("orvik_fan", true, done); });
    EXPECT_EQ(*renamed, Value::dictionary({ { "status", 1 }, { "msg", "账号修改成功" } }));
    // By the time the synchronous call has answered, the profile in the manager already has the
    // new name.
    EXPECT_EQ(ZRUCManager::sharedInstance().userInfo()["username"].stringValue(), "orvik_fan");

    auto nick = answerOf([](auto done) { ZRUCPassportLib::changeNickName_synchronous_completionHandler("橙子", true, done); });
    EXPECT_EQ((*nick)["msg"].stringValue(), "昵称修改成功");

    auto received = user.received();
    // The two changes together post two notifications, in this order. The first still carries
    // 13800138000 although the manager now holds orvik_fan, so observers are given the profile as
    // it was before the rename.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].name, "zruc_notification_user_info");
    EXPECT_EQ(received[0].userInfo["userinfo"]["username"].stringValue(), "13800138000");
    EXPECT_EQ(received[1].name, "zruc_notification_user_id_info");
    EXPECT_EQ(received[1].userInfo, Value::dictionary({ { "status", 1 } }));

    auto mayChange = answerOf([](auto done) { ZRUCPassportLib::checkEnableChangeUserNameSynchronous_completionHandler(true, done); });
    EXPECT_EQ((*mayChange)["status"].intValue(), 1);
    // The permission is also kept in the profile as usernameMutable, where it can be read without
    // asking the service again.
    EXPECT_TRUE(ZRUCManager::sharedInstance().userInfo()["usernameMutable"].boolValue());
}

TEST_F(PassportAccountTest, AvatarUploadIsAMultipartPostAnnouncedWithThePicture)
{
    ZRUCManager::sharedInstance().setTokenInfo(Value::dictionary({ { "a", "1" }, { "b", "2" }, { "client_key", "ck" } }));
    auto picture = UIImage::imageWithData(PortalPictures::png(120, 120, 0xff3366cc));
    ZRUCManager::sharedInstance().setUserAvatar(picture);
    NotificationRecorder avatar({ "zruc_notification_updateUserAvatar_info" });

    auto result = answerOf([&](auto done) { ZRUCPassportLib::updataAvatar_synchronous_completionHandler(picture, true, done); });
    EXPECT_EQ(*result, Value::dictionary({ { "status", 1 }, { "msg", "头像上传成功" } }));

    auto sent = portal().requestsTo("/avatar/sdk/saveimg");
    ASSERT_EQ(sent.size(), 1u);
    // The boundary is a fixed string. The delimiters in the body must use the same one, so a
    // change to either has to be made in both.
    EXPECT_EQ(sent[0].header("Content-Type"), "multipart/form-data; boundary=AaB03x");

    ASSERT_EQ(avatar.count(), 1u);
    // The notification carries encoded image bytes, not a UIImage. The test checks that they
    // decode to a picture, not that they equal the uploaded one.
    EXPECT_TRUE(UIImage::imageWithData(avatar.received()[0].userInfo["userAvatar"].asBytes()));
}

TEST_F(PassportAccountTest, EmailUnbindingUsesTheBindingPathWithTypeOld)
{
    auto bound = answerOf([](auto done) { ZRUCPassportLib::bindEmail_synchronous_completionHandler("player@orvik.com", true, done); });
    EXPECT_EQ((*bound)["msg"].stringValue(), "验证邮件已发送，请查收");
    auto unbound = answerOf([](auto done) { ZRUCPassportLib::unbindEmailSynchronous_completionHandler(true, done); });
    EXPECT_EQ((*unbound)["msg"].stringValue(), "验证邮件已发送到原邮箱");
    auto sent = passportRequests("/appapi/safe/email/bindmail");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].queryValue("type"), "old");
    // An absent parameter reads as an empty string, so this says that unbinding sends no address.
    // The service is told which address is meant by type "old" alone.
    EXPECT_EQ(sent[1].queryValue("email"), "");
}
