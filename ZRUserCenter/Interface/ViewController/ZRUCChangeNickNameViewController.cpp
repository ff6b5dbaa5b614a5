/*
 * Edits the nickname kept in the manager's user info and sends a changed one to the service. An
 * empty name is refused with a message, and an unchanged one closes the screen without a request.
 * On success the handler posts a notification, refreshes the token and goes back.
 */
#include "ZRUserCenter/Interface/ViewController/ZRUCChangeNickNameViewController.h"

#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCPassportLib.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"

std::shared_ptr<ZRUCChangeNickNameViewController> ZRUCChangeNickNameViewController::init()
{
    return std::shared_ptr<ZRUCChangeNickNameViewController>(new ZRUCChangeNickNameViewController());
}

void ZRUCChangeNickNameViewController::layOutSubView()
{
    setTitle("我的昵称");
    m_textField = makeField(CGRectMake(20, fieldTop, 280, 30), "输入新的昵称");
    m_textField->setText(ZRUCManager::sharedInstance().userInfo()["nickname"].stringValue());
}

std::shared_ptr<UITableViewCell> ZRUCChangeNickNameViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath&)
{
    auto cell = reusableCell(tableView);
    cell->contentView()->addSubview(m_textField);
    return cell;
}

void ZRUCChangeNickNameViewController::actionNavigationBarRightItemTouch()
{
    hideKeyBoard();
    if (!networkReachable())
        return;
    const std::string nickName = m_textField->text();
    if (nickName.empty()) {
        showError("昵称不能为空");
        return;
    }
    if (nickName == ZRUCManager::sharedInstance().userInfo()["nickname"].stringValue()) {
        popScreen();
        return;
    }
    showBusy();
    ZRUCPassportLib::changeNickName_synchronous_completionHandler(nickName, false, onMain(&ZRUCChangeNickNameViewController::handleChangeNickNameResult));
}

void ZRUCChangeNickNameViewController::handleChangeNickNameResult(const Value& result)
{
    // Hidden before the status is looked at, so the busy display ends on failure too. A failure
    // keeps the screen and the typed name.
    hideBusy();
    if (result["status"].longValue() != 1) {
        showError(result["msg"].stringValue());
        return;
    }
    // Posted only after a success. The user info is not written here, so it still holds the old
    // nickname when observers are told.
    NSNotificationCenter::defaultCenter().postNotification("zruc_notification_user_id_info");
    showSuccess(result["msg"].stringValue());
    // The empty handler drops the answer: the screen closes whether or not the refresh succeeds.
    ZRUCPassportLib::refreshTokenSynchronous_completionHandler(false, [](const Value&) { });
    popScreen();
}
