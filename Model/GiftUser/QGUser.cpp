/*
 * Keeps one site record in memory, read from the keychain on first use, and derives the user's
 * identity and cookies from it. The getters load the record before they read it, and the setters
 * funnel into one method that writes all four values back together. A passport login outranks the
 * stored account; its tokens, login and logout come from callbacks handed in through
 * setPassportAccess().
 */
#include "Model/GiftUser/QGUser.h"

#include "Protocol/Gift/GiftListRequest.h"
#include "Protocol/GiftUser/QGUserUnbindRequest.h"
#include "foundation/KeychainHelper.h"
#include "foundation/PassportLoginState.h"
#include "platform/foundation/Date.h"
#include "platform/net/ServiceSettings.h"

namespace {

constexpr long kSiteRecordSlot = 2;
constexpr const char* kArchiveKey = "kGiftUserInfo";
constexpr const char* kUid = "kGiftUserId";
constexpr const char* kSkey = "kGiftUserSkey";
constexpr const char* kPhone = "kGiftUserPhone";
constexpr const char* kCodeTime = "kGiftUserLastRequestVerificationCodeTime";
constexpr double kCookieLifetime = 3600;

// loaded is kept apart from entries so that a keychain without a record is read once and not again
// on each access.
struct SiteRecord {
    bool loaded = false;
    Dictionary entries;
};

// A function-local static is built on first use, so callers do not depend on the order in which
// global objects are initialised.
SiteRecord& record()
{
    static SiteRecord stored;
    return stored;
}

QGUser::PassportAccess& passportAccess()
{
    static QGUser::PassportAccess access;
    return access;
}

// Loads the record if needed. An entry that is not text reads as an empty string, so callers test
// for empty.
std::string entryText(std::string_view key)
{
    QGUser::loadUserInfoFromKeychain();
    const Value& value = record().entries[key];
    return value.isString() ? value.asString() : std::string();
}

// The caller passes now so that cookies made together expire at the same moment: with now at 1000,
// the expiry is 4600.
HttpCookie makeCookie(const std::string& name, const std::string& value, double now)
{
    HttpCookie cookie;
    cookie.name = name;
    cookie.value = value;
    cookie.domain = ServiceSettings::shared().cookieDomain();
    cookie.path = "/";
    cookie.expiresDate = now + kCookieLifetime;
    // Passport values and the site key never travel in the clear.
    cookie.secure = true;
    return cookie;
}

} // namespace

const ModelClass& QGUser::classInfo()
{
    static const ModelClass& info = ModelClass::define<QGUser, ModelBase>("QGUser", {});
    return info;
}

// Replaces the callbacks as a set; each one left empty is skipped where it would be called.
void QGUser::setPassportAccess(PassportAccess access)
{
    passportAccess() = std::move(access);
}

// Without an installed goToLogin callback nothing opens and the completion is not called.
void QGUser::goToLogin(std::function<void(bool)> completion)
{
    if (passportAccess().goToLogin)
        passportAccess().goToLogin(std::move(completion));
}

void QGUser::loadUserInfoFromKeychain()
{
    if (record().loaded)
        return;
    // Set before the read, so an absent or malformed record also counts as loaded and leaves the
    // entries empty.
    record().loaded = true;
    record().entries = Dictionary();
    Value stored = KeychainHelper::shareKeychainHelper().objectForKey(KeychainHelper::secAttrForType(kSiteRecordSlot));
    const Value& archived = stored[kArchiveKey];
    if (archived.isDictionary())
        record().entries = archived.asDictionary();
}

std::string QGUser::currentUid()
{
    return entryText(kUid);
}

std::string QGUser::currentSkey()
{
    return entryText(kSkey);
}

std::string QGUser::currentPhone()
{
    return entryText(kPhone);
}

double QGUser::lastRequestVerificationCodeTime()
{
    loadUserInfoFromKeychain();
    return record().entries[kCodeTime].doubleValue();
}

// The one place that writes the record: memory is updated first, then the whole dictionary goes to
// the keychain under the archive key.
void QGUser::setUserInfoWithUid_skey_phone_lastRequestVerificationCodeTime(const std::string& uid,
    const std::string& skey, const std::string& phone, double time)
{
    // Loading first keeps any other entries of the stored record, because the whole dictionary is
    // written back below.
    loadUserInfoFromKeychain();
    Dictionary& entries = record().entries;
    entries.set(kUid, uid);
    entries.set(kSkey, skey);
    entries.set(kPhone, phone);
    entries.set(kCodeTime, time);
    KeychainHelper::shareKeychainHelper().setObject_forKey(Value::dictionary({ { kArchiveKey, Value(entries) } }),
        KeychainHelper::secAttrForType(kSiteRecordSlot));
}

// Changes the account but carries the stored code time over, so even blanking the account here
// leaves that time as it was.
void QGUser::setUserInfoWithUid_skey_phone(const std::string& uid, const std::string& skey, const std::string& phone)
{
    setUserInfoWithUid_skey_phone_lastRequestVerificationCodeTime(uid, skey, phone, lastRequestVerificationCodeTime());
}

void QGUser::setLastRequestVerificationCodeTime(double time)
{
    setUserInfoWithUid_skey_phone_lastRequestVerificationCodeTime(currentUid(), currentSkey(), currentPhone(), time);
}

// The passport is asked first, so 2 wins even while a site account is stored. The site account
// needs both uid and skey; the phone is not considered.
int QGUser::userAvailable()
{
    if (PassportLoginState::checkUserIsLogin())
        return 2;
    if (!currentUid().empty() && !currentSkey().empty())
        return 1;
    return 0;
}

std::optional<std::vector<HttpCookie>> QGUser::currentUserCookie()
{
    double now = Date::now().timeIntervalSince1970();
    switch (userAvailable()) {
    case 2:
        return passportCookies();
    case 1:
        return std::vector<HttpCookie> { makeCookie("uid", currentUid(), now), makeCookie("skey", currentSkey(), now) };
    default:
        return std::nullopt;
    }
}

// Gives three cookies even without a token callback; a token that is not text becomes an empty
// value.
std::vector<HttpCookie> QGUser::passportCookies()
{
    double now = Date::now().timeIntervalSince1970();
    Dictionary tokens = passportAccess().tokenDictionary ? passportAccess().tokenDictionary() : Dictionary();
    std::vector<HttpCookie> cookies;
    for (const char* name : { "ppinforvik", "ppmdigorvik", "pprdigorvik" })
        cookies.push_back(makeCookie(name, tokens[name].isString() ? tokens[name].asString() : std::string(), now));
    return cookies;
}

// Unlike clearQGUserByPassport(), this also logs the passport user out and sets the code time back
// to 0.
void QGUser::clearCurrentUser()
{
    if (passportAccess().clearCurrentUser)
        passportAccess().clearCurrentUser();
    setUserInfoWithUid_skey_phone_lastRequestVerificationCodeTime("", "", "", 0);
    GiftListRequest::removeGiftBoxArchives();
}

void QGUser::clearQGUserByPassport(bool byPassport)
{
    // Unbinding is called before the record is blanked, while uid and skey can still be read from
    // it.
    if (!byPassport)
        QGUserUnbindRequest::unbind();
    setUserInfoWithUid_skey_phone("", "", "");
    GiftListRequest::removeGiftBoxArchives();
}

// The next access reads the keychain again; the installed passport callbacks stay in place.
void QGUser::resetForTesting()
{
    record() = SiteRecord();
}
