/*
 * Drives the login screen as a user would, from refused empty fields to a finished login, and
 * checks what it shows, sends and announces. pushLogin puts the screen above the root controller,
 * so a stack size of 1 is the sign that it has closed. Requests finish later than the tap that
 * starts them, which is why results are awaited with waitFor. Recorders are created before the
 * action they listen to.
 */
#include "tests/usercenter/ScreenTestSupport.h"

#include "ZRUserCenter/Interface/View/LoginTableView.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCLoginViewController.h"
#include "ZRUserCenter/ZRUCIndicatorView.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

// The login screen pushed on a navigation controller in the key window,
// driven by taps and typing.
class LoginScreenTest : public UserCenterScreenTest {
protected:
    // State that decides the form, such as a stored token, has to be set before this call, because
    // the screen is built and shown here.
    std::shared_ptr<ZRUCLoginViewController> pushLogin()
    {
        auto login = ZRUCLoginViewController::initWithPresentType(0);
        push(login);
        return login;
    }
};

TEST_F(LoginScreenTest, EmptyFieldsAreRefusedInOrderWithoutARequest)
{
    auto login = pushLogin();
    EXPECT_EQ(login->interfaceType(), 0);
    ASSERT_TRUE(m_driver.tap(login->loginButton()));
    EXPECT_THAT(messages(), ElementsAre("用户名不能为空"));
    // Clears the first message so that it doesn't linger over the form for the next tap.
    dismissMessages();
    type(login->userNameField(), "13800138000");
    ASSERT_TRUE(m_driver.tap(login->loginButton()));
    EXPECT_THAT(messages(), testing::Contains("密码不能为空"));
    // The password check must also stop the login before anything is sent.
    EXPECT_TRUE(passportRequests("/sso/gettoken").empty());
}

TEST_F(LoginScreenTest, AnAccountLoginAnnouncesTheUserKeepsTheAvatarAndCloses)
{
    NotificationRecorder user({ "zruc_notification_user_info" });
    auto login = pushLogin();
    type(login->userNameField(), "13800138000");
    type(login->passwordField(), "secret123");
    ASSERT_TRUE(m_driver.tap(login->loginButton()));
    // The screen pops itself after success; the wait ends when the root controller is the last one
    // left.
    ASSERT_TRUE(waitFor([&] { return m_navigation->viewControllers().size() == 1; }));
    ASSERT_EQ(user.count(), 1u);
    EXPECT_EQ(user.received()[0].userInfo["userinfo"]["nickname"].stringValue(), "橙子玩家");
    auto& manager = ZRUCManager::sharedInstance();
    EXPECT_TRUE(manager.userLogined());
    ASSERT_TRUE(manager.userAvatar());
    EXPECT_EQ(manager.userAvatar()->size().width, 120);
}

TEST_F(LoginScreenTest, StatusTenAddsTheCaptchaRowAndMovesTheButtonsDown)
{
    auto login = pushLogin();
    type(login->userNameField(), "captcha_user");
    type(login->passwordField(), "secret123");
    ASSERT_TRUE(m_driver.tap(login->loginButton()));
    // Waits for the row and for its picture, since the picture may arrive after the row is shown.
    ASSERT_TRUE(waitFor([&] { return login->showAuthCode() && login->authCodeView()->currentImage(); }));
    // Being asked for a captcha is a further step and not an error, so no message appears.
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(login->loginButton()->frame().origin.y, 192);
    EXPECT_EQ(login->registerButton()->frame().origin.y, 256);
    EXPECT_EQ(login->tableView()->numberOfSections(), 2);

    // The name and password are still filled in, so this tap gets as far as the new field and is
    // refused there for being empty.
    ASSERT_TRUE(m_driver.tap(login->loginButton()));
    EXPECT_THAT(messages(), testing::Contains("验证码不能为空"));
    dismissMessages();

    type(login->authCodeField(), "7k3m");
    ASSERT_TRUE(m_driver.tap(login->loginButton()));
    ASSERT_TRUE(waitFor([&] { return m_navigation->viewControllers().size() == 1; }));
    // Two logins have been sent by now, so the last request is the one that carries the typed
    // code.
    EXPECT_EQ(passportRequests("/sso/gettoken").back().queryValue("validcode"), "7k3m");
}

TEST_F(LoginScreenTest, MailCompletionsFollowTheTextAfterTheFirstAt)
{
    auto login = pushLogin();
    auto list = login->listTableView();
    // With nothing after the at sign, all twelve completions are offered, each with the typed name
    // in front.
    type(login->userNameField(), "ab@");
    ASSERT_TRUE(login->showList());
    ASSERT_EQ(list->tabviewData().size(), 12u);
    EXPECT_EQ(list->tabviewData().front(), "ab@orvik.example");
    // Typing adds to the text in the field, so it is now "ab@q" and one completion is left. The x
    // then makes "ab@qx", which matches none, and the list hides.
    type(login->userNameField(), "q");
    EXPECT_THAT(list->tabviewData(), ElementsAre("ab@qq.com"));
    type(login->userNameField(), "x");
    EXPECT_FALSE(login->showList());

    login->userNameField()->setText("");
    // The text after the first at sign is "b@", which fits no completion. Splitting at the last at
    // sign would leave nothing after it and offer the whole list.
    type(login->userNameField(), "a@b@");
    EXPECT_FALSE(login->showList());

    login->userNameField()->setText("");
    type(login->userNameField(), "fan@16");
    ASSERT_TRUE(login->showList());
    auto row = list->cellForRowAtIndexPath(NSIndexPath::indexPathForRow_inSection(0, 0));
    ASSERT_TRUE(row);
    // Tapping a row puts the full address into the field. The list must not open again for that
    // new text.
    ASSERT_TRUE(m_driver.tap(row));
    EXPECT_EQ(login->userNameField()->text(), "fan@163.com");
    EXPECT_FALSE(login->showList());
}

TEST_F(LoginScreenTest, AnotherAppsTokenOffersAQuickLogin)
{
    Value record = validToken();
    // Marks the token as written by a different app, which is what makes the screen offer a quick
    // login instead of its usual form.
    record.set(ZRUCUtil::pasteboardOwnerKey, "app.orvik.gifts");
    auto& manager = ZRUCManager::sharedInstance();
    manager.setTokenInfo(record);
    manager.setTokenLocal(2);
    manager.setIsTokenValid(true);
    manager.setUserInfo(Value::dictionary({ { "uid", "100200" }, { "nickname", "橙子玩家" }, { "username", "13800138000" } }));

    // One recorder listens to both names, so the order between them can be checked as well: the
    // token is announced before the user.
    NotificationRecorder recorded({ "zruc_notification_token_info", "zruc_notification_user_info" });
    auto login = pushLogin();
    ASSERT_EQ(login->interfaceType(), 1);
    ASSERT_TRUE(labelWithText("账号:13800138000"));
    ASSERT_TRUE(m_driver.tap(labelWithText("橙子玩家")));
    ASSERT_TRUE(waitFor([&] { return m_navigation->viewControllers().size() == 1; }));
    auto received = recorded.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].name, "zruc_notification_token_info");
    EXPECT_EQ(received[1].name, "zruc_notification_user_info");
    EXPECT_THAT(messages(), testing::Contains("登录成功"));
    EXPECT_TRUE(manager.userLogined());
}

TEST_F(LoginScreenTest, CloseAnnouncesItselfAndPops)
{
    NotificationRecorder closed({ ZRUCLoginViewController::closeNotification });
    auto login = pushLogin();
    auto back = std::dynamic_pointer_cast<UIButton>(login->navigationItem()->leftBarButtonItem()->customView());
    ASSERT_TRUE(back);
    // Fires the button's action directly, so this test doesn't depend on where the navigation bar
    // places the button.
    back->sendActionsForControlEvents(UIControlEventTouchUpInside);
    m_driver.runUntilIdle();
    EXPECT_EQ(closed.count(), 1u);
    EXPECT_EQ(m_navigation->viewControllers().size(), 1u);
}

TEST_F(LoginScreenTest, MessageBoxesGoOnATapOrAfterThreeSeconds)
{
    // Views are counted against this number because the window already holds the navigation
    // controller's content.
    size_t baseline = m_window->subviews().size();
    ZRUCIndicatorView::showWithType_message(1, "登录成功");
    m_driver.runUntilIdle();
    EXPECT_THAT(messages(), ElementsAre("登录成功"));
    auto text = labelWithText("登录成功");
    ASSERT_TRUE(text);
    // The label's parent is the message box; its shared pointer is needed for the tap.
    auto box = text->superview()->sharedView();
    EXPECT_TRUE(hasIcon(*box));
    // A tap on the box takes the box; the clear area then takes the next tap.
    ASSERT_TRUE(m_driver.tap(box));
    EXPECT_TRUE(messages().empty());
    // One extra view is left, the clear area behind the box. It goes with the next tap, made near
    // the window's left edge.
    ASSERT_EQ(m_window->subviews().size(), baseline + 1);
    m_driver.tapAt(CGPoint { 10, 300 });
    EXPECT_EQ(m_window->subviews().size(), baseline);

    // A type without an icon still shows its text. No tap follows this time, so the count can
    // return to the baseline just by the box and its clear area leaving on their own.
    ZRUCIndicatorView::showWithType_message(7, "稍后再试");
    m_driver.runUntilIdle();
    auto plain = labelWithText("稍后再试");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(hasIcon(*plain->superview()));
    EXPECT_TRUE(waitFor([&] { return m_window->subviews().size() == baseline; }));
}
