/*
 * Checks the device and app facts that ZRACommonUtils reports, one by one and gathered into the
 * dictionary from getClientInfo(). Their sources are process-wide (user defaults, the reachability
 * override, the device model), so a test sets them before it asks.
 */
#include "platform/foundation/NSUserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIDevice.h"
#include "shell/ZRACommonUtils.h"

#include <gtest/gtest.h>

TEST(ZRACommonUtils, ClientInformation)
{
    // These defaults come back from getClientInfo() as appid, channel and ln; for ln the first of
    // the two languages is taken.
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject_forKey("app-key", "ZRAAppKey");
    defaults->setObject_forKey("orvik000001", "ZRAChannelId");
    defaults->setObject_forKey(Value::array({ "zh-Hans", "en" }), "AppleLanguages");
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);

    Dictionary info = ZRACommonUtils::getClientInfo();
    EXPECT_EQ(info["appid"], Value("app-key"));
    EXPECT_EQ(info["channel"], Value("orvik000001"));
    EXPECT_FALSE(info.contains("sessionid"));
    EXPECT_EQ(info["sdkver"], Value("2.1.0.noidfa"));
    EXPECT_EQ(info["sr"], Value("750*1334"));
    EXPECT_EQ(info["density"], Value("2.00"));
    EXPECT_EQ(info["guid"], Value(ZRACommonUtils::machineGuid()));
    EXPECT_EQ(info["udid"], info["guid"]);
    EXPECT_EQ(info["ismobile"], Value("1"));
    EXPECT_EQ(info["isp"], Value(""));
    EXPECT_EQ(info["nettype"], Value("WiFi"));
    EXPECT_EQ(info["netstatus"], Value("1"));
    EXPECT_EQ(info["platform"], Value("iOS"));
    EXPECT_EQ(info["ln"], Value("zh-Hans"));
    EXPECT_EQ(info["timezone"], Value("Asia/Shanghai"));
    EXPECT_EQ(info["vendorid"].asString().size(), 36u);
    EXPECT_EQ(info["vendorid"], Value(ZRACommonUtils::vendorId()));
    // Numeric values such as density 2.00 have to be strings as well.
    for (const auto& [key, value] : info)
        EXPECT_TRUE(value.isString()) << key;

    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    EXPECT_EQ(ZRACommonUtils::netType(), "No Connection");
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWWAN);
    EXPECT_EQ(ZRACommonUtils::netType(), "Cellular");
    // Drops the override, which would otherwise stay in force for later tests.
    Reachability::setStatusOverride(std::nullopt);
}

TEST(ZRACommonUtils, DeviceFacts)
{
    EXPECT_EQ(ZRACommonUtils::zraMd5HexDigest("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ZRACommonUtils::machineGuid(), ZRACommonUtils::machineGuid());
    EXPECT_FALSE(ZRACommonUtils::platform().empty());
    EXPECT_EQ(ZRACommonUtils::currentDate().find('.'), std::string::npos);
    // 1,700,000,000 seconds is 2023-11-14 22:13 UTC; eight hours on, in Asia/Shanghai, it is 06:13
    // the next day.
    EXPECT_EQ(ZRACommonUtils::formatDate_date("yyyy-MM-dd HH:mm", Date(1'700'000'000)), "2023-11-15 06:13");

    UIDevice::currentDevice().setModel("iPod touch");
    EXPECT_FALSE(ZRACommonUtils::isMobile());
    // Also leaves the shared device as an iPhone for the tests that follow.
    UIDevice::currentDevice().setModel("iPhone");
    EXPECT_TRUE(ZRACommonUtils::isMobile());
}
