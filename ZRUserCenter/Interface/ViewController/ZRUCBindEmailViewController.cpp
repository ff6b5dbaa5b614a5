/*
 * Runs two e-mail screens in one controller, switched by m_interfaceType. Type 0 takes an address
 * from the field, checks it when the right bar item is touched and sends it through
 * ZRUCPassportLib; a success is written to the manager's user info before the screen closes. Type
 * 1 shows the bound address and uses its single table row as a button that starts the change.
 */
#include "ZRUserCenter/Interface/ViewController/ZRUCBindEmailViewController.h"

#include "ZRUserCenter/Interface/ViewController/ZRUCUserCenterViewController.h"
#include "ZRUserCenter/ZRUCInterfaceConfig.h"
#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCPassportLib.h"
#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

std::shared_ptr<ZRUCBindEmailViewController> ZRUCBindEmailViewController::initWithType(long type)
{
    return std::shared_ptr<ZRUCBindEmailViewController>(new ZRUCBindEmailViewController(type));
}

void ZRUCBindEmailViewController::layOutSubView()
{
    CGFloat width = view()->bounds().size.width;
    // Made for both types, but only type 0 puts it into a cell.
    m_textField1 = makeField(CGRectMake(20, fieldTop, width - 40, 30), "请填写邮箱地址");
    m_textField1->setKeyboardType(UIKeyboardType::EmailAddress);
    if (m_interfaceType == 0) {
        setTitle("绑定邮箱");
        addLabel(CGRectMake(20, 80, 280, 80), "请填写您的邮箱地址，我们将向您的邮箱中发送一封确认邮件，在收到邮件后，您可根据邮箱中的链接进行激活绑定操作。", 14);
    } else if (m_interfaceType == 1) {
        setTitle("修改绑定邮箱");
        m_titleLabel = addLabel(CGRectMake(20, 20, 280, 90), "您当前绑定的邮箱是:\n" + ZRUCManager::sharedInstance().userInfo()["email"].stringValue(), 28);
        m_titleLabel->setAdjustsFontSizeToFitWidth(true);
        addLabel(CGRectMake(20, 100, 280, 80), "如果需要修改绑定的邮箱，我们将向您的邮箱中发送一封确认邮件，在收到确认邮件后，您可根据邮箱中的链接进行操作。", 14);
    } else {
        setTitle("请设置界面类型");
    }
}

void ZRUCBindEmailViewController::viewDidAppear(bool animated)
{
    ZRUCFormViewController::viewDidAppear(animated);
    if (m_interfaceType == 0)
        m_textField1->becomeFirstResponder();
}

std::shared_ptr<UITableViewCell> ZRUCBindEmailViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath&)
{
    auto cell = reusableCell(tableView);
    cell->textLabel()->setText("");
    if (m_interfaceType == 0) {
        cell->contentView()->addSubview(m_textField1);
    } else if (m_interfaceType == 1) {
        cell->textLabel()->setText("发送验证邮件");
        cell->textLabel()->setTextAlignment(NSTextAlignment::Center);
        cell->textLabel()->setTextColor(ZRUCInterfaceConfig::colorForKey("uc_get_auth_code_btn_text_color"));
    }
    return cell;
}

std::optional<NSIndexPath> ZRUCBindEmailViewController::tableView_willSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    // An empty optional refuses the selection, so only the type-1 row acts as a button.
    if (m_interfaceType != 1)
        return std::nullopt;
    return indexPath;
}

void ZRUCBindEmailViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, false);
    if (m_interfaceType != 1 || !networkReachable())
        return;
    showBusy();
    // Changing the address begins with the unbind request.
    ZRUCPassportLib::unbindEmailSynchronous_completionHandler(false, onMain(&ZRUCBindEmailViewController::handleUnbindEmailResult));
}

// Only reports the answer: the user info keeps the bound address and the screen stays open, since
// the mailed link has yet to complete the change.
void ZRUCBindEmailViewController::handleUnbindEmailResult(const Value& result)
{
    hideBusy();
    if (result["status"].longValue() == 1)
        showSuccess(result["msg"].stringValue());
    else
        showError(result["msg"].stringValue());
}

void ZRUCBindEmailViewController::actionNavigationBarRightItemTouch()
{
    if (m_interfaceType != 0)
        return;
    hideKeyBoard();
    // The network is checked before the address, so a malformed address typed while offline gets
    // no message about its form.
    if (!networkReachable())
        return;
    if (!ZRUCUtil::verifyEmail(m_textField1->text())) {
        showError("请输入正确的邮箱地址");
        return;
    }
    showBusy();
    ZRUCPassportLib::bindEmail_synchronous_completionHandler(m_textField1->text(), false, onMain(&ZRUCBindEmailViewController::handleBindEmailResult));
}

void ZRUCBindEmailViewController::handleBindEmailResult(const Value& result)
{
    if (!tellAnswer(result))
        return;
    auto& manager = ZRUCManager::sharedInstance();
    // Recorded before the pop, so the user centre can read the new values as soon as it shows
    // again.
    manager.setUserInfoValue("isBindEmail", true);
    manager.setUserInfoValue("email", m_textField1->text());
    popToNearest<ZRUCUserCenterViewController>();
}
