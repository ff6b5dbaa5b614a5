/*
 * Sets a new password through a chain of screens of one class, each built for a step number that
 * picks its fields, header height and the work of the right bar button. Step 0 pushes 1 or 3, step
 * 1 pushes 2, and step 2 ends the chain by popping back to the screen it was started from. The
 * title decides which service calls are used, so it must be set on a screen before the user acts
 * there. The bound mobile and the entered code are copied forward from screen to screen.
 */
#include "ZRUserCenter/Interface/ViewController/ZRUCRetrievePasswordViewController.h"

#include "ZRUserCenter/Interface/ViewController/ZRUCLoginViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCUserCenterViewController.h"
#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCPassportLib.h"
#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"

namespace {

// Compared as a whole with the service's msg, so it must stay equal to it character for character,
// full-width comma included. The match is what keeps a mistyped account on step 0 instead of
// leading to step 3.
constexpr const char* unknownAccount = "对不起，您输入的账号不存在";

}

std::shared_ptr<ZRUCRetrievePasswordViewController> ZRUCRetrievePasswordViewController::initWithType(long type)
{
    return std::shared_ptr<ZRUCRetrievePasswordViewController>(new ZRUCRetrievePasswordViewController(type));
}

ZRUCRetrievePasswordViewController::ZRUCRetrievePasswordViewController(long type)
    : ZRUCAuthCodeFormViewController(type)
{
}

ZRUCRetrievePasswordViewController::~ZRUCRetrievePasswordViewController() = default;

std::string ZRUCRetrievePasswordViewController::recoveryPageAddress()
{
    return ZRUCUtil::serviceHost("passport") + "/password/forget";
}

// The step decides which fields exist: 0 and 1 make only m_textField1, 2 makes both and 3 makes
// none. The cell code tests the fields for null for that reason.
void ZRUCRetrievePasswordViewController::layOutSubView()
{
    CGFloat width = view()->bounds().size.width;
    switch (m_interfaceType) {
    case 0:
        m_textField1 = makeField(CGRectMake(20, fieldTop, width - 40, 30), "手机号/邮箱/账户名");
        addLabel(CGRectMake(20, 0, 280, 68), "确认你的注册信息", 28);
        break;
    case 1:
        m_textField1 = makeField(CGRectMake(20, fieldTop, 200, 30), "填写验证码");
        m_textField1->setKeyboardType(UIKeyboardType::NumberPad);
        addLabel(CGRectMake(20, 20, 280, 45), "验证您的身份", 28);
        addLabel(CGRectMake(20, 65, 280, 50), "点击“获取验证码”，我们将向您绑定的手机上发送一条验证码，以便验证您的身份:", 14);
        makeAuthCodeView();
        break;
    case 2:
        m_textField1 = makeField(CGRectMake(20, fieldTop, width - 40, 30), "新密码");
        m_textField1->setSecureTextEntry(true);
        // The same frame as the first field does not make them overlap, because each one goes into
        // the content view of its own row.
        m_textField2 = makeField(CGRectMake(20, fieldTop, width - 40, 30), "重复输入");
        m_textField2->setSecureTextEntry(true);
        addLabel(CGRectMake(20, 0, 280, 68), "验证成功，请更改密码：", 24);
        break;
    case 3:
        addLabel(CGRectMake(20, 20, 280, 45), "验证失败", 28);
        addLabel(CGRectMake(20, 65, 280, 103), "对不起，您的账号没有绑定手机号，请访问我们的网站，通过其它方式找回密码。\n\n\n您可以通过以下链接", 14);
        break;
    default:
        setTitle("请设置界面类型");
        break;
    }
}

std::string ZRUCRetrievePasswordViewController::rightItemTitle() const
{
    if (m_interfaceType == 3)
        return "";
    return m_interfaceType == 2 ? "完成" : "下一步";
}

std::shared_ptr<UITableViewCell> ZRUCRetrievePasswordViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = reusableCell(tableView);
    // A reused cell may still carry text from earlier use, which would show behind the field added
    // below.
    cell->textLabel()->setText("");
    if (m_interfaceType == 3) {
        cell->textLabel()->setText(recoveryPageAddress());
        cell->textLabel()->setAdjustsFontSizeToFitWidth(true);
        return cell;
    }
    // Only step 2 has a row 1, the repeated password; its row 0 goes on to m_textField1 like the
    // single row of steps 0 and 1.
    if (indexPath.row() == 1 && m_textField2) {
        cell->contentView()->addSubview(m_textField2);
        return cell;
    }
    if (m_textField1)
        cell->contentView()->addSubview(m_textField1);
    // Tested because layOutSubView calls makeAuthCodeView at step 1 alone.
    if (authCodeView())
        cell->contentView()->addSubview(authCodeView());
    return cell;
}

// The heights equal the bottom edges of the labels from layOutSubView: 0 + 68 = 68 at steps 0 and
// 2, 65 + 50 = 115 at step 1, 65 + 103 = 168 at step 3. A label that is moved or made taller needs
// its number changed here too, or the rows will not start right below it.
CGFloat ZRUCRetrievePasswordViewController::tableView_heightForHeaderInSection(UITableView&, long)
{
    switch (m_interfaceType) {
    case 0:
    case 2:
        return 68;
    case 1:
        return 115;
    case 3:
        return 168;
    default:
        return 20;
    }
}

std::string ZRUCRetrievePasswordViewController::tableView_titleForFooterInSection(UITableView&, long)
{
    if (m_interfaceType == 2)
        return "设置" + std::to_string(minimumPasswordLength) + "-" + std::to_string(maximumPasswordLength) + "位密码,请勿使用纯数字、纯字符或同一字母";
    if (m_interfaceType == 3)
        return "或是从电脑上访问我们的网站";
    return "";
}

// Returning nullopt refuses the selection, so rows holding text fields do not react as rows; only
// the address at step 3 can be tapped.
std::optional<NSIndexPath> ZRUCRetrievePasswordViewController::tableView_willSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    if (m_interfaceType != 3)
        return std::nullopt;
    return indexPath;
}

void ZRUCRetrievePasswordViewController::tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    if (m_interfaceType == 3)
        UIApplication::sharedApplication().openURL(URL(recoveryPageAddress()));
}

// A forgotten password has no logged-in user to ask, so step 0 hands on the number the service
// answered with. A change starts from the profile with userBindMobile empty and falls back to the
// logged-in user's own number.
std::string ZRUCRetrievePasswordViewController::mobile() const
{
    if (!userBindMobile.empty())
        return userBindMobile;
    return ZRUCManager::sharedInstance().userInfo()["mobile"].stringValue();
}

// Copies everything the next step needs before pushing it. The title matters as much as the data:
// without it the new screen would be neither retrieving nor changing, and setPassword would return
// before sending anything.
void ZRUCRetrievePasswordViewController::pushStep(long type)
{
    auto step = initWithType(type);
    step->setTitle(title());
    step->userBindMobile = userBindMobile;
    step->authCodeMd5 = authCodeMd5;
    step->authCode = authCode;
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(step, true);
}

void ZRUCRetrievePasswordViewController::actionNavigationBarRightItemTouch()
{
    switch (m_interfaceType) {
    case 0:
        checkAccount();
        break;
    case 1:
        checkCode();
        break;
    case 2:
        setPassword();
        break;
    default:
        break;
    }
}

void ZRUCRetrievePasswordViewController::checkAccount()
{
    hideKeyBoard();
    if (!networkReachable())
        return;
    if (m_textField1->text().empty()) {
        showError("账号不能为空");
        return;
    }
    showBusy();
    ZRUCPassportLib::checkBindMobileForUserName_synchronous_completionHandler(m_textField1->text(), false,
        onMain(&ZRUCRetrievePasswordViewController::handleCheckBindMobileResult));
}

// Status 1 leads to the code step with the mobile from the answer. Among the failures only an
// unknown account stays here, so that the name can be corrected; other messages lead to step 3.
void ZRUCRetrievePasswordViewController::handleCheckBindMobileResult(const Value& result)
{
    hideBusy();
    if (result["status"].longValue() == 1) {
        auto step = initWithType(1);
        step->setTitle("找回密码");
        step->userBindMobile = result["data"]["mobile"].stringValue();
        if (auto* navigation = navigationController())
            navigation->pushViewController_animated(step, true);
        return;
    }
    std::string message = result["msg"].stringValue();
    if (message == unknownAccount) {
        showError(message);
        return;
    }
    auto step = initWithType(3);
    step->setTitle("找回密码");
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(step, true);
    showError(message);
    navigationItem()->setRightBarButtonItem(nullptr);
}

void ZRUCRetrievePasswordViewController::actionGetSMSAuthCodeButtonTouchUpInside()
{
    hideKeyBoard();
    if (!networkReachable())
        return;
    // With a title of neither flow no request would follow, so this returns before showBusy, which
    // is left for an answer to end.
    if (!isRetrieving() && !isChanging())
        return;
    showBusy();
    auto handler = onMain(&ZRUCRetrievePasswordViewController::handleGetSMSCodeResult);
    if (isRetrieving())
        ZRUCPassportLib::getSMSAuthCodeWhenRetrievePasswordForPhoneNumber_synchronous_completionHandler(mobile(), false, handler);
    else
        ZRUCPassportLib::getSMSAuthCodeWhenChangePasswordForPhoneNumber_synchronous_completionHandler(mobile(), false, handler);
}

void ZRUCRetrievePasswordViewController::handleGetSMSCodeResult(const Value& result)
{
    handleAuthCodeAnswer(result);
}

// Compares the code locally through codeMatches, so a wrong one is refused without a request and
// the password step is not reached.
void ZRUCRetrievePasswordViewController::checkCode()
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
    // Must be set before pushStep, which copies it to the screen that later sends it with the new
    // password.
    authCode = code;
    pushStep(2);
}

void ZRUCRetrievePasswordViewController::setPassword()
{
    hideKeyBoard();
    if (!networkReachable())
        return;
    std::string password = m_textField1->text();
    if (password.empty() || m_textField2->text().empty()) {
        showError("密码不能为空");
        return;
    }
    if (password != m_textField2->text()) {
        showError("两次输入密码不一致");
        return;
    }
    // Counted in UTF-16 units, so a character outside the basic plane, such as many emoji, counts
    // as two. Both limits are themselves allowed: 6 and 20 pass, 5 and 21 are refused.
    size_t length = TextUtil::utf16Length(password);
    if (length < minimumPasswordLength) {
        showError("密码不能少于" + std::to_string(minimumPasswordLength) + "位");
        return;
    }
    if (length > maximumPasswordLength) {
        showError("密码不能大于" + std::to_string(maximumPasswordLength) + "位");
        return;
    }
    if (!isRetrieving() && !isChanging())
        return;
    showBusy();
    auto handler = onMain(&ZRUCRetrievePasswordViewController::handleRetrieveOrChangePasswordResult);
    if (isRetrieving())
        ZRUCPassportLib::retrievePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler(mobile(), authCode, password, false, handler);
    else
        ZRUCPassportLib::changePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler(mobile(), authCode, password, false, handler);
}

// When tellAnswer returns false the screen stays, with its fields, for another try. After a
// success the pop skips the earlier steps, back to the login screen or the user centre depending
// on the flow.
void ZRUCRetrievePasswordViewController::handleRetrieveOrChangePasswordResult(const Value& result)
{
    if (!tellAnswer(result))
        return;
    if (isRetrieving())
        popToNearest<ZRUCLoginViewController>();
    else
        popToNearest<ZRUCUserCenterViewController>();
}
