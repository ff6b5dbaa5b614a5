#pragma once

#include "ZRUserCenter/Interface/ViewController/ZRUCAuthCodeFormViewController.h"

// One step of a new password set by a code sent to the account's bound
// mobile: the flow is told by the title, "找回密码" (a forgotten password,
// from the login screen) or "修改密码" (the logged-in user's, from the
// profile), and each step is its own screen pushed by the one before:
//   0 name the account (retrieve only), 1 the SMS code, 2 the new password,
//   3 an account without a bound mobile: the recovery page's address.
// The code is checked on the phone before the password step; the service
// checks it itself with the new password.
class ZRUCRetrievePasswordViewController : public ZRUCAuthCodeFormViewController {
public:
    static constexpr size_t minimumPasswordLength = 6;
    static constexpr size_t maximumPasswordLength = 20;

    static std::shared_ptr<ZRUCRetrievePasswordViewController> initWithType(long type);
    ~ZRUCRetrievePasswordViewController() override;

    // Handed from step to step.
    std::string userBindMobile;
    std::string authCode;

    // The password-recovery page of the passport site.
    static std::string recoveryPageAddress();

    long tableView_numberOfRowsInSection(UITableView&, long) override { return m_interfaceType == 2 ? 2 : 1; }
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView&, long) override;
    CGFloat tableView_heightForFooterInSection(UITableView&, long) override { return 44; }
    std::string tableView_titleForFooterInSection(UITableView&, long) override;
    std::optional<NSIndexPath> tableView_willSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

    void actionNavigationBarRightItemTouch() override;
    void actionGetSMSAuthCodeButtonTouchUpInside() override;

protected:
    void layOutSubView() override;
    std::string rightItemTitle() const override;
    bool tapHidesKeyBoard() const override { return m_interfaceType != 3; }
    bool returnRunsRightItem(const UITextField&) const override { return m_interfaceType != 2; }

private:
    explicit ZRUCRetrievePasswordViewController(long type);

    bool isRetrieving() const { return title() == "找回密码"; }
    bool isChanging() const { return title() == "修改密码"; }
    std::string mobile() const;
    void pushStep(long type);
    void checkAccount();
    void checkCode();
    void setPassword();
    void handleCheckBindMobileResult(const Value& result);
    void handleGetSMSCodeResult(const Value& result);
    void handleRetrieveOrChangePasswordResult(const Value& result);
};
