#pragma once

#include "platform/foundation/NotificationObserver.h"
#include "platform/foundation/Value.h"
#include "platform/services/ShareService.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"

#include <functional>
#include <memory>
#include <string>

class LoginTableView;
class UIButton;
class UITableView;
class UITapGestureRecognizer;

// "账户登录": the passport login. An account (e-mail address or mobile
// number) and a password, a captcha row once the service asks for one, or a
// one-tap quick login when another app of the maker left a confirmed token
// on the shared pasteboard. It keeps no login state of its own (the library
// state does) and tells the host app only through notifications; it closes
// itself after a login, by popping when created with type 0 and by
// dismissing otherwise. Main thread; the library's answers are brought here.
class ZRUCLoginViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate, public UITextFieldDelegate {
public:
    static constexpr const char* closeNotification = "zruc_notification_close_login_interface";

    using Completion = std::function<void(const Value& result)>;

    // 0 pushed, 1 presented.
    static std::shared_ptr<ZRUCLoginViewController> initWithPresentType(long type);
    // The passport login's own registration with a platform (2 Sina Weibo,
    // 3 WeChat), from the settings.
    static ShareAppKeys passportLoginKeys(long platform);

    long interfaceType() const { return m_interfaceType; }
    bool showAuthCode() const { return m_showAuthCode; }
    bool showList() const { return m_showList; }
    void setShowList(bool show);
    const std::shared_ptr<UITableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<UITextField>& userNameField() const { return m_userNameField; }
    const std::shared_ptr<UITextField>& passwordField() const { return m_passwordField; }
    const std::shared_ptr<UITextField>& authCodeField() const { return m_authCodeField; }
    const std::shared_ptr<UIButton>& authCodeView() const { return m_authCodeView; }
    const std::shared_ptr<UIButton>& loginButton() const { return m_loginButton; }
    const std::shared_ptr<UIButton>& registerButton() const { return m_registerButton; }
    const std::shared_ptr<UIButton>& forgetPasswordButton() const { return m_forgetPasswordButton; }
    const std::shared_ptr<LoginTableView>& listTableView() const { return m_listTableView; }
    const std::shared_ptr<UIButton>& weiboButton() const { return m_weiboButton; }
    const std::shared_ptr<UIButton>& weiXinButton() const { return m_weiXinButton; }
    // The platform's answer of the last authorisation.
    const std::string& wbCurrentUserID() const { return m_wbCurrentUserID; }
    bool isBusy() const { return m_activityIndicatorView != nullptr; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    long numberOfSectionsInTableView(UITableView& tableView) override;
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView& tableView, long section) override;
    CGFloat tableView_heightForFooterInSection(UITableView& tableView, long section) override;
    std::string tableView_titleForHeaderInSection(UITableView& tableView, long section) override;
    std::optional<NSIndexPath> tableView_willSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    bool textField_shouldChangeCharactersInRange_replacementString(UITextField& field, NSRange range, const std::string& text) override;
    bool textFieldShouldReturn(UITextField& field) override;
    bool textFieldShouldClear(UITextField& field) override;

    void actionLoginButtonTouchUpInside();
    void actionAuthCodeButtonTouchUpInside();
    void actionRegisterButtonTouchUpInside();
    void actionForgetPasswordButtonTouchUpInside();
    void actionLeftNavigationItem();
    void hideKeyBoard();
    void actionWeiboButtonTouchUpInsise();
    void actionWeiXinButtonTouchUpInsise();

    // Logs in to the passport with a platform account whose id, nickname
    // and access token the platform's authorisation gave. Preconditions
    // answer at once; otherwise the screen closes (once a login is refused,
    // or once it is validated) and then the completion runs, once.
    void loginWithThirdPlatform_withUid_wihtName_accessToken_synchronous_completionHandler(long platform, const std::string& uid, const std::string& name,
        const std::string& accessToken, bool synchronous, Completion completion);

private:
    ZRUCLoginViewController() = default;

    void layoutSubViewForDefaultType();
    void layoutSubViewForAutoLoginType();
    void removeNonTableSubviews();
    void setupCompletionList();
    void updateCompletions(const std::string& text);
    void setNavigationItems();
    void addOtherPlatformButton();
    void authorize(long platform, const std::string& scope, const std::string& title);
    void handleAuthorizationReply(long platform, const Value& reply);

    void showError(const std::string& message);
    void showBusy(const std::string& text);
    void hideBusy();
    void close();

    void handleGetUserInfoResult(const Value& result);
    void handleLoginWithOutAuthCodeFailResult(const Value& result);
    void handleLoginWithAuthCodeFailResult(const Value& result);
    void handleGetAuthCodeResult(const Value& result);
    void handleRefreshCaptchaResult(const Value& result, bool showFailure);
    void handleAutoLoginedResult(const Value& result);
    void quickLogin();
    void useOtherAccount();

    // Runs `handler` with the answer on the main thread while the screen
    // lives, and waits for it there when the answer comes from elsewhere.
    std::function<void(const Value&)> onMain(void (ZRUCLoginViewController::*handler)(const Value&));
    std::shared_ptr<ZRUCLoginViewController> self();

    long m_interfaceType = 0;
    bool m_showAuthCode = false;
    bool m_showList = false;
    std::shared_ptr<UITableView> m_tableView;
    std::shared_ptr<UITextField> m_userNameField;
    std::shared_ptr<UITextField> m_passwordField;
    std::shared_ptr<UITextField> m_authCodeField;
    std::shared_ptr<UIButton> m_authCodeView;
    std::shared_ptr<UIButton> m_loginButton;
    std::shared_ptr<UIButton> m_registerButton;
    std::shared_ptr<UIButton> m_forgetPasswordButton;
    std::shared_ptr<UIView> m_activityIndicatorView;
    std::shared_ptr<UITapGestureRecognizer> m_tapGesture;
    std::shared_ptr<LoginTableView> m_listTableView;
    std::shared_ptr<UIButton> m_weiboButton;
    std::shared_ptr<UIButton> m_weiXinButton;
    std::string m_wbtoken;
    std::string m_wbCurrentUserID;
    NotificationObserver m_quitObserver;
    NotificationObserver m_pickObserver;
    NotificationObserver m_lengthObserver;
};
