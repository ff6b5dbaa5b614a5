/*
 * Holds the library's shared login state behind one mutex and drives the work that follows set-up.
 * A queued operation creates the network monitor and, if the network is up, asks for a session id;
 * a good answer leads to validating a stored token, then to the profile and last to the avatar.
 * Each step starts the next from its own completion handler, so a failed one ends the chain there.
 * Outcomes reach the screens as notifications posted on the main thread. The handlers capture a
 * bare this, which relies on the single instance outliving them.
 */
#include "ZRUserCenter/ZRUCManager.h"

#include "ZRUserCenter/ZRUCIndicatorView.h"
#include "ZRUserCenter/ZRUCInterfaceConfig.h"
#include "ZRUserCenter/ZRUCPassportLib.h"
#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Reachability.h"
#include "platform/services/ShareService.h"
#include "platform/ui/UIImage.h"

namespace {

// The passport calls complete on worker threads; the observers are screens,
// which the main thread alone may touch.
void postOnMainThread(std::string name, Value info)
{
    // The closure owns both values, because it can run after the handler that called this function
    // has returned.
    RunLoop::main().post([name = std::move(name), info = std::move(info)] {
        NSNotificationCenter::defaultCenter().postNotification(name, nullptr, info);
    });
}

} // namespace

ZRUCManager& ZRUCManager::sharedInstance()
{
    static ZRUCManager instance;
    return instance;
}

// Id and key are stored first because the signed requests read them, and the interface settings
// are loaded next because the request time-out comes from there. Only then is the network check
// queued, so the host's launch does not wait for it.
void ZRUCManager::setPassportId_key(std::string passportId, std::string passportKey)
{
    log(std::string("ZRUC Passport SDK version:") + sdkVersion);
    {
        // One lock covers the pair, so id and key are replaced together. The block ends before the
        // calls below because the mutex is not recursive and the accessors lock it again.
        std::lock_guard lock(m_mutex);
        m_passportId = std::move(passportId);
        m_passportKey = std::move(passportKey);
    }
    ZRUCInterfaceConfig::sharedInstance().initInterfaceConfig();
    m_operationQueue.addOperationWithBlock([this](Operation&) { checkNetworkStatu(); });
}

void ZRUCManager::setEnableLog(bool enable)
{
    setLocked(m_enableLog, enable);
}

bool ZRUCManager::enableLog() const
{
    return locked(m_enableLog);
}

void ZRUCManager::setUserLogined(bool logined)
{
    setLocked(m_userLogined, logined);
}

bool ZRUCManager::userLogined() const
{
    return locked(m_userLogined);
}

// An empty id is turned away before the share service is touched. The second argument is accepted
// but not used.
bool ZRUCManager::setWeiXinAppId_description(const std::string& appId, const std::string&)
{
    if (appId.empty())
        return false;
    ShareService::shared().connectPlatform(ShareType::WeixiSession, ShareAppKeys { .appKey = appId, .redirectUri = {} });
    return true;
}

void ZRUCManager::setAliPayWithAppUrlScheme(std::string scheme)
{
    setLocked(m_urlSchemeForAliPay, std::move(scheme));
}

std::string ZRUCManager::urlSchemeForAliPay() const
{
    return locked(m_urlSchemeForAliPay);
}

long ZRUCManager::presentationType() const
{
    return locked(m_presentationType);
}

void ZRUCManager::setPresentationType(long type)
{
    setLocked(m_presentationType, type);
}

std::string ZRUCManager::passportId() const
{
    return locked(m_passportId);
}

std::string ZRUCManager::passportKey() const
{
    return locked(m_passportKey);
}

std::string ZRUCManager::sessionId() const
{
    return locked(m_sessionId);
}

void ZRUCManager::setSessionId(std::string sessionId)
{
    setLocked(m_sessionId, std::move(sessionId));
}

Value ZRUCManager::tokenInfo() const
{
    return locked(m_tokenInfo);
}

void ZRUCManager::setTokenInfo(Value tokenInfo)
{
    setLocked(m_tokenInfo, std::move(tokenInfo));
}

Value ZRUCManager::userInfo() const
{
    return locked(m_userInfo);
}

void ZRUCManager::setUserInfo(Value userInfo)
{
    setLocked(m_userInfo, std::move(userInfo));
}

// Check, creation and write share one lock, so entries written by two threads at once are both
// kept. Going through userInfo() and setUserInfo() instead would let one thread overwrite the
// other's entry.
void ZRUCManager::setUserInfoValue(std::string key, Value value)
{
    std::lock_guard lock(m_mutex);
    if (!m_userInfo.isDictionary())
        m_userInfo = Value::dictionary();
    m_userInfo.set(std::move(key), std::move(value));
}

std::shared_ptr<UIImage> ZRUCManager::userAvatar() const
{
    return locked(m_userAvatar);
}

void ZRUCManager::setUserAvatar(std::shared_ptr<UIImage> avatar)
{
    setLocked(m_userAvatar, std::move(avatar));
}

Value ZRUCManager::nickName() const
{
    return locked(m_nickName);
}

void ZRUCManager::setNickName(Value nickName)
{
    setLocked(m_nickName, std::move(nickName));
}

long ZRUCManager::tokenLocal() const
{
    return locked(m_tokenLocal);
}

void ZRUCManager::setTokenLocal(long tokenLocal)
{
    setLocked(m_tokenLocal, tokenLocal);
}

bool ZRUCManager::isTokenValid() const
{
    return locked(m_isTokenValid);
}

void ZRUCManager::setIsTokenValid(bool valid)
{
    setLocked(m_isTokenValid, valid);
}

// Clears the four fields under a single lock instead of calling the setters, each of which would
// lock for itself. The session id, tokenLocal and isTokenValid keep their values.
void ZRUCManager::clearLogin()
{
    std::lock_guard lock(m_mutex);
    m_tokenInfo = Value();
    m_userInfo = Value();
    m_userAvatar.reset();
    m_userLogined = false;
}

std::shared_ptr<Reachability> ZRUCManager::netReachabilty() const
{
    return locked(m_netReachabilty);
}

// A monitor made here serves this one question and is not stored; only checkNetworkStatu sets the
// shared one.
bool ZRUCManager::isNetworkReachable() const
{
    auto monitor = netReachabilty();
    if (!monitor)
        monitor = Reachability::forInternetConnection();
    return monitor->isReachable();
}

void ZRUCManager::showIndicatorViewWithInfo(const Value& info)
{
    long type = info["type"].longValue();
    std::string message = info["msg"].stringValue();
    // A worker is held here until the main thread has run the closure, so the main thread must not
    // be waiting for that worker.
    RunLoop::main().runOnMainAndWait([type, message] { ZRUCIndicatorView::showWithType_message(type, message); });
}

void ZRUCManager::checkNetworkStatu()
{
    auto monitor = Reachability::forInternetConnection();
    // Stored before anything is requested, so that networkChanged and isNetworkReachable find the
    // same monitor.
    setLocked(m_netReachabilty, monitor);
    if (monitor->isReachable())
        requestSessionThenValidate();
    // The monitor announces its changes on the main thread.
    RunLoop::main().post([this, monitor] {
        // The observer is bound to this monitor object. It is assigned only here, on the main
        // thread, which is why it does without the mutex.
        monitor->startNotifier();
        m_networkObserver = NSNotificationCenter::defaultCenter().addObserver(std::string(Reachability::changedNotification), monitor.get(),
            [this](const NSNotification&) { networkChanged(); });
    });
}

// Resumes the start-up chain after an offline start. Once a session id is held, later network
// changes do nothing.
void ZRUCManager::networkChanged()
{
    auto monitor = netReachabilty();
    if (!monitor || !monitor->isReachable() || !sessionId().empty())
        return;
    requestSessionThenValidate();
}

void ZRUCManager::requestSessionThenValidate()
{
    ZRUCPassportLib::getSessionIdSynchronous_completionHandler(false, [this](const Value& result) {
        if (result["status"].longValue() == 1)
            validateToken();
    });
}

// The local copy is tried first and the pasteboard only when it yields no dictionary. Both helpers
// leave their find in tokenInfo, so it is read again after each.
void ZRUCManager::validateToken()
{
    ZRUCUtil::getTokenFromLocalCache();
    if (tokenInfo().isDictionary())
        setTokenLocal(1);
    else
        ZRUCUtil::getTokenFromPasteboard();
    if (!tokenInfo().isDictionary())
        return;

    ZRUCPassportLib::validateTokenSynchronous_completionHandler(false, [this](const Value& result) {
        if (result["status"].longValue() == 1) {
            setIsTokenValid(true);
            // Another app's token waits for the login screen's quick login.
            if (tokenLocal() != 1)
                return;
            postOnMainThread("zruc_notification_token_info",
                Value::dictionary({ { "status", 1 }, { "token", tokenInfo() } }));
            fetchProfileAndAvatar();
            return;
        }
        // Read before tokenLocal is reset below; afterwards the origin would be lost and the
        // status 0 notification would never go out.
        bool fromLocalCopy = tokenLocal() == 1;
        setTokenInfo(Value());
        setTokenLocal(0);
        setUserLogined(false);
        if (fromLocalCopy)
            postOnMainThread("zruc_notification_token_info", Value::dictionary({ { "status", 0 } }));
    });
}

// The user counts as logged in only once the profile has arrived, not as soon as the token is
// accepted.
void ZRUCManager::fetchProfileAndAvatar()
{
    ZRUCPassportLib::getUserInfoByUIDSynchronous_completionHandler(false, [this](const Value& profile) {
        if (profile["status"].longValue() != 1)
            return;
        setUserLogined(true);
        fetchAvatar();
    });
}

void ZRUCManager::fetchAvatar()
{
    ZRUCPassportLib::getAvatarSynchronous_completionHandler(false, [this](const Value& answer) {
        if (answer["status"].longValue() != 1 || !answer["data"].isDictionary() || !answer["data"]["avatar"].isString())
            return;
        // When no picture can be loaded, the one already held stays and goes out with the
        // notification. With none at all the notification is still posted, just without
        // "userAvatar".
        if (auto picture = ZRUCUtil::loadAvatarFrom(answer["data"]["avatar"].asString()))
            setUserAvatar(picture);
        Value info = Value::dictionary({ { "status", 1 } });
        if (auto avatar = userAvatar())
            info.set("userAvatar", ZRUCUtil::avatarValue(avatar));
        postOnMainThread("zruc_notification_user_info", std::move(info));
    });
}

void ZRUCManager::log(std::string_view text)
{
    Log::info("[ZRUC Log] : {}", text);
}

void ZRUCManager::logIfEnabled(std::string_view text) const
{
    if (enableLog())
        log(text);
}
