/*
 * Runs the screens that bind, prove and replace a mobile number, switched by m_interfaceType. The
 * code button asks the service for an SMS code, the base class keeps the digest from the answer,
 * and codeMatches() later checks the typed code against it. Type 1 hands its code and the old
 * number to a new type-2 screen, which needs both to remove the old binding. Replacing a number
 * takes two requests in turn, unbind and then bind. Successful changes are written to the shared
 * manager's user info, from which these screens also read the bound number.
 */
#include "ZRUserCenter/Interface/ViewController/ZRUCBindMobileViewController.h"

#include "ZRUserCenter/Interface/ViewController/ZRUCUserCenterViewController.h"
#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCPassportLib.h"
#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

namespace {

ZRUCManager& manager()
{
    return ZRUCManager::sharedInstance();
}

constexpr const char* badNumber = "请输入正确手机号";
constexpr const char* badCode = "请输入正确验证码";

}

std::shared_ptr<ZRUCBindMobileViewController> ZRUCBindMobileViewController::initWithType(long type)
{
    return std::shared_ptr<ZRUCBindMobileViewController>(new ZRUCBindMobileViewController(type));
}

ZRUCBindMobileViewController::ZRUCBindMobileViewController(long type)
    : ZRUCAuthCodeFormViewController(type)
{
}

ZRUCBindMobileViewController::~ZRUCBindMobileViewController() = default;

void ZRUCBindMobileViewController::layOutSubView()
{
    // An unknown type gets only a title: the fields and the code button stay null, and the cell
    // method checks for that.
    if (m_interfaceType < 0 || m_interfaceType > 2) {
        setTitle("请设置界面类型");
        return;
    }
    setTitle(m_interfaceType == 0 ? "绑定手机" : "修改绑定手机");
    CGFloat width = view()->bounds().size.width;
    makeAuthCodeView();
    switch (m_interfaceType) {
    case 0:
        // Both fields have the same frame origin because each goes into a row of its own. The code
        // field ends at 20 + 180 = 200, where the code button starts.
        m_textField1 = makeField(CGRectMake(20, fieldTop, width - 40, 30), "请填写中国大陆手机号");
        m_textField2 = makeField(CGRectMake(20, fieldTop, 180, 30), "填写验证码");
        break;
    case 1:
        // Here the first field holds the code, not a number, and m_textField2 stays null.
        m_textField1 = makeField(CGRectMake(20, fieldTop, 180, 30), "填写验证码");
        addLabel(CGRectMake(20, 20, 280, 90), "当前绑定的手机:\n" + manager().userInfo()["mobile"].stringValue(), 28);
        addLabel(CGRectMake(20, 100, 280, 80), "如果需要修改或是解除绑定的手机，我们将向您当前绑定的手机发送一条短信验证码以保证您的账号安全", 14);
        break;
    default:
        m_textField1 = makeField(CGRectMake(20, fieldTop, width - 40, 30), "请填写您的新手机号码");
        m_textField2 = makeField(CGRectMake(20, fieldTop, width - 40, 30), "填写验证码");
        addLabel(CGRectMake(20, 0, 280, 68), "设置新手机", 24);
        addLabel(CGRectMake(20, 160, 280, 80), "如果需要解除绑定的手机，并不再绑定新的手机，请点击下面的按钮", 14);
        break;
    }
    m_textField1->setKeyboardType(UIKeyboardType::NumberPad);
    if (m_textField2)
        m_textField2->setKeyboardType(UIKeyboardType::NumberPad);
}

long ZRUCBindMobileViewController::tableView_numberOfRowsInSection(UITableView&, long section)
{
    // Types 0 and 2 have a number row and a code row in section 0. Type 2 adds the single unbind
    // row in section 1.
    if (m_interfaceType == 0 || (m_interfaceType == 2 && section == 0))
        return 2;
    return 1;
}

std::shared_ptr<UITableViewCell> ZRUCBindMobileViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = reusableCell(tableView);
    cell->textLabel()->setText("");
    if (!m_textField1)
        return cell;
    if (m_interfaceType == 2 && indexPath.section() == 1) {
        cell->textLabel()->setText("解除绑定");
        cell->textLabel()->setTextAlignment(NSTextAlignment::Center);
        return cell;
    }
    if (m_interfaceType == 1) {
        cell->contentView()->addSubview(m_textField1);
        cell->contentView()->addSubview(authCodeView());
        return cell;
    }
    if (indexPath.row() == 0) {
        cell->contentView()->addSubview(m_textField1);
        return cell;
    }
    cell->contentView()->addSubview(m_textField2);
    cell->contentView()->addSubview(authCodeView());
    return cell;
}

CGFloat ZRUCBindMobileViewController::tableView_heightForHeaderInSection(UITableView&, long section)
{
    // The heights make room for the labels: type 1's lower label ends at 100 + 80 = 180, and type
    // 2's title label is 68 high.
    switch (m_interfaceType) {
    case 1:
        return 180;
    case 2:
        return section == 0 ? 68 : 58;
    default:
        return 20;
    }
}

std::optional<NSIndexPath> ZRUCBindMobileViewController::tableView_willSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    if (m_interfaceType != 2)
        return std::nullopt;
    return indexPath;
}

void ZRUCBindMobileViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, false);
    // Type 2 lets its field rows be selected too, but only the unbind row acts.
    if (m_interfaceType == 2 && indexPath.section() == 1)
        askToUnbind();
}

// Asks for a code in a way that depends on the type. Type 1 sends no number, since the code goes
// to the one already bound. Type 2 sends to the typed number straight away. Type 0 first asks
// whether the number is taken and sends the code only if that answer has status 1.
void ZRUCBindMobileViewController::actionGetSMSAuthCodeButtonTouchUpInside()
{
    hideKeyBoard();
    if (!networkReachable())
        return;
    auto sent = onMain(&ZRUCBindMobileViewController::handleGetSMSAuthCodeResult);
    if (m_interfaceType == 1) {
        showBusy();
        ZRUCPassportLib::sendSMSAuthCodeWhenUnbindForMobileSynchronous_completionHandler(false, sent);
        return;
    }
    std::string number = m_textField1->text();
    if (!ZRUCUtil::verifyPhoneNumber(number)) {
        showError(badNumber);
        return;
    }
    showBusy();
    if (m_interfaceType == 2) {
        ZRUCPassportLib::sendSMSAuthCodeWhenBindForMobile_synchronous_completionHandler(number, false, sent);
        return;
    }
    auto taken = onMain(&ZRUCBindMobileViewController::handleValidateMobileRegisteredOrBindedResult);
    // Captures values instead of the controller: the code goes to the number that was checked,
    // even if the field has changed since.
    ZRUCPassportLib::validateMobileRegisteredOrBinded_synchronous_completionHandler(number, false, [number, sent, taken](const Value& result) {
        if (result["status"].longValue() != 1) {
            taken(result);
            return;
        }
        ZRUCPassportLib::sendSMSAuthCodeWhenBindForMobile_synchronous_completionHandler(number, false, sent);
    });
}

// Filters the HTML out first, so that markup cannot spoil the exact comparison. The one known
// sentence is shortened to drop its advice to log in, which is no help to a user binding a number
// to an account; other messages are shown as they are.
void ZRUCBindMobileViewController::handleValidateMobileRegisteredOrBindedResult(const Value& result)
{
    hideBusy();
    std::string message = ZRUCUtil::filterHTML(result["msg"].stringValue());
    showError(message == "该手机号已经注册，请直接登录" ? "该手机号已注册" : message);
}

void ZRUCBindMobileViewController::handleGetSMSAuthCodeResult(const Value& result)
{
    handleAuthCodeAnswer(result);
}

void ZRUCBindMobileViewController::actionNavigationBarRightItemTouch()
{
    switch (m_interfaceType) {
    case 0:
        bindFirstNumber();
        break;
    case 1:
        verifyOldNumber();
        break;
    case 2:
        changeNumber();
        break;
    default:
        break;
    }
}

// Sends the number and code only after both pass the local checks. As codeMatches() refuses
// everything until a digest has arrived, a code must have been asked for on this screen first.
void ZRUCBindMobileViewController::bindFirstNumber()
{
    hideKeyBoard();
    if (!networkReachable())
        return;
    if (!ZRUCUtil::verifyPhoneNumber(m_textField1->text())) {
        showError(badNumber);
        return;
    }
    if (!codeMatches(m_textField2->text())) {
        showError(badCode);
        return;
    }
    showBusy();
    ZRUCPassportLib::bindMobile_smsAuthCode_synchronous_completionHandler(m_textField1->text(), m_textField2->text(), false,
        onMain(&ZRUCBindMobileViewController::handleBindMobileResult));
}

void ZRUCBindMobileViewController::handleBindMobileResult(const Value& result)
{
    if (!tellAnswer(result))
        return;
    // Written before the pop, so the screen below can read the new number.
    manager().setUserInfoValue("isBindMobile", true);
    manager().setUserInfoValue("mobile", m_textField1->text());
    popScreen();
}

// Makes no request: the code is compared with the digest here, and the service gets it only when
// the type-2 screen sends its unbind request.
void ZRUCBindMobileViewController::verifyOldNumber()
{
    std::string code = m_textField1->text();
    if (code.empty()) {
        showError("验证码不能为空");
        return;
    }
    if (!codeMatches(code)) {
        showError("验证码错误");
        return;
    }
    hideKeyBoard();
    auto next = initWithType(2);
    // Set before the push, because unbind() and changeNumber() on the new screen send both values.
    next->authCodeOfOldMobile = code;
    next->oldMobileNo = manager().userInfo()["mobile"].stringValue();
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(next, true);
}

void ZRUCBindMobileViewController::changeNumber()
{
    std::string number = m_textField1->text();
    // Finishing without a valid number changes nothing and returns to the user centre, unlike type
    // 0, which shows an error and stays.
    if (!ZRUCUtil::verifyPhoneNumber(number)) {
        popToNearest<ZRUCUserCenterViewController>();
        return;
    }
    std::string code = m_textField2->text();
    if (!codeMatches(code)) {
        showError(badCode);
        return;
    }
    hideKeyBoard();
    if (!networkReachable())
        return;
    showBusy();
    auto bound = onMain(&ZRUCBindMobileViewController::handleChangeBindMobileResult);
    auto failed = onMain(&ZRUCBindMobileViewController::handleFailUnbindOldMobileResult);
    // The bind request starts only from a successful unbind, so a failure here leaves the account
    // with its old number. The new number and code are captured by value, so the second request
    // sends exactly what was checked above.
    ZRUCPassportLib::unbindMobile_smsAuthCode_synchronous_completionHandler(oldMobileNo, authCodeOfOldMobile, false, [number, code, bound, failed](const Value& result) {
        if (result["status"].longValue() != 1) {
            failed(result);
            return;
        }
        // The old number is gone from the account whatever the binding of
        // the new one answers.
        manager().setUserInfoValue("isBindMobile", false);
        manager().setUserInfoValue("mobile", "");
        ZRUCPassportLib::bindMobile_smsAuthCode_synchronous_completionHandler(number, code, false, bound);
    });
}

// Puts the new number in place of the empty one that the unbind step left in the user info. If the
// binding failed, the empty one stays.
void ZRUCBindMobileViewController::handleChangeBindMobileResult(const Value& result)
{
    if (!tellAnswer(result))
        return;
    manager().setUserInfoValue("isBindMobile", true);
    manager().setUserInfoValue("mobile", m_textField1->text());
    popToNearest<ZRUCUserCenterViewController>();
}

// Nothing has changed at this point, so the user info keeps the old number and the screen stays
// open.
void ZRUCBindMobileViewController::handleFailUnbindOldMobileResult(const Value& result)
{
    hideBusy();
    showError(result["msg"].stringValue());
}

void ZRUCBindMobileViewController::askToUnbind()
{
    hideKeyBoard();
    // The warning is milder when usernameMutable is true, as it then tells the user that the
    // Passport account still works for logging in.
    std::string title = manager().userInfo()["usernameMutable"].boolValue()
        ? "解除手机绑定后，您将无法使用手机号登录。请牢记您的orvik Passport账号，您仍然可以使用Passport账号登录，确认要解除绑定吗？"
        : "解除手机绑定后，将使您的账号面临丢失并无法找回的风险，您确认要解除绑定吗？";
    auto self = std::static_pointer_cast<ZRUCBindMobileViewController>(sharedController());
    auto alert = std::make_shared<UIAlertView>(title, "", self, std::optional<std::string>("解除绑定"), std::vector<std::string> { "取消" });
    alert->show();
}

void ZRUCBindMobileViewController::alertView_didDismissWithButtonIndex(UIAlertView&, long index)
{
    // The unbind title comes first in askToUnbind(), so it has index 0 and "取消" has 1. Swapping
    // the titles there without changing this test would make cancelling unbind the number.
    if (index == 0)
        unbind();
}

// Uses the number and code brought from the type-1 screen, so this screen's fields are not read
// and no further code is needed.
void ZRUCBindMobileViewController::unbind()
{
    hideKeyBoard();
    if (!networkReachable())
        return;
    showBusy("请稍后");
    ZRUCPassportLib::unbindMobile_smsAuthCode_synchronous_completionHandler(oldMobileNo, authCodeOfOldMobile, false,
        onMain(&ZRUCBindMobileViewController::handleUnbindMobileResult));
}

void ZRUCBindMobileViewController::handleUnbindMobileResult(const Value& result)
{
    hideBusy();
    if (result["status"].longValue() != 1) {
        showError(result["msg"].stringValue());
        return;
    }
    // Cleared only after a success, and before the pop, so the user centre no longer finds the
    // number.
    manager().setUserInfoValue("isBindMobile", false);
    manager().setUserInfoValue("mobile", "");
    showSuccess(result["msg"].stringValue());
    popToNearest<ZRUCUserCenterViewController>();
}
