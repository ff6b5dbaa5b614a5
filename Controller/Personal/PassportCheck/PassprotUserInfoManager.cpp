/*
 * Connects the account library to the app's own user record and to the screens that wait for a
 * login. initPassportSDK registers four notification handlers, which run on the main thread. They
 * store or blank the uid and tokens through PassportUser, then report the login state to the
 * stored handler. m_isLogin marks a login started from this app and is shared by the login entry
 * and the handlers.
 */
#include "Controller/Personal/PassportCheck/PassprotUserInfoManager.h"

#include "Protocol/Gift/GiftListRequest.h"
#include "UIHelper/ToastView.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCLoginViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCUserCenterViewController.h"
#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCPassportLib.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/ServiceSettings.h"
#include "shell/AppDelegate.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/NavigationController.h"

namespace {

// The three cookie values of a token dictionary, "" for a missing one.
Value cookieValues(const Value& token)
{
    Value values = Value::dictionary();
    for (const char* name : PassportUser::cookieNames)
        values.set(name, token[name].stringValue());
    return values;
}

double now()
{
    return Date::now().timeIntervalSince1970();
}

// Does nothing when there is no app delegate or navigation controller yet.
void pushOnAppNavigation(const std::shared_ptr<UIViewController>& screen)
{
    auto app = AppDelegate::getAppDelegate();
    if (app && app->navigationConroller())
        app->navigationConroller()->pushViewController_animated(screen, true);
}

}

PassprotUserInfoManager& PassprotUserInfoManager::sharedPassprotUserInfoManager()
{
    static PassprotUserInfoManager instance;
    return instance;
}

NotificationObserver PassprotUserInfoManager::observe(const char* name, void (PassprotUserInfoManager::*handler)(const NSNotification&))
{
    // The plain this stays valid because the shared instance lives as long as the process. The
    // wait means that the handler has finished on the main thread, where the user record belongs,
    // before the notification call returns.
    return NSNotificationCenter::defaultCenter().addObserver(name, nullptr, [this, handler](const NSNotification& notification) {
        RunLoop::main().runOnMainAndWait([this, handler, notification] { (this->*handler)(notification); });
    });
}

void PassprotUserInfoManager::initPassportSDK()
{
    m_isLogin = false;
    // Drops the observers of an earlier call before adding new ones. They are registered ahead of
    // the library's set-up, so anything it posts meanwhile finds its handler.
    m_observers.clear();
    m_observers.push_back(observe("zruc_notification_user_info", &PassprotUserInfoManager::passportGetUserInfo));
    m_observers.push_back(observe("zruc_notification_token_info", &PassprotUserInfoManager::passportChecckToken));
    m_observers.push_back(observe("zruc_notification_close_usercenter_interface", &PassprotUserInfoManager::closeUserCenter));
    m_observers.push_back(observe("zruc_notification_updateUserAvatar_info", &PassprotUserInfoManager::userIconChange));

    auto& settings = ServiceSettings::shared();
    auto& library = ZRUCManager::sharedInstance();
    library.setPassportId_key(settings.string("passportAppId"), settings.string("passportKey"));
    // Off unless a person debugging switches it on: the library's lines
    // describe every account operation.
    library.setEnableLog(settings.boolean("passportLog"));
    // The library's login state is set from the app's saved record, so the two agree from the
    // start.
    library.setUserLogined(checkUserIsLogin());
}

void PassprotUserInfoManager::clearCurrentUser()
{
    PassportUser::clearCurrentUser();
    // The gift box's codes belong to the user leaving.
    GiftListRequest::removeGiftBoxArchives();
    // The result is ignored: the app's own record is already blank, whatever the library answers.
    ZRUCPassportLib::logoutCompletionHandler([](const Value&) { });
}

void PassprotUserInfoManager::goToLoginViewControllerWihtcomcompletionHandler(LoginHandler handler)
{
    // A null handler keeps the one set earlier.
    if (handler)
        m_handleUserInfo = std::move(handler);
    m_isLogin = true;
    pushOnAppNavigation(ZRUCLoginViewController::initWithPresentType(0));
}

void PassprotUserInfoManager::gotoZRUCUserCenterViewControllerWithComp(BackHandler handler)
{
    if (handler)
        m_userCenterBack = std::move(handler);
    pushOnAppNavigation(ZRUCUserCenterViewController::initWithPresentType(0));
}

void PassprotUserInfoManager::runLoginHandler()
{
    // The handler isn't cleared after the call, so it runs again on each later token or user
    // notification and must bear repeated calls.
    if (m_handleUserInfo)
        m_handleUserInfo(checkUserIsLogin());
}

// Status 1 means that the tokens may be kept: they are refreshed if the last refresh is too old,
// otherwise taken from the notification. Another status logs the user out.
void PassprotUserInfoManager::passportChecckToken(const NSNotification& notification)
{
    if (notification.userInfo["status"].longValue() == 1) {
        double handled = now();
        auto stamp = NSUserDefaults::standardUserDefaults()->objectForKey(refreshStampKey);
        // No usable stamp counts as old, and so does an age of exactly refreshAge.
        bool old = !stamp.isNumber() || handled - stamp.doubleValue() >= refreshAge;
        if (old) {
            ZRUCPassportLib::refreshTokenSynchronous_completionHandler(false, [this, handled](const Value& result) {
                RunLoop::main().runOnMainAndWait([this, handled, result] {
                    // A failed refresh leaves both the tokens and the stamp as they were, so the
                    // next check finds the stamp old and tries again.
                    if (result["status"].longValue() != 1) {
                        m_isLogin = false;
                        return;
                    }
                    PassportUser::setUserInfoWithPassportToken(cookieValues(ZRUCManager::sharedInstance().tokenInfo()));
                    // Stores the time at which the check began, not the time at which the answer
                    // came.
                    NSUserDefaults::standardUserDefaults()->setObject_forKey(handled, refreshStampKey);
                });
            });
        } else {
            PassportUser::setUserInfoWithPassportToken(cookieValues(notification.userInfo["token"]));
        }
    } else {
        m_isLogin = false;
        clearCurrentUser();
    }
    runLoginHandler();
}

void PassprotUserInfoManager::passportGetUserInfo(const NSNotification& notification)
{
    if (notification.userInfo["status"].longValue() == 1) {
        // Only a logged-out record is filled; a notification during a login doesn't overwrite the
        // stored uid and tokens. The saved profile is passed back in, so it stays.
        if (!checkUserIsLogin()) {
            auto& library = ZRUCManager::sharedInstance();
            PassportUser::setsetUserInfoWithUid_withTokenDictionary_withShowUserInfo(library.userInfo()["uid"].stringValue(),
                cookieValues(library.tokenInfo()), PassportUser::currentShowUserInfo());
            // These tokens are new, so the refresh period starts here.
            NSUserDefaults::standardUserDefaults()->setObject_forKey(now(), refreshStampKey);
        }
        // The toast appears once, and only for a login begun through the login screen call above.
        // With another status the mark stays set, while the handler below still runs.
        if (m_isLogin) {
            ToastView::showMessage("用户登录成功");
            m_isLogin = false;
        }
    }
    runLoginHandler();
}

void PassprotUserInfoManager::closeUserCenter(const NSNotification&)
{
    // This handler is kept too, and is called each time the user centre closes.
    if (m_userCenterBack)
        m_userCenterBack();
}

void PassprotUserInfoManager::userIconChange(const NSNotification&)
{
    // Only reports the event; the stored icon isn't changed here.
    DataReporter::trackEventUserCenterChagerUserWithPoint("头像更换成功");
}
