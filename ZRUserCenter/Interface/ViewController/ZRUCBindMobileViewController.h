#pragma once

#include "ZRUserCenter/Interface/ViewController/ZRUCAuthCodeFormViewController.h"
#include "platform/ui/UIAlertView.h"

// The mobile number bound to the account: type 0 binds a first number
// ("绑定手机"); type 1 proves the owner of the bound number by an SMS code
// and pushes type 2, which binds a new number in its place or removes the
// binding ("修改绑定手机").
class ZRUCBindMobileViewController : public ZRUCAuthCodeFormViewController, public UIAlertViewDelegate {
public:
    static std::shared_ptr<ZRUCBindMobileViewController> initWithType(long type);
    ~ZRUCBindMobileViewController() override;

    // Type 2: the code typed on the type-1 screen and the number it proved.
    std::string authCodeOfOldMobile;
    std::string oldMobileNo;

    long numberOfSectionsInTableView(UITableView&) override { return m_interfaceType == 2 ? 2 : 1; }
    long tableView_numberOfRowsInSection(UITableView&, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView&, long section) override;
    std::optional<NSIndexPath> tableView_willSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;

    void alertView_didDismissWithButtonIndex(UIAlertView& alert, long index) override;

    void actionNavigationBarRightItemTouch() override;
    void actionGetSMSAuthCodeButtonTouchUpInside() override;

protected:
    void layOutSubView() override;
    std::string rightItemTitle() const override { return m_interfaceType == 1 ? "下一步" : "完成"; }
    bool tapHidesKeyBoard() const override { return m_interfaceType != 2; }
    bool returnRunsRightItem(const UITextField&) const override { return false; }

private:
    explicit ZRUCBindMobileViewController(long type);

    void bindFirstNumber();
    void verifyOldNumber();
    void changeNumber();
    void askToUnbind();
    void unbind();
    void handleValidateMobileRegisteredOrBindedResult(const Value& result);
    void handleGetSMSAuthCodeResult(const Value& result);
    void handleBindMobileResult(const Value& result);
    void handleChangeBindMobileResult(const Value& result);
    void handleFailUnbindOldMobileResult(const Value& result);
    void handleUnbindMobileResult(const Value& result);
};
