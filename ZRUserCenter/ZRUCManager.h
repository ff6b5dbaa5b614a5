#pragma once

#include "platform/foundation/NotificationObserver.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class Reachability;
class UIImage;

// The user centre's one state object: the product id and signing key the
// host app registers, the passport session id, the login token, the user's
// profile and picture, the login flags, the network monitor, the queue on
// which the library's background work runs and how its screens were shown.
//
// Set-up starts the start-up road: watch the network, fetch a session id,
// then revalidate a token left by an earlier run (or by another app of the
// same maker on the shared pasteboard).
//
// The state is touched from the main thread and from the queue's workers,
// so every property is read and written under one lock; dictionaries and
// pictures are handed out as copies or shared references.
class ZRUCManager {
public:
    static constexpr const char* sdkVersion = "3.0.8";

    static ZRUCManager& sharedInstance();

    // The library's set-up: once, at the host app's launch.
    void setPassportId_key(std::string passportId, std::string passportKey);
    void setEnableLog(bool enable);
    bool enableLog() const;
    void setUserLogined(bool logined);
    bool userLogined() const;
    // Registers a WeChat app id with the share service (the description has
    // no place there); false for an empty id. The app itself does not call
    // it: its platform logins use the passport login's own keys.
    bool setWeiXinAppId_description(const std::string& appId, const std::string& description);
    void setAliPayWithAppUrlScheme(std::string scheme);
    std::string urlSchemeForAliPay() const;

    OperationQueue& operationQueue() { return m_operationQueue; }

    // 0 pushed on the host's navigation controller (closed by popping), 1
    // presented (closed by dismissing).
    long presentationType() const;
    void setPresentationType(long type);

    std::string passportId() const;
    // Never logged, sent or stored: it only ends the signed text.
    std::string passportKey() const;

    std::string sessionId() const;
    void setSessionId(std::string sessionId);

    // The "data" object of the last login reply, kept whole; null when none.
    Value tokenInfo() const;
    void setTokenInfo(Value tokenInfo);
    // The user's profile (a dictionary), null when none.
    Value userInfo() const;
    void setUserInfo(Value userInfo);
    // Writes one entry of the profile (making it a dictionary first).
    void setUserInfoValue(std::string key, Value value);
    std::shared_ptr<UIImage> userAvatar() const;
    void setUserAvatar(std::shared_ptr<UIImage> avatar);
    // Read when a nickname change is announced; nothing in the library
    // writes it.
    Value nickName() const;
    void setNickName(Value nickName);
    // 0 no token, 1 this app's local copy, 2 another app's shared record.
    long tokenLocal() const;
    void setTokenLocal(long tokenLocal);
    bool isTokenValid() const;
    void setIsTokenValid(bool valid);

    // Forgets the token, the profile, the picture and the login (logout, a
    // token the service refused).
    void clearLogin();

    std::shared_ptr<Reachability> netReachabilty() const;
    // Whether the network can be reached now; asks the monitor, or the
    // system when set-up has not made one yet.
    bool isNetworkReachable() const;

    // The library's short message box: {"type": 1 success, 0 error, "msg"}.
    // From any thread; on the main thread it shows at once, from another it
    // waits until the box is up.
    void showIndicatorViewWithInfo(const Value& info);

    // The start-up road (the first runs on the operation queue).
    void checkNetworkStatu();
    void networkChanged();
    void validateToken();
    // Asks for the logged-in user's avatar, keeps the picture and then tells
    // the app ("zruc_notification_user_info" with "userAvatar"), so that a
    // screen already showing the user can show the picture too.
    void fetchAvatar();

    // "[ZRUC Log] : " and the text, always; logIfEnabled only while the log
    // flag is on. Callers never pass passwords or token values.
    static void log(std::string_view text);
    void logIfEnabled(std::string_view text) const;

private:
    ZRUCManager() = default;
    ZRUCManager(const ZRUCManager&) = delete;
    ZRUCManager& operator=(const ZRUCManager&) = delete;

    // Asks for a session id and, once one is held, validates a stored token.
    void requestSessionThenValidate();
    void fetchProfileAndAvatar();

    // The fields are read and written from the user centre's threads as
    // well as the main one: each goes through the mutex.
    template<typename T>
    T locked(const T& field) const
    {
        std::lock_guard lock(m_mutex);
        return field;
    }
    template<typename T>
    void setLocked(T& field, T value)
    {
        std::lock_guard lock(m_mutex);
        field = std::move(value);
    }

    mutable std::mutex m_mutex;
    OperationQueue m_operationQueue;
    bool m_enableLog = false;
    long m_presentationType = 0;
    std::string m_passportId;
    std::string m_passportKey;
    std::string m_sessionId;
    Value m_tokenInfo;
    Value m_userInfo;
    std::shared_ptr<Reachability> m_netReachabilty;
    std::shared_ptr<UIImage> m_userAvatar;
    Value m_nickName;
    long m_tokenLocal = 0;
    bool m_isTokenValid = false;
    bool m_userLogined = false;
    std::string m_urlSchemeForAliPay;
    NotificationObserver m_networkObserver;
};
