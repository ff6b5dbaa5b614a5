/*
 * Keeps the passport and third-party registration values in one process-wide object behind static
 * setters and getters. Each setter stores its whole group under one lock, and each getter copies a
 * single value out under the same lock. Until a setter has run, the strings are empty and the
 * third-party switch is off.
 */
#include "Controller/Personal/PassportCheck/PassportConfig.h"

PassportConfig& PassportConfig::sharedInstance()
{
    // Built on first use; C++ makes this initialisation thread-safe, so only the members need the
    // mutex.
    static PassportConfig instance;
    return instance;
}

void PassportConfig::setAppID_andAppKey(std::string appIdentifier, std::string appKey)
{
    auto& config = sharedInstance();
    // The mutex isn't recursive: calling a getter while holding it would deadlock.
    std::lock_guard lock(config.m_mutex);
    config.m_appIdentifier = std::move(appIdentifier);
    config.m_appKey = std::move(appKey);
}

void PassportConfig::setWeiboAppKey_appSecrect_redirectUri(std::string appKey, std::string appSecret, std::string redirectUri)
{
    auto& config = sharedInstance();
    std::lock_guard lock(config.m_mutex);
    config.m_wbAppKey = std::move(appKey);
    config.m_wbAppSecrect = std::move(appSecret);
    config.m_wbRedirectUri = std::move(redirectUri);
}

void PassportConfig::setWXAppKey_appSecrect(std::string appKey, std::string appSecret)
{
    auto& config = sharedInstance();
    std::lock_guard lock(config.m_mutex);
    config.m_wxAppKey = std::move(appKey);
    config.m_wxAppSecret = std::move(appSecret);
}

void PassportConfig::enableThirdPlatform(bool enabled)
{
    auto& config = sharedInstance();
    std::lock_guard lock(config.m_mutex);
    config.m_thirdPlatformEnabled = enabled;
}

// The getters return copies, so a later set can't change a string the caller holds. Two calls take
// the lock separately and may fall either side of a set.
std::string PassportConfig::appIdentifier() { return read(&PassportConfig::m_appIdentifier); }
std::string PassportConfig::appKey() { return read(&PassportConfig::m_appKey); }
std::string PassportConfig::wbAppKey() { return read(&PassportConfig::m_wbAppKey); }
std::string PassportConfig::wbAppSecret() { return read(&PassportConfig::m_wbAppSecrect); }
std::string PassportConfig::wbRedirectUri() { return read(&PassportConfig::m_wbRedirectUri); }
std::string PassportConfig::wxAppKey() { return read(&PassportConfig::m_wxAppKey); }
std::string PassportConfig::wxAppSecret() { return read(&PassportConfig::m_wxAppSecret); }
bool PassportConfig::thirdPlatformEnabled() { return read(&PassportConfig::m_thirdPlatformEnabled); }
