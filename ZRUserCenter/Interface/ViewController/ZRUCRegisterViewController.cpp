/*
 * Registers an account with a mobile number, a password and an SMS code, then logs it in without
 * asking again. The form is a table whose rows host fields made once in layOutSubView. Asking for
 * the code and registering are separate requests, and the second needs the code the first had
 * sent. A registration runs on through login, token validation and user info, each step starting
 * only when the one before answered status 1. A refused registration leaves the form open for
 * another try, while a later failure just leaves the screen, since the account already exists.
 */
#include "ZRUserCenter/Interface/ViewController/ZRUCRegisterViewController.h"

#include "ZRUserCenter/Interface/View/ZRUCAuthCodeCountdown.h"
#include "ZRUserCenter/Interface/View/ZRUCTextField.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCWebViewController.h"
#include "ZRUserCenter/ZRUCInterfaceConfig.h"
#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCPassportLib.h"
#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

std::shared_ptr<ZRUCRegisterViewController> ZRUCRegisterViewController::init()
{
    return std::shared_ptr<ZRUCRegisterViewController>(new ZRUCRegisterViewController());
}

ZRUCRegisterViewController::ZRUCRegisterViewController() = default;

ZRUCRegisterViewController::~ZRUCRegisterViewController() = default;

// Needs layOutSubView to have run, as that is what creates m_countdown.
const std::shared_ptr<UIButton>& ZRUCRegisterViewController::authCodeView() const
{
    return m_countdown->authCodeView();
}

void ZRUCRegisterViewController::layOutSubView()
{
    setTitle("注册orvik通行证");
    CGFloat width = UIScreen::mainScreen().bounds().size.width;

    m_registerButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_registerButton->setFrame(CGRectMake(0, 200, width, 44));
    m_registerButton->setTitle_forState("立即注册", UIControlStateNormal);
    m_registerButton->setBackgroundColor(ZRUCInterfaceConfig::colorForKey("uc_register_btn_bg_color"));
    m_registerButton->addTarget_action_forControlEvents(this, action(&ZRUCRegisterViewController::actionRegisterButtonTouchUpInside), UIControlEventTouchUpInside);
    view()->addSubview(m_registerButton);

    auto notice = addLabel(CGRectMake(0, 245, width, 44), "轻触上面的“立即注册”按钮，即表示您同意", 14);
    notice->setTextAlignment(NSTextAlignment::Center);

    m_agreementButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_agreementButton->setFrame(CGRectMake(80, 280, 160, 44));
    m_agreementButton->setTitle_forState("《orvik用户协议》", UIControlStateNormal);
    m_agreementButton->setTitleColor_forState(ZRUCInterfaceConfig::colorForKey("uc_register_agreement_btn_text_color"), UIControlStateNormal);
    m_agreementButton->addTarget_action_forControlEvents(this, action(&ZRUCRegisterViewController::actionViewProtocalButtonTouchUpInside), UIControlEventTouchUpInside);
    view()->addSubview(m_agreementButton);

    // The three fields can share fieldTop because each sits in a table row of its own, where
    // tableView_cellForRowAtIndexPath puts it.
    m_userNameField = makeField<ZRUCTextField>(CGRectMake(60, fieldTop, 240, 30), "填写你的手机号码");
    m_userNameField->setKeyboardType(UIKeyboardType::NumberPad);
    // The hint is built from the same constants that actionRegisterButtonTouchUpInside checks, so
    // changing a limit changes both.
    m_passwordField = makeField<ZRUCTextField>(CGRectMake(60, fieldTop, 240, 30),
        std::to_string(minimumPasswordLength) + "-" + std::to_string(maximumPasswordLength) + "位字母、字符、数字的混合密码");
    m_passwordField->setSecureTextEntry(true);
    m_passwordField->setAdjustsFontSizeToFitWidth(true);
    m_authCodeField = makeField(CGRectMake(20, fieldTop, 180, 30), "短信验证码");
    m_authCodeField->setKeyboardType(UIKeyboardType::NumberPad);
    m_authCodeField->setClearButtonMode(UITextFieldViewMode::Never);
    // Shares its row with the code field: the field spans x 20 to 200 and this button 200 to 300,
    // so widening one means moving the other.
    m_countdown = std::make_unique<ZRUCAuthCodeCountdown>(CGRectMake(200, 0, 100, 44));
    m_countdown->authCodeView()->addTarget_action_forControlEvents(this, action(&ZRUCRegisterViewController::actionGetSMSAuthCodeButtonTouchUpInside), UIControlEventTouchUpInside);
}

std::shared_ptr<UITableViewCell> ZRUCRegisterViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = reusableCell(tableView);
    if (indexPath.section() == 1) {
        // A reused cell may still show the icon of an account or password row, so it is cleared
        // here.
        cell->imageView()->setImage(nullptr);
        cell->contentView()->addSubview(m_authCodeField);
        cell->contentView()->addSubview(m_countdown->authCodeView());
        return cell;
    }
    bool account = indexPath.row() == 0;
    cell->imageView()->setImage(ZRUCUtil::imageFromBundle(account ? "zruc_icon_username@2x" : "zruc_icon_input_password@2x"));
    // The fields belong to the screen and not to the cell. Adding one to another cell moves it
    // there, so typed text survives when the table rebuilds its rows.
    if (account)
        cell->contentView()->addSubview(m_userNameField);
    else
        cell->contentView()->addSubview(m_passwordField);
    return cell;
}

void ZRUCRegisterViewController::textFieldDidEndEditing(UITextField& field)
{
    if (&field != m_userNameField.get() || !ZRUCUtil::verifyPhoneNumber(field.text()))
        return;
    // Taken numbers are told at once; the other outcomes wait for the code
    // request.
    ZRUCPassportLib::validateMobileRegisteredOrBinded_synchronous_completionHandler(field.text(), false, [](const Value& result) {
        // The handler captures nothing of the screen, so it can still report after the user has
        // left.
        if (result["status"].longValue() == 0)
            ZRUCManager::sharedInstance().showIndicatorViewWithInfo(Value::dictionary({ { "type", 0 }, { "msg", ZRUCUtil::filterHTML(result["msg"].stringValue()) } }));
    });
}

void ZRUCRegisterViewController::actionGetSMSAuthCodeButtonTouchUpInside()
{
    hideKeyBoard();
    if (!networkReachable())
        return;
    if (!ZRUCUtil::verifyPhoneNumber(m_userNameField->text())) {
        showError("请输入正确手机号");
        return;
    }
    // Set only after the checks have passed, so a bad number or a lost network leaves the button
    // as it was. handleGetSMSAuthCodeResult ends this state on both outcomes, with setReady or
    // with start.
    m_countdown->setWaiting();
    showBusy();
    ZRUCPassportLib::getSMSAuthCodeWhenRegisterForPhoneNumber_synchronous_completionHandler(m_userNameField->text(), false,
        onMain(&ZRUCRegisterViewController::handleGetSMSAuthCodeResult));
}

void ZRUCRegisterViewController::handleGetSMSAuthCodeResult(const Value& result)
{
    hideBusy();
    if (result["status"].longValue() != 1) {
        m_countdown->setReady();
        showError(result["msg"].stringValue());
        return;
    }
    showSuccess(result["msg"].stringValue());
    m_countdown->start();
}

void ZRUCRegisterViewController::actionRegisterButtonTouchUpInside()
{
    hideKeyBoard();
    if (!networkReachable())
        return;
    // Copied before the request, so the login that follows uses the very values that were
    // registered, even if the fields are edited meanwhile.
    const std::string mobile = m_userNameField->text();
    const std::string password = m_passwordField->text();
    const std::string code = m_authCodeField->text();
    if (!ZRUCUtil::verifyPhoneNumber(mobile)) {
        showError("请输入正确手机号");
        return;
    }
    // Counts UTF-16 units, not bytes: a Chinese character counts as 1 although it takes three
    // bytes in UTF-8, and an emoji outside the basic plane counts as 2. Both limits are themselves
    // accepted.
    size_t length = TextUtil::utf16Length(password);
    if (length < minimumPasswordLength) {
        showError("密码不能少于" + std::to_string(minimumPasswordLength));
        return;
    }
    if (length > maximumPasswordLength) {
        showError("密码不能大于" + std::to_string(maximumPasswordLength));
        return;
    }
    if (code.empty()) {
        showError("请输入验证码");
        return;
    }
    // This one indicator covers the whole chain. Each path ends in refused, loginFailed or
    // fetched, whose handlers all call hideBusy; a new exit from the chain has to do the same.
    showBusy();
    // Wrapped up front so that the nested callbacks copy these three and never capture the screen
    // itself. Calling a member function directly inside them would make [=] capture a raw this.
    auto refused = onMain(&ZRUCRegisterViewController::handleRegisterFailResult);
    auto loginFailed = onMain(&ZRUCRegisterViewController::handleAutoLoginFailResult);
    auto fetched = onMain(&ZRUCRegisterViewController::handleGetUserInfoResult);
    ZRUCPassportLib::registerUserName_password_smsAuthCode_synchronous_completionHandler(mobile, password, code, false,
        [=](const Value& result) {
            // Posted before the status is looked at, so observers hear of refusals as well and
            // must read the status themselves.
            NSNotificationCenter::defaultCenter().postNotification("zruc_notification_register_result", nullptr, result);
            if (result["status"].longValue() != 1) {
                refused(result);
                return;
            }
            ZRUCManager::sharedInstance().showIndicatorViewWithInfo(Value::dictionary({ { "type", 1 }, { "msg", "注册成功" } }));
            // The new account logs in at once, its SMS code standing in for
            // the login's verification code.
            ZRUCPassportLib::loginWithUserName_password_authCode_synchronous_completionHandler(mobile, password, code, false, [=](const Value& login) {
                if (login["status"].longValue() != 1) {
                    loginFailed(login);
                    return;
                }
                ZRUCPassportLib::validateTokenSynchronous_completionHandler(false, [=](const Value& validation) {
                    if (validation["status"].longValue() != 1) {
                        loginFailed(validation);
                        return;
                    }
                    ZRUCPassportLib::getUserInfoByUIDSynchronous_completionHandler(false, fetched);
                });
            });
        });
}

void ZRUCRegisterViewController::handleRegisterFailResult(const Value& result)
{
    hideBusy();
    showError(result["msg"].stringValue());
}

// Shows no error, because the registration itself succeeded and the user has been told so; what
// remains is to log in by hand.
void ZRUCRegisterViewController::handleAutoLoginFailResult(const Value&)
{
    hideBusy();
    popScreen();
}

void ZRUCRegisterViewController::handleGetUserInfoResult(const Value& result)
{
    hideBusy();
    if (result["status"].longValue() != 1) {
        popScreen();
        return;
    }
    auto& manager = ZRUCManager::sharedInstance();
    // The userinfo sent is the manager's, not this answer's. It goes out before
    // setUserLogined(true), so an observer can't rely on that flag being set yet.
    NSNotificationCenter::defaultCenter().postNotification("zruc_notification_user_info", nullptr,
        Value::dictionary({ { "status", 1 }, { "userinfo", manager.userInfo() } }));
    manager.setUserLogined(true);
    closeFlow();
}

void ZRUCRegisterViewController::closeFlow()
{
    // Keeps the screen alive while the navigation lets go of it.
    auto keepAlive = sharedController();
    auto* navigation = navigationController();
    if (!navigation)
        return;
    if (ZRUCManager::sharedInstance().presentationType() == 1) {
        navigation->dismissViewControllerAnimated_completion(true, {});
        return;
    }
    // Back to the app's own screen under the user centre's.
    const auto& stack = navigation->viewControllers();
    // Walks down from the top to the nearest screen that isn't the library's: with app, login and
    // register on the stack, it skips the last two and pops to app. If there is none, nothing is
    // popped. The return has to follow the pop, which can change the stack being walked.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (!isLibraryScreen(it->get())) {
            navigation->popToViewController_animated(it->get(), true);
            return;
        }
    }
}

void ZRUCRegisterViewController::actionViewProtocalButtonTouchUpInside()
{
    // Pushed on top of this screen, so the form and its entries are still there on the way back.
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(ZRUCWebViewController::init(), true);
}
