/*
 * Tests registration from the form's own checks through the SMS code to the login that follows.
 * Most tests reach the screen through the login screen, fill in number, password and code, tap a
 * button and wait until the screen is no longer busy and ZRUCManager's queue is empty. The
 * messages taken then show whether the phone or the service refused. The countdown test swaps in a
 * clock of its own so that time moves only when the driver advances it, and has to put the usual
 * one back.
 */
#include "tests/usercenter/ScreenTestSupport.h"

#include "ZRUserCenter/Interface/View/ZRUCTextField.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCLoginViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCRegisterViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCWebViewController.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/Timer.h"
#include "platform/web/UIWebView.h"
#include "tests/support/NeedsDisplay.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

// The register screen reached as a user reaches it: the login screen's
// button.
class RegisterScreenTest : public UserCenterScreenTest {
protected:
    // The login screen stays beneath the register screen, so a flow that ends without a login can
    // return to it. The checks are EXPECTs because a function with a return value cannot use
    // gtest's ASSERT macros.
    std::shared_ptr<ZRUCRegisterViewController> openRegister()
    {
        push(ZRUCLoginViewController::initWithPresentType(0));
        auto login = std::dynamic_pointer_cast<ZRUCLoginViewController>(topScreen()->sharedController());
        EXPECT_TRUE(tap(login->registerButton()));
        m_driver.runUntilIdle();
        auto screen = std::dynamic_pointer_cast<ZRUCRegisterViewController>(topScreen()->sharedController());
        EXPECT_TRUE(screen);
        return screen;
    }

    // Retyping replaces what the case before left in the fields. Messages from the number check
    // are dropped at the end, so the next ones taken belong to the button a test taps.
    void fill(const std::shared_ptr<ZRUCRegisterViewController>& screen, const std::string& mobile, const std::string& password, const std::string& code)
    {
        retype(screen->userNameField(), mobile);
        retype(screen->passwordField(), password);
        retype(screen->authCodeField(), code);
        // Leaving the number field may ask whether the number is free.
        ASSERT_TRUE(waitFor([] { return ZRUCManager::sharedInstance().operationQueue().operationCount() == 0; }));
        dismissMessages();
    }

    // Registers and waits until the request and what follows it are done.
    void registerWith(const std::shared_ptr<ZRUCRegisterViewController>& screen)
    {
        ASSERT_TRUE(tap(screen->registerButton()));
        // The login that follows a registration is part of the wait, so callers can check its
        // outcome at once.
        ASSERT_TRUE(waitFor([&] { return !screen->isBusy() && ZRUCManager::sharedInstance().operationQueue().operationCount() == 0; }));
        m_driver.runUntilIdle();
    }
};

TEST_F(RegisterScreenTest, TheFormIsCheckedInOrderBeforeAnythingIsSent)
{
    // On its own: a login screen below cuts every field of the app to 20.
    auto screen = ZRUCRegisterViewController::init();
    // With that cut, the 21-character password below would arrive as 20 characters and pass.
    push(screen);
    EXPECT_EQ(screen->title(), "注册orvik通行证");
    struct Case {
        const char* mobile;
        const char* password;
        const char* code;
        const char* message;
    };
    // Each row has a single fault: numbers of 10 and 12 digits, one not starting with 1, one of 11
    // characters with a space among them, one with a country prefix, passwords of 5 and 21
    // characters, and a missing code.
    const std::vector<Case> cases {
        { "1391111222", "secret123", "246810", "请输入正确手机号" },
        { "139111122223", "secret123", "246810", "请输入正确手机号" },
        { "23911112222", "secret123", "246810", "请输入正确手机号" },
        { "139 1111222", "secret123", "246810", "请输入正确手机号" },
        { "+8613911112222", "secret123", "246810", "请输入正确手机号" },
        { "13911112222", "12345", "246810", "密码不能少于6" },
        { "13911112222", "123456789012345678901", "246810", "密码不能大于20" },
        { "13911112222", "123456", "", "请输入验证码" },
    };
    size_t before = portal().requestsTo("/passport/appapi/register/MobileSave").size();
    for (const auto& [mobile, password, code, message] : cases) {
        SCOPED_TRACE(std::string(mobile) + " / " + password);
        fill(screen, mobile, password, code);
        // No wait follows, because the form is checked and the message shown within the tap.
        ASSERT_TRUE(tap(screen->registerButton()));
        EXPECT_THAT(takeMessages(), ElementsAre(message));
    }
    // Compared with the count taken before the loop, so it holds for all the refused forms at
    // once.
    EXPECT_EQ(portal().requestsTo("/passport/appapi/register/MobileSave").size(), before);

    // The connection is tested first, even with every field empty.
    fill(screen, "", "", "");
    // Set after fill(), so the form is emptied while the connection still counts as present.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    ASSERT_TRUE(tap(screen->registerButton()));
    EXPECT_THAT(takeMessages(), ElementsAre("网络不给力"));
}

// The password field's long hint is drawn whole, smaller, within the
// field rather than cut at its end.
TEST_F(RegisterScreenTest, ThePasswordHintShowsWhole)
{
    auto screen = openRegister();
    auto field = screen->passwordField();
    EXPECT_EQ(field->placeholder(), "6-20位字母、字符、数字的混合密码");
    const CGImage& frame = m_driver.render();
    // Pixels per point: the field's box is in points, the rendered frame in pixels.
    double scale = frame.width() / UIScreen::mainScreen().bounds().size.width;
    // A null target view converts to window coordinates, which match the rendered frame.
    CGRect box = field->convertRect_toView(field->bounds(), nullptr);
    // Stays at -1 if no dark pixel is found, and otherwise ends as the rightmost column with one.
    int right = -1;
    int middle = static_cast<int>(CGRectGetMidY(box) * scale);
    for (int x = static_cast<int>(CGRectGetMinX(box) * scale); x < static_cast<int>(CGRectGetMaxX(box) * scale); ++x) {
        // Looks at 17 pixel rows around the field's middle, where the hint's line runs, and so
        // keeps clear of the upper and lower edges.
        for (int y = middle - 8; y <= middle + 8; ++y) {
            if (frame.pixelAt(x, y).red < 230)
                right = x;
        }
    }
    // Needed before the next check, which -1 would pass although nothing was drawn.
    ASSERT_GE(right, 0) << "no hint drawn";
    // A hint cut off at the edge would have dark pixels up to the last columns, so at least two
    // must stay free.
    EXPECT_LT(right, static_cast<int>(CGRectGetMaxX(box) * scale) - 2) << "the hint runs to the field's end";
    // Shows that the hint fits because it is drawn smaller; the field's own font is unchanged.
    EXPECT_LT(field->fontForDrawing().pointSize(), field->font().pointSize());
}

// Both limits are inclusive. The code is wrong on purpose: the form lets it through and the
// service refuses it, so no account is made and the screen stays open for the second password.
TEST_F(RegisterScreenTest, PasswordsOfSixAndTwentyCharactersPass)
{
    auto screen = openRegister();
    for (const char* password : { "123456", "12345678901234567890" }) {
        SCOPED_TRACE(password);
        fill(screen, "13911112222", password, "111111");
        registerWith(screen);
        // The service refuses the code; the phone let the password through.
        EXPECT_THAT(takeMessages(), ElementsAre("短信验证码错误"));
    }
    EXPECT_EQ(topScreen(), screen.get());
}

TEST_F(RegisterScreenTest, ATakenNumberIsToldWhenTheFieldIsLeft)
{
    auto screen = openRegister();
    type(screen->userNameField(), "13800138000");
    // Moving to the next field is enough to start the check; neither the code button nor the
    // register button is touched.
    ASSERT_TRUE(tap(screen->passwordField()));
    ASSERT_TRUE(waitFor([&] { return !messages().empty(); }));
    EXPECT_THAT(takeMessages(), ElementsAre("该手机号已经注册，请直接登录"));
    // The message must not pull the focus back to the number field.
    EXPECT_TRUE(screen->passwordField()->isFirstResponder());
}

TEST_F(RegisterScreenTest, TheCodeButtonCountsDownFrom120AndIsFreeOnTheNextTick)
{
    auto screen = openRegister();
    type(screen->userNameField(), "13911112222");
    ASSERT_TRUE(tap(screen->authCodeView()));
    // Off as soon as it is tapped, before the service has answered, so a second tap cannot send
    // another request.
    EXPECT_FALSE(screen->authCodeView()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return !screen->isBusy(); }));
    EXPECT_THAT(takeMessages(), testing::Contains("验证码已发送"));

    // Swapped in only after the request is done, as the wait for its answer runs on the usual
    // clock.
    auto clock = std::make_shared<TestClock>();
    Clock::setCurrent(clock);
    std::vector<std::string> titles;
    auto title = [&] { return screen->authCodeView()->titleForState(UIControlStateNormal).value_or(""); };
    // 121 passes are needed, 120 numbers and the free button; 125 leaves a little room and still
    // ends the loop if the button never comes back.
    for (int tick = 0; tick < 125 && !screen->authCodeView()->isEnabled(); ++tick) {
        m_driver.advance(1);
        // Only changes of the title are kept, so a title seen twice in a row does no harm, but a
        // skipped number shows in the comparison.
        if (titles.empty() || titles.back() != title())
            titles.push_back(title());
    }
    // The clock is global, so it is put back before the results are checked.
    Clock::setCurrent(nullptr);
    std::vector<std::string> expected;
    for (long left = 120; left >= 1; --left)
        expected.push_back("重新发送 " + std::to_string(left));
    expected.push_back("获取验证码");
    EXPECT_EQ(titles, expected);
    EXPECT_TRUE(screen->authCodeView()->isEnabled());
}

TEST_F(RegisterScreenTest, AFailedCodeRequestFreesTheButtonAtOnce)
{
    auto screen = openRegister();
    type(screen->userNameField(), "13800138000");
    // Lets any request started by the typing finish and drops its message, so that what is read
    // later follows from the tap on the code button.
    ASSERT_TRUE(waitFor([] { return ZRUCManager::sharedInstance().operationQueue().operationCount() == 0; }));
    dismissMessages();
    ASSERT_TRUE(tap(screen->authCodeView()));
    ASSERT_TRUE(waitFor([&] { return !screen->isBusy(); }));
    EXPECT_THAT(takeMessages(), testing::Contains("该手机号已经注册，请直接登录"));
    // No countdown starts after a refusal, so the user can correct the number and ask again at
    // once.
    EXPECT_TRUE(screen->authCodeView()->isEnabled());
}

TEST_F(RegisterScreenTest, ARegisteredAccountIsLoggedInAndTheFlowCloses)
{
    // One recorder for both names keeps the order between them: the result of the registration
    // comes first, then the user from the login.
    NotificationRecorder recorder({ "zruc_notification_register_result", "zruc_notification_user_info" });
    auto screen = openRegister();
    fill(screen, "13911112222", "secret123", "246810");
    registerWith(screen);
    ASSERT_TRUE(waitFor([&] { return topScreen() == m_appScreen.get(); }));
    EXPECT_TRUE(ZRUCManager::sharedInstance().userLogined());
    auto received = recorder.received();
    // An ASSERT, because the entries are read by index right after it.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].name, "zruc_notification_register_result");
    EXPECT_EQ(received[0].userInfo["status"].intValue(), 1);
    EXPECT_EQ(received[1].userInfo["userinfo"]["uid"].stringValue(), "100200");
    // The login carried the SMS code as its verification code.
    EXPECT_EQ(passportRequests("/sso/gettoken").back().queryValue("validcode"), "246810");
}

TEST_F(RegisterScreenTest, AFailedLoginAfterRegisteringGoesBackToTheLoginScreen)
{
    auto screen = openRegister();
    // Apart from the password this is the form that logs in successfully in the test before. Here
    // the registration is accepted and only the login after it fails.
    fill(screen, "13911112222", "another-pass", "246810");
    registerWith(screen);
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<ZRUCLoginViewController*>(topScreen()) != nullptr; }));
    // The success is still told, because the account exists although the user is not logged in.
    EXPECT_THAT(messages(), testing::Contains("注册成功"));
    EXPECT_FALSE(ZRUCManager::sharedInstance().userLogined());
}

TEST_F(RegisterScreenTest, AScreenClosedWhileCountingIsFreedWithItsTimer)
{
    // Weak, so that the test itself does not keep the screen alive.
    std::weak_ptr<ZRUCRegisterViewController> closed;
    {
        // This strong pointer has to go at the end of the block; otherwise the screen could not be
        // freed, whatever the timer does.
        auto screen = openRegister();
        type(screen->userNameField(), "13911112222");
        ASSERT_TRUE(tap(screen->authCodeView()));
        ASSERT_TRUE(waitFor([&] { return !screen->isBusy(); }));
        closed = screen;
        m_navigation->popViewControllerAnimated(false);
        m_driver.runUntilIdle();
    }
    dismissMessages();
    // Moves past further ticks of the countdown, so a timer that still held the screen would have
    // had its turn.
    m_driver.advance(2);
    EXPECT_TRUE(closed.expired());
}

TEST_F(RegisterScreenTest, TheAgreementIsFetchedAgainAfterARefusal)
{
    SKIP_WITHOUT_DISPLAY();
    auto screen = openRegister();
    std::string error;
    Value agreement = Value::dictionary({ { "status", 1 }, { "data", Value::dictionary({ { "agreement", "<p>orvik通行证用户协议</p>" } }) } });
    // The fault applies once: the first answer cannot be read, the second delivers the agreement.
    // If the route is rejected, the reason is printed from error.
    ASSERT_TRUE(portal().addRoute(Value::dictionary({ { "name", "agreement unreadable once" }, { "path", "/passport/appapi/register/getAgreement" }, { "body", agreement },
        { "fault", Value::dictionary({ { "kind", "malformed" }, { "times", 1 } }) } }), error)) << error;
    ASSERT_TRUE(tap(screen->agreementButton()));
    m_driver.runUntilIdle();
    auto page = std::dynamic_pointer_cast<ZRUCWebViewController>(topScreen()->sharedController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "用户协议");
    // The page reports the failure through its refresh button alone, with no message shown over
    // it.
    ASSERT_TRUE(waitFor([&] { return page->isRefreshButtonShown(); }));
    EXPECT_TRUE(messages().empty());

    ASSERT_TRUE(tap(page->refreshButton()));
    ASSERT_TRUE(waitFor([&] { return !page->isBusy(); }));
    EXPECT_FALSE(page->isRefreshButtonShown());
    // One request for the failed load and one for the refresh, so the page does not try again by
    // itself.
    EXPECT_EQ(passportRequests("/appapi/register/getAgreement").size(), 2u);
}
