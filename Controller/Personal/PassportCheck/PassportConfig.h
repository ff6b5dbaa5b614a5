#pragma once

#include <mutex>
#include <string>

// A holder of passport set-up values: the app's id and key and the Sina
// Weibo and WeChat registrations. The login-state service takes its set-up
// from the settings and neither fills nor reads it.
class PassportConfig {
public:
    static PassportConfig& sharedInstance();

    static void setAppID_andAppKey(std::string appIdentifier, std::string appKey);
    static void setWeiboAppKey_appSecrect_redirectUri(std::string appKey, std::string appSecret, std::string redirectUri);
    static void setWXAppKey_appSecrect(std::string appKey, std::string appSecret);
    static void enableThirdPlatform(bool enabled);

    static std::string appIdentifier();
    static std::string appKey();
    static std::string wbAppKey();
    static std::string wbAppSecret();
    static std::string wbRedirectUri();
    static std::string wxAppKey();
    static std::string wxAppSecret();
    static bool thirdPlatformEnabled();

private:
    PassportConfig() = default;

    template<typename Member>
    static Member read(Member PassportConfig::*member)
    {
        auto& config = sharedInstance();
        std::lock_guard lock(config.m_mutex);
        return config.*member;
    }

    mutable std::mutex m_mutex;
    std::string m_appIdentifier;
    std::string m_appKey;
    std::string m_wbAppKey;
    std::string m_wbAppSecrect;
    std::string m_wbRedirectUri;
    std::string m_wxAppKey;
    std::string m_wxAppSecret;
    bool m_thirdPlatformEnabled = false;
};
