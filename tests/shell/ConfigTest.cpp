/*
 * Checks how Config identifies the device and the app: encrypted credentials, the device UUID, the
 * user id, the user agent, and the channel and hardware ids. The fixture puts its own certificate
 * into the test bundle, so Config encrypts with a public key whose private half the test holds and
 * can reverse. Identity is spread over the keychain, the user defaults, a persistent identifier
 * and bundle files; tests remove one of these at a time to see what Config falls back on.
 */
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIDevice+Extension.h"
#include "foundation/KeychainHelper.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/NSLocale.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIDevice.h"
#include "shell/Config.h"
#include "shell/ZRACommonUtils.h"
#include "tests/support/TestBundle.h"
#include "tests/support/TestCertificate.h"

#include <gtest/gtest.h>

namespace {

class ConfigTest : public testing::Test {
protected:
    // The keychain and the user defaults are shared by the whole process, so a user id or
    // activation mark left by an earlier test would change the results here.
    void SetUp() override
    {
        bundle.write("public_key.der", certificate.der());
        KeychainHelper::shareKeychainHelper().resetKeychain();
        NSUserDefaults::standardUserDefaults()->removeObjectForKey("kIsActivateSuccess-dfjaldfjas");
    }

    // The plain texts behind a pair of credentials: the one-time key and
    // digest of "k", and the padded id of "c".
    std::pair<std::string, std::string> open(const std::string& k, const std::string& c) const
    {
        // A missing or undecodable `k` ends as an empty string, so the caller's size check fails
        // instead of the helper crashing.
        auto plain = certificate.decrypt(Base64::decode(k).value_or(Bytes {}));
        std::string keyAndDigest = plain ? std::string(plain->begin(), plain->end()) : std::string();
        // The first 8 characters are the DES key for `c`. Padding is left on, so the spaces added
        // to the id stay visible.
        auto padded = Crypto::desECBDecrypt(keyAndDigest.substr(0, 8), Base64::decode(c).value_or(Bytes {}), Crypto::Padding::None);
        return { keyAndDigest, padded ? std::string(padded->begin(), padded->end()) : std::string() };
    }

    TestCertificate certificate;
    TestBundle bundle;
};

} // namespace

TEST_F(ConfigTest, CredentialsPadTheIdToWholeBlocks)
{
    // cLength is the Base64 length of the padded id: 8 bytes give 12 characters, 16 give 24 and 40
    // give 56.
    struct Case {
        std::string uid;
        std::string padded;
        size_t cLength;
    };
    std::string uuid = Config::generateUUID();
    // DES works on blocks of 8 bytes. A full block gets no padding, while 9 characters are filled
    // with 7 spaces up to 16.
    const Case cases[] = {
        { "12345678", "12345678", 12 },
        { "123456789", "123456789       ", 24 },
        { uuid, uuid, 56 },
    };
    for (const auto& [uid, padded, cLength] : cases) {
        std::string k;
        std::string c;
        // `k` and `c` are filled in by the call; the id comes back without its padding.
        EXPECT_EQ(Config::generateUidWithKey_encryptString_Uid(k, c, uid), uid);
        // 172 Base64 characters stand for 128 bytes, one RSA block of a 1024-bit key.
        EXPECT_EQ(k.size(), 172u) << uid;
        EXPECT_EQ(c.size(), cLength) << uid;
        auto [keyAndDigest, openedId] = open(k, c);
        EXPECT_EQ(openedId, padded);
        ASSERT_EQ(keyAndDigest.size(), 24u);
        EXPECT_EQ(keyAndDigest.substr(0, 8).find_first_not_of("0123456789ABCDEF"), std::string::npos);
        // The digest is taken over the padded id, not the id as passed, and cut to 16 characters.
        EXPECT_EQ(keyAndDigest.substr(8), md5DecodingString(padded).substr(0, 16));
    }
}

TEST_F(ConfigTest, EveryCallMakesANewKeyAndAnEmptyIdMeansTheDeviceUUID)
{
    std::string k1, c1, k2, c2;
    EXPECT_EQ(Config::generateUidWithKey_encryptString_Uid(k1, c1, ""), Config::generateUUID());
    EXPECT_EQ(Config::generateUidWithKey_encryptString_Uid(k2, c2, ""), Config::generateUUID());
    // The id is the same both times, so the difference in `c` comes from the fresh key.
    EXPECT_NE(k1, k2);
    EXPECT_NE(c1, c2);
    EXPECT_EQ(open(k1, c1).second, Config::generateUUID());

    // Without the certificate the key cannot be wrapped, so `k` stays empty, but `c` is still
    // made: "abc" fills one block, hence 12 characters.
    bundle.remove("public_key.der");
    std::string k3, c3;
    EXPECT_EQ(Config::generateUidWithKey_encryptString_Uid(k3, c3, "abc"), "abc");
    EXPECT_EQ(k3, "");
    EXPECT_EQ(c3.size(), 12u);
}

TEST_F(ConfigTest, DeviceUUIDAndUserIdLiveInTheKeychain)
{
    std::string uuid = Config::generateUUID();
    EXPECT_EQ(uuid, ZRACommonUtils::deviceUUID());
    EXPECT_EQ(uuid.size(), 40u);
    EXPECT_EQ(uuid.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(KeychainHelper::shareKeychainHelper().stringForType(1), uuid);

    EXPECT_EQ(Config::currentUid(), "");
    EXPECT_FALSE(Config::isActivateSuccess());
    // Reading the activation mark stores it as a bool.
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->objectForKey("kIsActivateSuccess-dfjaldfjas").isBool());
    // Saving the user id also marks the app as activated.
    Config::setCurrentUid(uuid);
    EXPECT_EQ(Config::currentUid(), uuid);
    EXPECT_TRUE(Config::isActivateSuccess());

    KeychainHelper::shareKeychainHelper().resetKeychain();
    EXPECT_EQ(Config::currentUid(), "");
    // The keychain copy is gone; the persistent identifier is not.
    EXPECT_EQ(Config::generateUUID(), uuid);
}

TEST_F(ConfigTest, UserAgentFormat)
{
    // The agent carries the id in capitals, although it is saved in lower case.
    Config::setCurrentUid("abcdef0123");
    std::string expected = "orvik_3.1.0_orvik000001_ABCDEF0123(iPhone; iOS 8.0; " + NSLocale::currentLocaleIdentifier() + ")";
    EXPECT_EQ(Config::connectionUserAgent(), expected);

    // With no user id stored, the device UUID takes its place.
    KeychainHelper::shareKeychainHelper().resetKeychain();
    EXPECT_NE(Config::connectionUserAgent().find("_" + TextUtil::toUpperASCII(Config::generateUUID()) + "("), std::string::npos);

    // Only CFBundleVersion is given here, so that is the entry the version comes from. Comparing
    // rfind at position 0 with 0 tests for a prefix.
    bundle.write("Info.json", std::string(R"({"CFBundleIdentifier": "app.orvik", "CFBundleVersion": "3.0.9"})"));
    EXPECT_EQ(Config::connectionUserAgent().rfind("orvik_3.0.9_orvik000001_", 0), 0u);
}

TEST_F(ConfigTest, ChannelIdIsTheFirstElevenCharacters)
{
    EXPECT_EQ(Config::appChannelID(), "orvik000001");
    bundle.write("channel.txt", std::string("appstore0012345\n"));
    EXPECT_EQ(Config::appChannelID(), "appstore001");
    // Twelve characters of three UTF-8 bytes each, cut to eleven: the limit counts characters, not
    // bytes.
    bundle.write("channel.txt", std::string("渠道号码一二三四五六七八"));
    EXPECT_EQ(Config::appChannelID(), "渠道号码一二三四五六七");
    // A shorter id is kept whole, without the line break.
    bundle.write("channel.txt", std::string("dev\n"));
    EXPECT_EQ(Config::appChannelID(), "dev");
    bundle.remove("channel.txt");
    EXPECT_EQ(Config::appChannelID(), std::nullopt);
    // A missing channel leaves its place empty, which gives two underscores in a row.
    EXPECT_NE(Config::connectionUserAgent().find("orvik_3.1.0__"), std::string::npos);
}

TEST_F(ConfigTest, VendorAndHardwareIds)
{
    // 36 characters is a UUID written with its hyphens.
    EXPECT_EQ(Config::appUniqueID().size(), 36u);
    EXPECT_EQ(Config::appUniqueID(), ZRACommonUtils::vendorId());
    // Machines without an "en0" interface have no such id.
    if (auto id = Config::mid())
        EXPECT_EQ(*id, TextUtil::toUpperASCII(*macAddress()));
    else
        EXPECT_EQ(macAddress(), std::nullopt);
}
