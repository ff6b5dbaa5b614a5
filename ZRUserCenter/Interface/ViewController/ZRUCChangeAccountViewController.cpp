/*
 * Lets the user edit the account name and sends it to the service when the right bar item is
 * touched. The stored user name is cut at its "@" both to fill the field and to detect an
 * unchanged name, so the two places must go on using localPart() alike. After a successful rename
 * the token is refreshed and the screen closes.
 */
#include "ZRUserCenter/Interface/ViewController/ZRUCChangeAccountViewController.h"

#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCPassportLib.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

std::shared_ptr<ZRUCChangeAccountViewController> ZRUCChangeAccountViewController::init()
{
    return std::shared_ptr<ZRUCChangeAccountViewController>(new ZRUCChangeAccountViewController());
}

std::string ZRUCChangeAccountViewController::localPart(const std::string& name)
{
    // For "ann@x" find() gives 3 and the result is "ann". Without an "@" it gives npos, which
    // substr() takes as everything to the end.
    return name.substr(0, name.find('@'));
}

void ZRUCChangeAccountViewController::layOutSubView()
{
    setTitle("我的账号");
    addLabel(CGRectMake(20, 20, 280, 45), "我的账号", 28);
    addLabel(CGRectMake(20, 55, 280, 35), "您的账号只能修改一次，请谨慎选择", 14);
    m_textField = makeField(CGRectMake(20, fieldTop, 180, 30), "");
    m_textField->setKeyboardType(UIKeyboardType::ASCIICapable);
    m_textField->setText(localPart(ZRUCManager::sharedInstance().userInfo()["username"].stringValue()));
}

std::shared_ptr<UITableViewCell> ZRUCChangeAccountViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath&)
{
    auto cell = reusableCell(tableView, UITableViewCellStyle::Value1);
    cell->contentView()->addSubview(m_textField);
    // The domain is only shown beside the field; the request carries the name as typed.
    cell->detailTextLabel()->setText("@" + ServiceSettings::shared().string("portalMailDomain"));
    return cell;
}

void ZRUCChangeAccountViewController::actionNavigationBarRightItemTouch()
{
    hideKeyBoard();
    if (!networkReachable())
        return;
    const std::string name = m_textField->text();
    if (name.empty()) {
        showError("账号不能为空");
        return;
    }
    // The field shows the name without its mail domain, so that is what
    // an unchanged name looks like.
    if (name == localPart(ZRUCManager::sharedInstance().userInfo()["username"].stringValue())) {
        popScreen();
        return;
    }
    showBusy();
    ZRUCPassportLib::changeUserName_synchronous_completionHandler(name, false, onMain(&ZRUCChangeAccountViewController::handleChangeUserNameResult));
}

void ZRUCChangeAccountViewController::handleChangeUserNameResult(const Value& result)
{
    if (!tellAnswer(result))
        return;
    // The refresh answer is ignored, so a failed refresh is not reported and does not keep the
    // screen open.
    ZRUCPassportLib::refreshTokenSynchronous_completionHandler(false, [](const Value&) { });
    popScreen();
}
