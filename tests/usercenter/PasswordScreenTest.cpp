/*
 * Drives the password steps through the screens as a user would: it types into fields, taps the
 * right navigation item, and then reads the messages shown and the requests the portal received.
 * One controller class serves every step, told apart by interfaceType(): 0 asks for the account, 1
 * for the code, 2 for the new password, and 3 shows the recovery page. Tests either walk there
 * from the login screen or create a step with initWithType and fill in by hand what earlier steps
 * would have passed on. takeMessages() is called after each step so that the next comparison
 * starts from an empty list.
 */
#include "tests/usercenter/ScreenTestSupport.h"

#include "ZRUserCenter/Interface/ViewController/ZRUCLoginViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCRetrievePasswordViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCUserCenterViewController.h"
#include "platform/ui/UINavigationItem.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

// The password steps as the login screen's "忘记密码？" and the profile's
// password row open them.
class PasswordScreenTest : public UserCenterScreenTest {
protected:
    // Answers null when the top screen is of another class, so a test can tell that the password
    // steps have been left.
    std::shared_ptr<ZRUCRetrievePasswordViewController> top()
    {
        return std::dynamic_pointer_cast<ZRUCRetrievePasswordViewController>(topScreen()->sharedController());
    }

    // The login screen is pushed first because a finished retrieval returns to it. The loop must
    // be idle before top() is read, or the login screen could still be on top.
    std::shared_ptr<ZRUCRetrievePasswordViewController> openRetrieve()
    {
        push(ZRUCLoginViewController::initWithPresentType(0));
        auto login = std::dynamic_pointer_cast<ZRUCLoginViewController>(topScreen()->sharedController());
        EXPECT_TRUE(tap(login->forgetPasswordButton()));
        m_driver.runUntilIdle();
        return top();
    }

    // Taps the right item and waits for what it started.
    void next(const std::shared_ptr<ZRUCRetrievePasswordViewController>& screen)
    {
        ASSERT_TRUE(screen->rightItemButton());
        ASSERT_TRUE(tap(screen->rightItemButton()));
        // Input refused on the spot never makes the screen busy, so this wait then ends at once;
        // otherwise it lasts until the service has answered.
        ASSERT_TRUE(waitFor([&] { return !screen->isBusy(); }));
        m_driver.runUntilIdle();
    }

    void requestCode(const std::shared_ptr<ZRUCRetrievePasswordViewController>& screen)
    {
        ASSERT_TRUE(tap(screen->authCodeView()));
        ASSERT_TRUE(waitFor([&] { return !screen->isBusy(); }));
        EXPECT_THAT(takeMessages(), ElementsAre("验证码已发送"));
    }
};

TEST_F(PasswordScreenTest, ARetrievedPasswordGoesThroughThreeStepsBackToTheLoginScreen)
{
    auto account = openRetrieve();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->title(), "找回密码");
    EXPECT_EQ(account->interfaceType(), 0);
    type(account->textField1(), "13800138000");
    next(account);

    auto code = top();
    ASSERT_EQ(code->interfaceType(), 1);
    // The account typed in the first step is handed on as the phone number the code is sent to.
    EXPECT_EQ(code->userBindMobile, "13800138000");
    requestCode(code);
    EXPECT_EQ(portal().requestsTo("/passport/appapi/password/mobileCaptcha").size(), 1u);
    // The button is disabled once a code has been sent, so it cannot be tapped again straight
    // away.
    EXPECT_FALSE(code->authCodeView()->isEnabled());
    type(code->textField1(), "246810");
    next(code);

    auto password = top();
    ASSERT_EQ(password->interfaceType(), 2);
    EXPECT_EQ(password->title(), "找回密码");
    type(password->textField1(), "n3w-secret");
    type(password->textField2(), "n3w-secret");
    next(password);
    EXPECT_THAT(takeMessages(), ElementsAre("密码已重置，请用新密码登录"));
    EXPECT_TRUE(dynamic_cast<ZRUCLoginViewController*>(topScreen()));
    auto sent = portal().requestsTo("/passport/appapi/password/FindByMobile");
    ASSERT_EQ(sent.size(), 1u);
}

TEST_F(PasswordScreenTest, AnUnknownAccountStaysAndAnAccountWithoutAPhoneGetsTheRecoveryPage)
{
    auto account = openRetrieve();
    next(account);
    EXPECT_THAT(takeMessages(), ElementsAre("账号不能为空"));

    type(account->textField1(), "nobody");
    next(account);
    EXPECT_THAT(takeMessages(), ElementsAre("对不起，您输入的账号不存在"));
    // Compares the instance, not just the type: the same screen must still be on top, with its
    // text kept for another try.
    EXPECT_EQ(top(), account);

    // The field still says "nobody"; only the service's reply differs from the try before. This
    // refusal shows its message and also opens the recovery page.
    addReply("POST", "/passport/appapi/password/CheckMobile", Value::dictionary({ { "status", 0 }, { "msg", "该账号未绑定手机" } }));
    next(account);
    EXPECT_THAT(takeMessages(), ElementsAre("该账号未绑定手机"));
    auto page = top();
    ASSERT_EQ(page->interfaceType(), 3);
    EXPECT_FALSE(page->rightItemButton());
    // A table has cells only for rows it has laid out, so layout is forced before the cell is
    // asked for.
    m_window->layoutIfNeeded();
    auto row = page->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow_inSection(0, 0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->textLabel()->text(), ZRUCRetrievePasswordViewController::recoveryPageAddress());
}

TEST_F(PasswordScreenTest, TheCodeIsCheckedAgainstTheDigestTheServiceSent)
{
    auto code = ZRUCRetrievePasswordViewController::initWithType(1);
    code->setTitle("找回密码");
    code->userBindMobile = "13800138000";
    push(code);
    next(code);
    EXPECT_THAT(takeMessages(), ElementsAre("验证码不能为空"));
    // Before any code was sent nothing matches.
    type(code->textField1(), "246810");
    next(code);
    EXPECT_THAT(takeMessages(), ElementsAre("验证码错误"));

    requestCode(code);
    // One code is a digit off and the other is the right one with a trailing space, which shows
    // that the input is compared as typed, without trimming.
    for (const char* wrong : { "246811", "246810 " }) {
        retype(code->textField1(), wrong);
        next(code);
        EXPECT_THAT(takeMessages(), ElementsAre("验证码错误")) << wrong;
        EXPECT_EQ(top(), code);
    }
}

TEST_F(PasswordScreenTest, TheNewPasswordIsCheckedInOrder)
{
    auto password = ZRUCRetrievePasswordViewController::initWithType(2);
    password->setTitle("找回密码");
    // The phone number and code normally come from the two steps before; without them the final
    // request would have nothing to send.
    password->userBindMobile = "13800138000";
    password->authCode = "246810";
    push(password);
    struct Case {
        const char* first;
        const char* second;
        const char* message;
    };
    // The first case is both empty and unequal, and must be reported as empty. The last two have
    // equal fields, so only the length is at fault: 5 characters is below the minimum of 6, and 21
    // is above the maximum of 20.
    for (auto [first, second, message] : { Case { "abcdef", "", "密码不能为空" }, Case { "abcdef", "abcdeg", "两次输入密码不一致" },
             Case { "abcde", "abcde", "密码不能少于6位" }, Case { "abcdefghijabcdefghijk", "abcdefghijabcdefghijk", "密码不能大于20位" } }) {
        SCOPED_TRACE(message);
        retype(password->textField1(), first);
        retype(password->textField2(), second);
        next(password);
        EXPECT_THAT(takeMessages(), ElementsAre(message));
    }
    // All four cases were refused on the screen itself, with no request made.
    EXPECT_TRUE(portal().requestsTo("/passport/appapi/password/FindByMobile").empty());

    // A code the service does not know is its refusal to show.
    password->authCode = "111111";
    // Seven characters, typed alike twice, pass every check above, so the refusal below can only
    // come from the service.
    retype(password->textField1(), "abcdef1");
    retype(password->textField2(), "abcdef1");
    next(password);
    EXPECT_THAT(takeMessages(), ElementsAre("短信验证码错误"));
    EXPECT_EQ(top(), password);
}

TEST_F(PasswordScreenTest, ReturnGoesOnFromTheAccountStepOnly)
{
    auto account = openRetrieve();
    type(account->textField1(), "nobody");
    ASSERT_TRUE(m_driver.typeText("\n"));
    // Waits for the message as well, because a screen that has not yet begun its request is not
    // busy either.
    ASSERT_TRUE(waitFor([&] { return !account->isBusy() && !messages().empty(); }));
    EXPECT_THAT(takeMessages(), ElementsAre("对不起，您输入的账号不存在"));

    auto password = ZRUCRetrievePasswordViewController::initWithType(2);
    password->setTitle("找回密码");
    push(password);
    type(password->textField1(), "abc");
    // The second field is empty here, so going on would have shown a message; an empty list proves
    // that Return did nothing.
    ASSERT_TRUE(m_driver.typeText("\n"));
    m_driver.runUntilIdle();
    EXPECT_TRUE(messages().empty());
}

TEST_F(PasswordScreenTest, AStepOfNoKnownTypeShowsOnlyItsTitle)
{
    // No title is set on this one, unlike the steps created above, so the text compared is the
    // controller's own placeholder.
    auto odd = ZRUCRetrievePasswordViewController::initWithType(7);
    push(odd);
    EXPECT_EQ(odd->title(), "请设置界面类型");
    EXPECT_FALSE(odd->textField1());
}
