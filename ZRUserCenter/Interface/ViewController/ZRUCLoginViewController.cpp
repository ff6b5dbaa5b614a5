/*
 * Logs a user in by password, by WeChat or Weibo, or with a token that is already present.
 * m_interfaceType picks the layout: 1 offers the present account or another one, 0 shows the form.
 * A password login runs through the service, then token validation, then handleGetUserInfoResult,
 * which announces the user and closes the screen; a refusal with status 10 turns on m_showAuthCode
 * and the captcha row. Platform logins go from authorize through handleAuthorizationReply to the
 * shared third-platform method. Service answers that touch the screen are brought to the main
 * thread and hold it weakly.
 */
#include "ZRUserCenter/Interface/ViewController/ZRUCLoginViewController.h"

#include "ZRUserCenter/Interface/View/LoginTableView.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCRegisterViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCRetrievePasswordViewController.h"
#include "ZRUserCenter/ZRUCInterfaceConfig.h"
#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCPassportLib.h"
#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextUtil.h"
#include "platform/services/PlatformAuthorization.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>

namespace {

// Counted in UTF-16 units, the measure limitLength uses, and not in bytes of the stored string.
constexpr size_t maximumFieldLength = 20;
constexpr CGFloat fieldTop = 7;
// Height the captcha section adds to the table: header 10, row 44 and footer 10 make 64. The login
// and register buttons move down by this much.
constexpr CGFloat captchaRowShift = 64;

ZRUCManager& loginManager()
{
    return ZRUCManager::sharedInstance();
}

std::shared_ptr<UITextField> makeField(CGRect frame, const std::string& placeholder)
{
    auto field = std::make_shared<UITextField>(frame);
    field->setPlaceholder(placeholder);
    field->setReturnKeyType(UIReturnKeyType::Done);
    return field;
}

// An empty background leaves the button's own colour alone, as for the forgotten-password button
// that lies over a table row.
std::shared_ptr<UIButton> makeButton(CGRect frame, const std::string& title, std::optional<UIColor> background)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTitle_forState(title, UIControlStateNormal);
    if (background)
        button->setBackgroundColor(*background);
    return button;
}

// Cuts a text longer than the limit to whole characters within it.
void limitLength(UITextField& field)
{
    // Marked text is input still being composed in an input method; cutting it would disturb the
    // composition, so the limit waits until it is committed. A text of 20 units stays, one of 21
    // is cut.
    if (!field.markedText().empty() || TextUtil::utf16Length(field.text()) <= maximumFieldLength)
        return;
    field.setText(TextUtil::substringToIndex(field.text(), maximumFieldLength));
}

}

std::shared_ptr<ZRUCLoginViewController> ZRUCLoginViewController::initWithPresentType(long type)
{
    // The type is kept in the shared manager, not in the screen, so the screen created last
    // decides it. close() and actionLeftNavigationItem() read it back to choose between popping
    // and dismissing.
    loginManager().setPresentationType(type);
    return std::shared_ptr<ZRUCLoginViewController>(new ZRUCLoginViewController());
}

std::shared_ptr<ZRUCLoginViewController> ZRUCLoginViewController::self()
{
    return std::static_pointer_cast<ZRUCLoginViewController>(sharedController());
}

void ZRUCLoginViewController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    setView(std::make_shared<UIView>(CGRectMake(0, 0, screen.size.width, screen.size.height - 64)));
}

void ZRUCLoginViewController::viewDidLoad()
{
    setTitle("账户登录");
    view()->setBackgroundColor(UIColor::whiteColor());
    setEdgesForExtendedLayout(UIRectEdgeNone);
    // The observer blocks outlive this call, so they get a weak pointer and check it when they
    // run.
    std::weak_ptr<ZRUCLoginViewController> weakSelf = self();
    auto& center = NSNotificationCenter::defaultCenter();
    m_quitObserver = center.addObserver("zruc_notification_user_quit", nullptr, [weakSelf](const NSNotification&) {
        // The poster waits until the fields are empty, whichever thread it posts from.
        RunLoop::main().runOnMainAndWait([weakSelf] {
            // The fields do not exist in the layout for a present account. All of them are made
            // together in layoutSubViewForDefaultType, so testing the name field covers the
            // password field too.
            if (auto screen = weakSelf.lock(); screen && screen->m_userNameField) {
                screen->m_userNameField->setText("");
                screen->m_passwordField->setText("");
            }
        });
    });
    m_pickObserver = center.addObserver(LoginTableView::pickedNotification, nullptr, [weakSelf](const NSNotification& notification) {
        if (auto screen = weakSelf.lock(); screen && screen->m_userNameField) {
            // The picked entry is a whole address as updateCompletions built it, so it replaces
            // the typed text instead of being appended.
            screen->m_userNameField->setText(notification.userInfo["text"].stringValue());
            screen->setShowList(false);
        }
    });
    // Every text field of the app while the screen exists.
    m_lengthObserver = center.addObserver(UITextFieldTextDidChangeNotification, nullptr, [](const NSNotification& notification) {
        // The object arrives untyped; the cast relies on this notification being posted with the
        // text field itself as its object.
        if (notification.object)
            limitLength(*static_cast<UITextField*>(const_cast<void*>(notification.object)));
    });

    // All three must hold for the layout with the present account: a user dictionary, whose
    // nickname and username the first row shows, a valid token, and a tokenLocal() of 2. Otherwise
    // the form appears.
    bool anotherAppsToken = loginManager().userInfo().isDictionary() && loginManager().isTokenValid() && loginManager().tokenLocal() == 2;
    // Set before the table gets its data source, since section, row and height answers all depend
    // on it.
    m_interfaceType = anotherAppsToken ? 1 : 0;

    // Made before either layout runs, because the form layout hangs its tap gesture on the table.
    m_tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    m_tableView->setScrollEnabled(false);
    m_tableView->setBackgroundColor(ZRUCInterfaceConfig::colorForKey("uc_viewcontroller_background_color_ios7_lator"));
    m_tableView->setDataSource(self());
    m_tableView->setDelegate(self());
    view()->addSubview(m_tableView);

    if (m_interfaceType == 1)
        layoutSubViewForAutoLoginType();
    else
        layoutSubViewForDefaultType();
    // After the layout, so that the list is added to the view later than the form's buttons and
    // covers them when shown.
    setupCompletionList();
}

void ZRUCLoginViewController::removeNonTableSubviews()
{
    // Iterates over a copy, because each removal changes the view's own list.
    auto subviews = view()->subviews();
    for (const auto& subview : subviews) {
        // Tables stay; buttons, separators, labels and a waiting overlay go, so a layout can be
        // built again from the bare table.
        if (!std::dynamic_pointer_cast<UITableView>(subview))
            subview->removeFromSuperview();
    }
}

void ZRUCLoginViewController::layoutSubViewForDefaultType()
{
    std::weak_ptr<ZRUCLoginViewController> weakSelf = self();
    // Wraps a method as a control action that holds the screen weakly. The screen owns the
    // buttons, so a strong pointer in their actions would keep it alive in a circle.
    auto whileAlive = [weakSelf](void (ZRUCLoginViewController::*action)()) {
        return [weakSelf, action](UIControl&) {
            if (auto screen = weakSelf.lock())
                ((*screen).*action)();
        };
    };
    m_tapGesture = std::make_shared<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
        if (auto screen = weakSelf.lock())
            screen->hideKeyBoard();
    });
    // Added for the form alone, whose rows cannot be selected; in the other layout a tap on a row
    // has to reach the table's selection.
    m_tableView->addGestureRecognizer(m_tapGesture);
    removeNonTableSubviews();

    CGFloat width = view()->bounds().size.width;
    // Lies over the password row: header 20 plus the first row's 44 puts that row at 64. The
    // password field ends at 60 + 150 = 210, so the button starting at 220 does not cover it.
    m_forgetPasswordButton = makeButton(CGRectMake(220, 64, 100, 44), "忘记密码？", std::nullopt);
    m_forgetPasswordButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_forgetPasswordButton->setTitleColor_forState(ZRUCInterfaceConfig::colorForKey("uc_get_auth_code_btn_text_color"), UIControlStateNormal);
    m_forgetPasswordButton->addTarget_action_forControlEvents(this, whileAlive(&ZRUCLoginViewController::actionForgetPasswordButtonTouchUpInside), UIControlEventTouchUpInside);
    // The table's only section ends at 118 (20 + 2 * 44 + 10), so the button starts 10 below it.
    // The register button follows at 192, 20 below this one's lower edge at 172.
    m_loginButton = makeButton(CGRectMake(0, 128, width, 44), "登录", ZRUCInterfaceConfig::colorForKey("uc_login_btn_bg_color"));
    m_loginButton->addTarget_action_forControlEvents(this, whileAlive(&ZRUCLoginViewController::actionLoginButtonTouchUpInside), UIControlEventTouchUpInside);
    m_registerButton = makeButton(CGRectMake(0, 192, width, 44), "立即注册orvik通行证", ZRUCInterfaceConfig::colorForKey("uc_login_register_btn_bg_color"));
    m_registerButton->addTarget_action_forControlEvents(this, whileAlive(&ZRUCLoginViewController::actionRegisterButtonTouchUpInside), UIControlEventTouchUpInside);
    for (const auto& button : { m_forgetPasswordButton, m_loginButton, m_registerButton })
        view()->addSubview(button);

    // The fields are made here but not added to the view; tableView_cellForRowAtIndexPath puts
    // them into the rows. The screen keeps them, so typed text survives a reload of the table.
    m_userNameField = makeField(CGRectMake(60, fieldTop, 240, 30), "邮箱账号或手机号");
    m_userNameField->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    m_passwordField = makeField(CGRectMake(60, fieldTop, 150, 30), "密码");
    m_passwordField->setSecureTextEntry(true);
    m_passwordField->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    m_authCodeField = makeField(CGRectMake(20, fieldTop, 180, 30), "输入右侧验证码");
    // As their delegate the screen hears of typing, clearing and Return; without it the completion
    // list would not follow the name field.
    for (const auto& field : { m_userNameField, m_passwordField, m_authCodeField })
        field->setDelegate(self());
    // Shows the captcha picture and fetches another when touched. It reaches the screen with the
    // captcha row, so it stays out of sight until m_showAuthCode is set.
    m_authCodeView = UIButton::buttonWithType(UIButtonType::Custom);
    m_authCodeView->setFrame(CGRectMake(240, 0, 80, 44));
    m_authCodeView->addTarget_action_forControlEvents(this, whileAlive(&ZRUCLoginViewController::actionAuthCodeButtonTouchUpInside), UIControlEventTouchUpInside);
    addOtherPlatformButton();
}

// Draws the strip at the bottom: a label between two separator lines, and below them the two
// platform buttons. Sizes, colours and the label's text come from the interface configuration.
void ZRUCLoginViewController::addOtherPlatformButton()
{
    std::weak_ptr<ZRUCLoginViewController> weakSelf = self();
    CGRect frame = view()->frame();
    CGFloat width = frame.size.width;
    CGFloat distance = ZRUCInterfaceConfig::doubleValueForKey("uc_login_separator_distance_from_bottom");
    CGFloat separatorWidth = ZRUCInterfaceConfig::doubleValueForKey("uc_login_separator_width");
    CGFloat separatorHeight = ZRUCInterfaceConfig::doubleValueForKey("uc_login_separator_height");
    CGFloat labelWidth = ZRUCInterfaceConfig::doubleValueForKey("uc_login_show_other_platform_account_label_width");
    CGFloat labelHeight = ZRUCInterfaceConfig::doubleValueForKey("uc_login_show_other_platform_account_label_height");
    CGFloat side = ZRUCInterfaceConfig::doubleValueForKey("uc_login_other_plat_qq_btn_width_and_height");
    // The lines' position, counted up from the bottom: a view at 0 of height 416 and a distance of
    // 100 give 416 - 64 - 100 = 252.
    CGFloat top = frame.origin.y + frame.size.height - 64 - distance;
    // Space on each side of the label. With a width of 320, lines of 80 and a label of 120 it is
    // (320 - 160 - 120) / 2 = 20, which puts the label at 100 and the second line at 240, ending
    // at 320. Configured widths too large for the view give 0 instead of a negative gap.
    CGFloat gap = std::max<CGFloat>((width - 2 * separatorWidth - labelWidth) / 2, 0);

    for (CGFloat x : { CGFloat(0), separatorWidth + 2 * gap + labelWidth }) {
        auto separator = std::make_shared<UIView>(CGRectMake(x, top, separatorWidth, separatorHeight));
        separator->setBackgroundColor(ZRUCInterfaceConfig::colorForKey("uc_login_separator_color"));
        view()->addSubview(separator);
    }
    // Half the label's height is taken off so that its middle lies at the top of the lines.
    auto label = std::make_shared<UILabel>(CGRectMake(separatorWidth + gap, top - labelHeight / 2, labelWidth, labelHeight));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText(ZRUCInterfaceConfig::stringValueForKey("uc_login_show_other_platform_account_label_text").stringValue());
    label->setTextColor(ZRUCInterfaceConfig::colorForKey("uc_login_show_other_platform_account_label_text_color"));
    label->setBackgroundColor(ZRUCInterfaceConfig::colorForKey("uc_login_show_other_platform_account_label_bg_color"));
    label->setFont(UIFont::boldSystemFontOfSize(ZRUCInterfaceConfig::doubleValueForKey("uc_login_show_other_platform_account_label_font_size")));
    view()->addSubview(label);

    // Centres the buttons in the distance below the lines: a distance of 100 and a side of 40
    // leave 30 above them. A side larger than the distance starts them at the lines.
    CGFloat buttonTop = top + std::max<CGFloat>((distance - side) / 2, 0);
    // Left edge of a centred button, from which the two are set 40 to either side: width 320 and
    // side 40 give 140, so they stand at 100 and 180.
    CGFloat middle = std::max<CGFloat>((width - side) / 2, 0);
    // Captures by reference, which is fine while this method runs; the touch action inside
    // outlives it and therefore copies the weak pointer and the method.
    auto platformButton = [&](CGFloat x, const char* image, void (ZRUCLoginViewController::*action)()) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRectMake(x, buttonTop, side, side));
        button->setImage_forState(ZRUCUtil::imageFromBundle(std::string(image) + "@2x"), UIControlStateNormal);
        button->setImage_forState(ZRUCUtil::imageFromBundle(std::string(image) + "_highlight@2x"), UIControlStateHighlighted);
        button->addTarget_action_forControlEvents(this, [weakSelf, action](UIControl&) {
            if (auto screen = weakSelf.lock())
                ((*screen).*action)();
        }, UIControlEventTouchUpInside);
        view()->addSubview(button);
        return button;
    };
    m_weiboButton = platformButton(middle - 40, "zruc_icon_weibo", &ZRUCLoginViewController::actionWeiboButtonTouchUpInsise);
    m_weiXinButton = platformButton(middle + 40, "zruc_icon_weixin", &ZRUCLoginViewController::actionWeiXinButtonTouchUpInsise);
}

ShareAppKeys ZRUCLoginViewController::passportLoginKeys(long platform)
{
    // A local copy that must last until the return, since app below refers into it; the strings
    // are copied into the result.
    Value apps = ServiceSettings::shared().value("passportLoginApps");
    // Platform 3 takes the WeChat entry, any other number the Weibo entry.
    const Value& app = apps[platform == 3 ? "weChat" : "sinaWeibo"];
    return ShareAppKeys { .appKey = app["appKey"].stringValue(), .redirectUri = app["redirectUri"].stringValue() };
}

void ZRUCLoginViewController::actionWeiboButtonTouchUpInsise()
{
    // The number travels with the login: 2 for Weibo and 3 for WeChat select the keys and share
    // type here and are later passed to the service.
    authorize(2, "all", "新浪微博");
}

void ZRUCLoginViewController::actionWeiXinButtonTouchUpInsise()
{
    authorize(3, "snsapi_userinfo", "微信");
}

void ZRUCLoginViewController::authorize(long platform, const std::string& scope, const std::string& title)
{
    hideKeyBoard();
    ShareAppKeys keys = passportLoginKeys(platform);
    PlatformAuthorization::Client client {
        .platform = static_cast<int>(platform == 3 ? ShareType::WeixiSession : ShareType::SinaWeibo),
        .appKey = keys.appKey,
        .redirectUri = keys.redirectUri,
        .scope = scope,
        .title = title,
    };
    // The user may leave this screen while the platform asks for consent, so the answer must not
    // assume that it still exists.
    std::weak_ptr<ZRUCLoginViewController> weakSelf = self();
    PlatformAuthorization::authorize(*this, std::move(client), [weakSelf, platform](ShareResponseState state, const Value& reply) {
        // States other than Success end here without a message, and the screen stays as it was.
        if (auto screen = weakSelf.lock(); screen && state == ShareResponseState::Success)
            screen->handleAuthorizationReply(platform, reply);
    });
}

// The platform's answer stays with the screen: it is neither announced nor
// logged. The login itself fetches no avatar (its screen has closed when it
// answers), so the user's picture is asked for here and reaches the app's
// screens when it arrives.
void ZRUCLoginViewController::handleAuthorizationReply(long platform, const Value& reply)
{
    m_wbtoken = reply["access_token"].stringValue();
    m_wbCurrentUserID = reply["openId"].stringValue();
    // An empty id or nickname in the reply is turned down by the method called here, and the
    // refusal comes back through the same handler.
    loginWithThirdPlatform_withUid_wihtName_accessToken_synchronous_completionHandler(platform, m_wbCurrentUserID, reply["nickName"].stringValue(), m_wbtoken, false,
        [](const Value& result) {
            // Captures nothing of the screen, since on success the screen has been told to close
            // before this runs; both branches go through the manager.
            if (result["status"].longValue() == 1)
                loginManager().fetchAvatar();
            else
                loginManager().showIndicatorViewWithInfo(Value::dictionary({ { "type", 0 }, { "msg", result["msg"].stringValue() } }));
        });
}

void ZRUCLoginViewController::loginWithThirdPlatform_withUid_wihtName_accessToken_synchronous_completionHandler(long platform, const std::string& uid, const std::string& name,
    const std::string& accessToken, bool synchronous, Completion completion)
{
    // Local refusals have the same form as the service's answers, status 0 and a message, so the
    // completion needs one way of reading them. They run at once on the calling thread.
    auto refuse = [&](const std::string& message) {
        ZRUCManager::log(message);
        completion(Value::dictionary({ { "status", 0 }, { "msg", message } }));
    };
    // A platform without a string is not supported. This and the checks below come before the
    // overlay, so a refusal has nothing to take down.
    if (!ZRUCUtil::stringForPlatform(platform)) {
        refuse("平台类型不支持");
        return;
    }
    if (uid.empty()) {
        refuse("uid不能为空");
        return;
    }
    if (name.empty()) {
        refuse("昵称不能为空");
        return;
    }
    if (!loginManager().isNetworkReachable()) {
        refuse(ZRUCPassportLib::noNetworkMessage);
        return;
    }
    showBusy("登录中...");
    std::weak_ptr<ZRUCLoginViewController> weakSelf = self();
    // Overlay gone, then the screen closed, then the answer: on the main
    // thread, in that order.
    auto closeThenAnswer = [weakSelf, completion](const Value& result, bool close) {
        RunLoop::main().runOnMainAndWait([weakSelf, completion, result, close] {
            if (auto screen = weakSelf.lock()) {
                screen->hideBusy();
                if (close)
                    screen->close();
            }
            // Outside the test for the screen, so the caller gets its answer even when the screen
            // is already gone.
            completion(result);
        });
    };
    ZRUCPassportLib::loginWithOtherPlarform_uid_nickName_accessToken_synchronous_completionHandler(platform, uid, name, accessToken, synchronous,
        [synchronous, closeThenAnswer](const Value& login) {
            // A refused login closes the screen as well, while a failed validation further down
            // leaves it open.
            if (login["status"].longValue() != 1) {
                closeThenAnswer(login, true);
                return;
            }
            // Drops the picture kept from an earlier login, so it cannot be shown with the new
            // account while the new one is fetched.
            loginManager().setUserAvatar(nullptr);
            // The login alone is not enough: the user counts as logged in once the new token has
            // been validated, and user and token information are read from the manager after that.
            ZRUCPassportLib::validateTokenSynchronous_completionHandler(synchronous, [closeThenAnswer](const Value& validation) {
                if (validation["status"].longValue() != 1) {
                    closeThenAnswer(validation, false);
                    return;
                }
                // As after an account login: the app hears of the user.
                loginManager().setUserLogined(true);
                // Posted after the login flag is set and before the screen closes, so observers
                // run while the screen may still be on view.
                NSNotificationCenter::defaultCenter().postNotification("zruc_notification_user_info", nullptr,
                    Value::dictionary({ { "status", 1 }, { "userinfo", loginManager().userInfo() } }));
                closeThenAnswer(Value::dictionary({ { "status", 1 }, { "userinfo", loginManager().userInfo() }, { "tokeninfo", loginManager().tokenInfo() } }), true);
            });
        });
}

void ZRUCLoginViewController::layoutSubViewForAutoLoginType()
{
    // This layout is the bare table with its two sections. No fields or buttons are made, so those
    // members stay null until useOtherAccount builds the form.
    hideBusy();
    removeNonTableSubviews();
}

void ZRUCLoginViewController::setupCompletionList()
{
    CGSize screen = UIScreen::mainScreen().bounds().size;
    // A 320 by 568 screen gets a list of 260 by 169, a 320 by 480 one 260 by 130. Starting at 60,
    // in line with the name field, a width of 260 reaches the right edge at 320.
    CGFloat width = screen.width == 320 ? 260 : 280;
    CGFloat height = screen.height == 480 ? 130 : 169;
    m_listTableView = std::make_shared<LoginTableView>(CGRectMake(60, 67, width, height));
    m_listTableView->attach();
    m_listTableView->setHidden(!m_showList);
    view()->addSubview(m_listTableView);
}

void ZRUCLoginViewController::setShowList(bool show)
{
    m_showList = show;
    // The wish is stored even when there is no list yet; setupCompletionList applies it when it
    // builds one.
    if (m_listTableView)
        m_listTableView->setHidden(!show);
}

void ZRUCLoginViewController::setNavigationItems()
{
    std::weak_ptr<ZRUCLoginViewController> weakSelf = self();
    auto back = ZRUCUtil::buttonForNavigationBarLeftItem();
    back->addTarget_action_forControlEvents(this, [weakSelf](UIControl&) {
        if (auto screen = weakSelf.lock())
            screen->actionLeftNavigationItem();
    }, UIControlEventTouchUpInside);
    // The system's back button has to go, because leaving must run actionLeftNavigationItem, which
    // also tells the app.
    navigationItem()->setHidesBackButton(true);
    navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(back));
    // The form has a register button of its own, so the right item is for the layout with the
    // present account.
    if (m_interfaceType != 1) {
        navigationItem()->setRightBarButtonItem(nullptr);
        return;
    }
    auto registerItem = ZRUCUtil::buttonForNavigationBarRightItem();
    registerItem->setTitle_forState("注册", UIControlStateNormal);
    registerItem->addTarget_action_forControlEvents(this, [weakSelf](UIControl&) {
        if (auto screen = weakSelf.lock())
            screen->actionRegisterButtonTouchUpInside();
    }, UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(registerItem));
}

void ZRUCLoginViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // At each appearance, because viewDidDisappear removes both items, for instance when the
    // register screen is pushed over this one.
    setNavigationItems();
}

void ZRUCLoginViewController::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    // Takes the overlay down without stopping the login; its answer later calls hideBusy again,
    // which then finds nothing to do.
    hideBusy();
}

void ZRUCLoginViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    navigationItem()->setLeftBarButtonItem(nullptr);
    navigationItem()->setRightBarButtonItem(nullptr);
}

long ZRUCLoginViewController::numberOfSectionsInTableView(UITableView&)
{
    // One section for the present account and one for using another. The form has its account
    // section and gains a second for the captcha once the service has asked for it.
    if (m_interfaceType == 1)
        return 2;
    return m_showAuthCode ? 2 : 1;
}

long ZRUCLoginViewController::tableView_numberOfRowsInSection(UITableView&, long section)
{
    if (m_interfaceType == 1)
        return 1;
    // The first section holds name and password, the captcha section a single row.
    return section == 0 ? 2 : 1;
}

std::shared_ptr<UITableViewCell> ZRUCLoginViewController::tableView_cellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    if (m_interfaceType == 1) {
        if (indexPath.section() == 1) {
            auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "other");
            cell->textLabel()->setText("使用其他账号登陆");
            cell->textLabel()->setTextAlignment(NSTextAlignment::Center);
            cell->textLabel()->setTextColor(ZRUCInterfaceConfig::colorForKey("uc_get_auth_code_btn_text_color"));
            return cell;
        }
        auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Subtitle, "account");
        auto avatar = loginManager().userAvatar();
        // The picture is wrapped again at scale 2, so 100 pixels take 50 points in the row;
        // without an avatar the bundled default stands in.
        cell->imageView()->setImage(avatar ? UIImage::imageWithCGImage_scale_orientation(avatar->CGImage(), 2, avatar->imageOrientation())
                                           : ZRUCUtil::imageFromBundle("zruc_user_head_image_default@2x"));
        Value user = loginManager().userInfo();
        cell->textLabel()->setText(user["nickname"].stringValue());
        cell->detailTextLabel()->setText("账号:" + user["username"].stringValue());
        return cell;
    }
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "input");
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    if (indexPath.section() == 1) {
        // Cells are built anew for each request, but the field and button are the screen's own;
        // adding them to the new cell moves them out of the old one.
        cell->contentView()->addSubview(m_authCodeField);
        cell->contentView()->addSubview(m_authCodeView);
        return cell;
    }
    bool account = indexPath.row() == 0;
    cell->imageView()->setImage(ZRUCUtil::imageFromBundle(account ? "zruc_icon_username@2x" : "zruc_icon_input_password@2x"));
    cell->contentView()->addSubview(account ? m_userNameField : m_passwordField);
    return cell;
}

CGFloat ZRUCLoginViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    // The condition covers both tests: 88 for the present account's row, 44 for the row below it
    // and for all rows of the form.
    return m_interfaceType == 1 && indexPath.section() == 0 ? 88 : 44;
}

CGFloat ZRUCLoginViewController::tableView_heightForHeaderInSection(UITableView&, long section)
{
    if (m_interfaceType == 1)
        return section == 0 ? 60 : 10;
    // The form's buttons stand at fixed positions reckoned from these headers, the 44-point rows
    // and the footers of 10, so a change here has to be carried over to their frames and to
    // captchaRowShift.
    return section == 0 ? 20 : 10;
}

CGFloat ZRUCLoginViewController::tableView_heightForFooterInSection(UITableView&, long)
{
    return 10;
}

std::string ZRUCLoginViewController::tableView_titleForHeaderInSection(UITableView&, long section)
{
    return m_interfaceType == 1 && section == 0 ? "检测到已登录orvik通行证账户" : "";
}

std::optional<NSIndexPath> ZRUCLoginViewController::tableView_willSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    // Form rows hold text fields and must not be selected; in the other layout selecting a row is
    // how the user chooses.
    if (m_interfaceType != 1)
        return std::nullopt;
    return indexPath;
}

void ZRUCLoginViewController::tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    if (m_interfaceType != 1)
        return;
    if (indexPath.section() == 1)
        useOtherAccount();
    else
        quickLogin();
}

// Called before the field changes, so the completions are worked out from the text as it is about
// to be. The change itself is accepted whatever the list finds.
bool ZRUCLoginViewController::textField_shouldChangeCharactersInRange_replacementString(UITextField& field, NSRange range, const std::string& text)
{
    if (&field != m_userNameField.get())
        return true;
    const std::string& current = field.text();
    // The range counts UTF-16 units while the string holds bytes: an é is one unit but two bytes
    // in UTF-8, so cutting at the raw numbers could split a character.
    size_t start = TextUtil::byteOffsetOfUTF16Index(current, range.location);
    size_t end = TextUtil::byteOffsetOfUTF16Index(current, range.end());
    // Kept head, new text, kept tail: typing "e" at the end of "bo@" gives "bo@e", and deleting
    // passes an empty text for the removed range.
    updateCompletions(current.substr(0, start) + text + current.substr(end));
    return true;
}

void ZRUCLoginViewController::updateCompletions(const std::string& text)
{
    size_t at = text.find('@');
    if (at == std::string::npos) {
        setShowList(false);
        return;
    }
    setShowList(true);
    // The list's own data, changed in place, so reloadData must follow before it is drawn again.
    auto& completions = m_listTableView->tabviewData();
    completions.clear();
    std::string head = text.substr(0, at + 1);
    std::string tail = text.substr(at + 1);
    for (const auto& domain : m_listTableView->emalArray()) {
        // An empty tail, as in "bo@", matches every domain. The domains must be stored without the
        // @, since the head already ends with it.
        if (domain.starts_with(tail))
            completions.push_back(head + domain);
    }
    if (completions.empty())
        setShowList(false);
    // Also after a search without matches, so the hidden list does not keep rows that its data no
    // longer has.
    m_listTableView->reloadData();
}

bool ZRUCLoginViewController::textFieldShouldReturn(UITextField&)
{
    // Return just closes the keyboard, whichever field has it; the login is started by its button.
    if (auto window = UIApplication::sharedApplication().keyWindow())
        window->endEditing(true);
    return true;
}

bool ZRUCLoginViewController::textFieldShouldClear(UITextField& field)
{
    // The clear button does not go through the change method above, so the list has to be hidden
    // here when the name is emptied.
    if (&field == m_userNameField.get() || &field == m_passwordField.get())
        setShowList(false);
    return true;
}

void ZRUCLoginViewController::hideKeyBoard()
{
    setShowList(false);
    for (const auto& field : { m_userNameField, m_passwordField, m_authCodeField }) {
        // In the layout with the present account the fields are null, and the methods that share
        // this one are reachable from there too.
        if (field && field->isFirstResponder())
            field->resignFirstResponder();
    }
}

void ZRUCLoginViewController::showError(const std::string& message)
{
    loginManager().showIndicatorViewWithInfo(Value::dictionary({ { "type", 0 }, { "msg", message } }));
}

void ZRUCLoginViewController::showBusy(const std::string& text)
{
    // Replaces an overlay that is already up, so the new text is seen and one hideBusy is enough
    // to end the wait.
    hideBusy();
    m_activityIndicatorView = ZRUCUtil::activityIndicatorViewWithText(text);
    view()->addSubview(m_activityIndicatorView);
}

void ZRUCLoginViewController::hideBusy()
{
    if (!m_activityIndicatorView)
        return;
    m_activityIndicatorView->removeFromSuperview();
    m_activityIndicatorView.reset();
}

// Makes a service handler from a method of the screen. The answering thread waits until the method
// has run on the main thread, and the method is skipped if the screen has died.
std::function<void(const Value&)> ZRUCLoginViewController::onMain(void (ZRUCLoginViewController::*handler)(const Value&))
{
    std::weak_ptr<ZRUCLoginViewController> weakSelf = self();
    return [weakSelf, handler](const Value& result) {
        RunLoop::main().runOnMainAndWait([weakSelf, handler, result] {
            if (auto screen = weakSelf.lock())
                ((*screen).*handler)(result);
        });
    };
}

// Checks network, name, password and, when its row is shown, the captcha, and stops at the first
// that fails. The overlay goes up after the checks, so an early return leaves none behind.
void ZRUCLoginViewController::actionLoginButtonTouchUpInside()
{
    hideKeyBoard();
    if (!loginManager().isNetworkReachable()) {
        showError("网络不给力");
        return;
    }
    if (m_userNameField->text().empty()) {
        showError("用户名不能为空");
        return;
    }
    if (m_passwordField->text().empty()) {
        showError("密码不能为空");
        return;
    }
    if (m_showAuthCode && m_authCodeField->text().empty()) {
        showError("验证码不能为空");
        return;
    }
    showBusy("登录中...");
    auto succeeded = onMain(&ZRUCLoginViewController::handleGetUserInfoResult);
    // Chosen at the moment of the touch: without a captcha row a refusal may bring one up, with it
    // a refusal asks for a new picture.
    auto refused = onMain(m_showAuthCode ? &ZRUCLoginViewController::handleLoginWithAuthCodeFailResult : &ZRUCLoginViewController::handleLoginWithOutAuthCodeFailResult);
    std::string code = m_showAuthCode ? m_authCodeField->text() : std::string();
    ZRUCPassportLib::loginWithUserName_password_authCode_synchronous_completionHandler(m_userNameField->text(), m_passwordField->text(), code, false,
        [succeeded, refused](const Value& result) {
            // Two requests in a row: a refused login ends here, an accepted one goes on to
            // validate the token, and handleGetUserInfoResult gets that second answer. The overlay
            // stays up across both.
            if (result["status"].longValue() != 1) {
                refused(result);
                return;
            }
            loginManager().setUserAvatar(nullptr);
            ZRUCPassportLib::validateTokenSynchronous_completionHandler(false, succeeded);
        });
}

void ZRUCLoginViewController::handleGetUserInfoResult(const Value& result)
{
    hideBusy();
    if (result["status"].longValue() != 1) {
        showError(ZRUCPassportLib::badReplyMessage);
        // The attempt has failed after the login itself went through, so a new captcha is
        // requested for the next one.
        actionAuthCodeButtonTouchUpInside();
        return;
    }
    // Observers run during this call, ahead of the login flag set below; the user information
    // travels in the notification itself.
    NSNotificationCenter::defaultCenter().postNotification("zruc_notification_user_info", nullptr,
        Value::dictionary({ { "status", 1 }, { "userinfo", loginManager().userInfo() } }));
    loginManager().setUserLogined(true);
    // The avatar is in place before the screen closes.
    ZRUCPassportLib::getAvatarSynchronous_completionHandler(true, [](const Value& answer) {
        // A failed answer or one without a picture address leaves the avatar empty, as
        // actionLoginButtonTouchUpInside set it, and the screen closes all the same.
        if (answer["status"].longValue() == 1 && answer["data"]["avatar"].isString())
            loginManager().setUserAvatar(ZRUCUtil::loadAvatarFrom(answer["data"]["avatar"].asString()));
    });
    close();
}

void ZRUCLoginViewController::close()
{
    // Popping or dismissing can release the last other reference to the screen; this one holds it
    // until the method is done.
    auto keepAlive = self();
    // Type 0 means the screen was pushed and must be popped; here any other type is dismissed.
    if (loginManager().presentationType() == 0) {
        if (auto* navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        return;
    }
    dismissViewControllerAnimated_completion(true, {});
}

void ZRUCLoginViewController::handleLoginWithOutAuthCodeFailResult(const Value& result)
{
    hideBusy();
    // Status 10 is the service asking for a captcha, which brings up the row instead of an error
    // message.
    if (result["status"].longValue() != 10) {
        showError(result["msg"].stringValue());
        return;
    }
    // Before the reload, because the number of sections is read from this flag.
    m_showAuthCode = true;
    m_tableView->reloadData();
    CGRect login = m_loginButton->frame();
    // Set from the original position and not added to the current one, so a second run would leave
    // the button at 192 again; the register button goes to 256 in the same way.
    login.origin.y = 128 + captchaRowShift;
    m_loginButton->setFrame(login);
    CGRect registration = m_registerButton->frame();
    registration.origin.y = 192 + captchaRowShift;
    m_registerButton->setFrame(registration);
    // The first picture comes as bytes in the answer; later ones come from the refresh call as an
    // address to load.
    ZRUCPassportLib::getCaptchaSynchronous_completionHandler(false, onMain(&ZRUCLoginViewController::handleGetAuthCodeResult));
}

void ZRUCLoginViewController::handleGetAuthCodeResult(const Value& result)
{
    auto picture = UIImage::imageWithData(result["data"]["image"].asBytes());
    // Data that cannot be decoded gives no picture; the reload image then takes its place, and
    // touching it asks for a new captcha.
    if (!picture) {
        m_authCodeView->setImage_forState(ZRUCUtil::imageFromBundle("zruc_reload_auth_code@2x"), UIControlStateNormal);
        return;
    }
    m_authCodeView->setImage_forState(picture, UIControlStateNormal);
    // Set for the pressed state too, so the captcha does not change its look under the finger.
    m_authCodeView->setImage_forState(picture, UIControlStateHighlighted);
}

void ZRUCLoginViewController::handleLoginWithAuthCodeFailResult(const Value& result)
{
    hideBusy();
    showError(result["msg"].stringValue());
    std::weak_ptr<ZRUCLoginViewController> weakSelf = self();
    // A new picture is fetched after each refusal with a captcha. If that fails nothing more is
    // said, since the refusal's own message has just been shown.
    ZRUCPassportLib::refreshCaptchaSynchronous_completionHandler(false, [weakSelf](const Value& answer) {
        RunLoop::main().runOnMainAndWait([weakSelf, answer] {
            if (auto screen = weakSelf.lock())
                screen->handleRefreshCaptchaResult(answer, false);
        });
    });
}

// The user's own request for a new picture, so unlike the refresh after a refusal it shows the
// overlay and reports a failure.
void ZRUCLoginViewController::actionAuthCodeButtonTouchUpInside()
{
    hideKeyBoard();
    if (!loginManager().isNetworkReachable()) {
        showError("网络不给力");
        return;
    }
    showBusy("请稍后...");
    std::weak_ptr<ZRUCLoginViewController> weakSelf = self();
    ZRUCPassportLib::refreshCaptchaSynchronous_completionHandler(false, [weakSelf](const Value& answer) {
        RunLoop::main().runOnMainAndWait([weakSelf, answer] {
            if (auto screen = weakSelf.lock()) {
                // Before the result is handled, so an error message does not appear under the
                // waiting overlay.
                screen->hideBusy();
                screen->handleRefreshCaptchaResult(answer, true);
            }
        });
    });
}

void ZRUCLoginViewController::handleRefreshCaptchaResult(const Value& result, bool showFailure)
{
    if (result["status"].longValue() != 1) {
        // With showFailure false a failed refresh leaves the old picture standing and stays
        // silent.
        if (showFailure) {
            showError(result["msg"].stringValue());
            m_authCodeView->setImage_forState(ZRUCUtil::imageFromBundle("zruc_reload_auth_code@2x"), UIControlStateNormal);
        }
        return;
    }
    auto request = HttpRequest::create(result["data"]["url"].stringValue());
    auto response = request->runSynchronously();
    // An empty reply keeps the picture that is already there.
    if (response.body.empty())
        return;
    auto picture = UIImage::imageWithData(response.body);
    m_authCodeView->setImage_forState(picture, UIControlStateNormal);
    m_authCodeView->setImage_forState(picture, UIControlStateHighlighted);
}

void ZRUCLoginViewController::useOtherAccount()
{
    m_interfaceType = 0;
    // The register item belongs to the layout being left; the form brings a register button of its
    // own.
    navigationItem()->setRightBarButtonItem(nullptr);
    m_tableView->reloadData();
    layoutSubViewForDefaultType();
    // The layout has just created the input fields; this reload is what puts them into the rows.
    m_tableView->reloadData();
}

void ZRUCLoginViewController::quickLogin()
{
    // The token is already there, so it is announced at once, before the user's data has been
    // requested; the user notification follows in handleAutoLoginedResult.
    NSNotificationCenter::defaultCenter().postNotification("zruc_notification_token_info", nullptr,
        Value::dictionary({ { "status", 1 }, { "token", loginManager().tokenInfo() } }));
    showBusy("登录中...");
    ZRUCPassportLib::getUserInfoByUIDSynchronous_completionHandler(false, onMain(&ZRUCLoginViewController::handleAutoLoginedResult));
}

void ZRUCLoginViewController::handleAutoLoginedResult(const Value& result)
{
    hideBusy();
    // On failure the layout stays as it is, so the user can choose the account again or use
    // another.
    if (result["status"].longValue() != 1) {
        showError(ZRUCPassportLib::badReplyMessage);
        return;
    }
    NSNotificationCenter::defaultCenter().postNotification("zruc_notification_user_info", nullptr,
        Value::dictionary({ { "status", 1 }, { "userinfo", loginManager().userInfo() } }));
    loginManager().setUserLogined(true);
    // Not waited for, unlike after a password login: the screen closes at once and the avatar is
    // set when it arrives, which is why the handler uses the manager and not the screen.
    ZRUCPassportLib::getAvatarSynchronous_completionHandler(false, [](const Value& answer) {
        if (answer["status"].longValue() == 1 && answer["data"]["avatar"].isString())
            loginManager().setUserAvatar(ZRUCUtil::loadAvatarFrom(answer["data"]["avatar"].asString()));
    });
    loginManager().showIndicatorViewWithInfo(Value::dictionary({ { "type", 1 }, { "msg", "登录成功" } }));
    close();
}

// Reached from the form's button and from the right item of the other layout. Without a navigation
// controller nothing is pushed.
void ZRUCLoginViewController::actionRegisterButtonTouchUpInside()
{
    hideKeyBoard();
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(ZRUCRegisterViewController::init(), true);
}

void ZRUCLoginViewController::actionForgetPasswordButtonTouchUpInside()
{
    hideKeyBoard();
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto retrieve = ZRUCRetrievePasswordViewController::initWithType(0);
    retrieve->setTitle("找回密码");
    navigation->pushViewController_animated(retrieve, true);
}

void ZRUCLoginViewController::actionLeftNavigationItem()
{
    // Posted when the user leaves by the back button. close() does not post it, so an observer can
    // tell giving up from the closing that follows a login.
    NSNotificationCenter::defaultCenter().postNotification(closeNotification);
    long type = loginManager().presentationType();
    // Type 0 pops and type 1 dismisses; any other type leaves the screen in place for whoever
    // observes the notification, whereas close() dismisses it.
    if (type == 0) {
        if (auto* navigation = navigationController())
            navigation->popViewControllerAnimated(true);
    } else if (type == 1) {
        dismissViewControllerAnimated_completion(true, {});
    }
}
