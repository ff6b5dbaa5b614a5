#pragma once

#include "foundation/Model/ModelBase.h"
#include "platform/net/HttpCookie.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The user's identity on the mobile-game site, which gift grabbing, the
// gift box and the game pages send as cookies: the passport user (the three
// passport cookies) or an older site account bound to a phone (its "uid"
// and "skey"), kept in the keychain's site-record slot. Used through its
// class methods; main thread.
class QGUser : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    // What the site identity needs of the passport login, which the
    // login-state service installs at start-up. Until then nobody is
    // logged in with the passport.
    struct PassportAccess {
        // The three passport cookie values by name while logged in.
        std::function<Dictionary()> tokenDictionary;
        // Logs the passport user out.
        std::function<void()> clearCurrentUser;
        // Opens the passport login; the completion gets whether a user is
        // logged in afterwards.
        std::function<void(std::function<void(bool)> completion)> goToLogin;
    };
    static void setPassportAccess(PassportAccess access);
    // Opens the passport login when the login-state service is installed.
    static void goToLogin(std::function<void(bool)> completion);

    // Reads the stored record once per process (again after resetForTesting).
    static void loadUserInfoFromKeychain();
    static std::string currentUid();
    static std::string currentSkey();
    static std::string currentPhone();
    static double lastRequestVerificationCodeTime();
    static void setUserInfoWithUid_skey_phone_lastRequestVerificationCodeTime(const std::string& uid,
        const std::string& skey, const std::string& phone, double time);
    static void setUserInfoWithUid_skey_phone(const std::string& uid, const std::string& skey, const std::string& phone);

    // 2 the passport user is logged in, 1 a phone-bound site account is
    // stored, 0 none.
    static int userAvailable();
    // The cookies of the identity, each for the portal's cookie domain,
    // path "/", expiring an hour from now; nothing for identity 0.
    static std::optional<std::vector<HttpCookie>> currentUserCookie();
    // The three passport cookies alone, the same way (values empty while
    // logged out).
    static std::vector<HttpCookie> passportCookies();
    // Logs the passport user out and blanks the site account.
    static void clearCurrentUser();

    // Forgets the record read into memory (tests start a new "process").
    static void resetForTesting();
};
