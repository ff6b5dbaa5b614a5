#pragma once

#include "ZRUserCenter/Interface/ViewController/ZRUCFormViewController.h"

class ZRUCAuthCodeCountdown;
class ZRUCTextField;

// "注册orvik通行证": a new passport account named by a mobile number, proven
// by an SMS code, with a password; pressing "立即注册" accepts the user
// agreement. A registered account is logged in at once and the whole
// user-centre flow closes; when that login fails the user is back on the
// login screen to log in by hand.
class ZRUCRegisterViewController : public ZRUCFormViewController {
public:
    static constexpr size_t minimumPasswordLength = 6;
    static constexpr size_t maximumPasswordLength = 20;

    static std::shared_ptr<ZRUCRegisterViewController> init();
    ~ZRUCRegisterViewController() override;

    const std::shared_ptr<ZRUCTextField>& userNameField() const { return m_userNameField; }
    const std::shared_ptr<ZRUCTextField>& passwordField() const { return m_passwordField; }
    const std::shared_ptr<UITextField>& authCodeField() const { return m_authCodeField; }
    const std::shared_ptr<UIButton>& authCodeView() const;
    const std::shared_ptr<UIButton>& registerButton() const { return m_registerButton; }
    const std::shared_ptr<UIButton>& agreementButton() const { return m_agreementButton; }

    long numberOfSectionsInTableView(UITableView&) override { return 2; }
    long tableView_numberOfRowsInSection(UITableView&, long section) override { return section == 0 ? 2 : 1; }
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView&, long section) override { return section == 0 ? 20 : 10; }
    CGFloat tableView_heightForFooterInSection(UITableView&, long) override { return 10; }
    void textFieldDidEndEditing(UITextField& field) override;

    void actionGetSMSAuthCodeButtonTouchUpInside();
    void actionRegisterButtonTouchUpInside();
    void actionViewProtocalButtonTouchUpInside();

protected:
    void layOutSubView() override;

private:
    ZRUCRegisterViewController();

    void handleGetSMSAuthCodeResult(const Value& result);
    void handleRegisterFailResult(const Value& result);
    void handleAutoLoginFailResult(const Value& result);
    void handleGetUserInfoResult(const Value& result);
    void closeFlow();

    std::shared_ptr<ZRUCTextField> m_userNameField;
    std::shared_ptr<ZRUCTextField> m_passwordField;
    std::shared_ptr<UITextField> m_authCodeField;
    std::unique_ptr<ZRUCAuthCodeCountdown> m_countdown;
    std::shared_ptr<UIButton> m_registerButton;
    std::shared_ptr<UIButton> m_agreementButton;
};
