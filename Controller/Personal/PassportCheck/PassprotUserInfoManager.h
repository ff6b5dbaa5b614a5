#pragma once

#include "Controller/Personal/PassportCheck/PassportUser.h"
#include "platform/foundation/NotificationObserver.h"
#include "platform/foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct NSNotification;

// The app's one view of the passport login. It sets the user centre up at
// launch, listens to its notifications, keeps the passport session
// (PassportUser) in step with them, renews the token once it is seven days
// old, opens the library's login and account screens for any screen and
// logs the user out. It posts nothing: screens ask it for the state, or
// hand it a completion when they start a login.
//
// One completion slot: a new callback replaces the old one, and the slot
// is never emptied, so a callback runs again on every later token and
// user-info notification. The library may announce things from its own
// workers; the service handles them on the main thread.
class PassprotUserInfoManager {
public:
    using LoginHandler = std::function<void(bool logined)>;
    using BackHandler = std::function<void()>;

    static constexpr const char* refreshStampKey = "kPassprotRefreshToken";
    static constexpr double refreshAge = 604800;

    static PassprotUserInfoManager& sharedPassprotUserInfoManager();

    // Launch: observes the library and hands it the product id, key and flags.
    void initPassportSDK();

    bool checkUserIsLogin() const { return PassportUser::checkUserIsLogin(); }
    std::optional<std::string> currentUid() const { return PassportUser::currentUid(); }
    Dictionary currentTokenDictionary() const { return PassportUser::currentTokenDictionary(); }
    std::shared_ptr<PassportUser> currentShowUserInfo() const { return PassportUser::currentShowUserInfo(); }
    void setPassportUserInfoWithUid(const std::string& uid) { PassportUser::setUserInfoWithPassportUid(uid); }
    void setPassportUserInfoWithTokenDictionary(const Value& tokens) { PassportUser::setUserInfoWithPassportToken(tokens); }
    void setUserInfoWithShowUserInfo(const std::shared_ptr<PassportUser>& profile) { PassportUser::setUserInfoWithShowUserInfo(profile); }
    // Logout: the session, then the library.
    void clearCurrentUser();

    // Pushes the library's login screen; the callback (kept unless null)
    // hears the login state on each later token and user-info notification.
    void goToLoginViewControllerWihtcomcompletionHandler(LoginHandler handler);
    // Pushes the library's profile screen; the callback runs when it
    // closes.
    void gotoZRUCUserCenterViewControllerWithComp(BackHandler handler);

    const LoginHandler& handleUserInfo() const { return m_handleUserInfo; }
    void setHandleUserInfo(LoginHandler handler) { m_handleUserInfo = std::move(handler); }
    const BackHandler& userCenterBack() const { return m_userCenterBack; }
    void setUserCenterBack(BackHandler handler) { m_userCenterBack = std::move(handler); }
    bool isLogin() const { return m_isLogin; }

private:
    PassprotUserInfoManager() = default;

    void passportGetUserInfo(const NSNotification& notification);
    void passportChecckToken(const NSNotification& notification);
    void closeUserCenter(const NSNotification& notification);
    void userIconChange(const NSNotification& notification);
    void runLoginHandler();
    // Observes a library notification, handled on the main thread.
    NotificationObserver observe(const char* name, void (PassprotUserInfoManager::*handler)(const NSNotification&));

    bool m_isLogin = false;
    LoginHandler m_handleUserInfo;
    BackHandler m_userCenterBack;
    std::vector<NotificationObserver> m_observers;
};
