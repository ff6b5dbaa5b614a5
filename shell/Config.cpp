#include "shell/Config.h"

#include "foundation/Category/NSData+AES.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/KeychainHelper.h"
#include "foundation/Model/ModelBase.h"
#include "foundation/Protocol/RequestCredentials.h"
#include "foundation/RSA.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSLocale.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIDevice.h"
#include "shell/ZRACommonUtils.h"

namespace {

constexpr long kUidSlot = 0;
constexpr long kUUIDSlot = 1;
constexpr const char* kIsActivateSuccessKey = "kIsActivateSuccess-dfjaldfjas";
constexpr size_t kChannelIdLength = 11;

// Blanks up to the next multiple of 8 characters: DES takes whole blocks.
std::string paddedToBlocks(const std::string& uid)
{
    size_t length = TextUtil::utf16Length(uid);
    size_t remainder = length % 8;
    return remainder == 0 ? uid : uid + std::string(8 - remainder, ' ');
}

std::string encryptedKeyText(const std::string& plain)
{
    auto rsa = RSA::create();
    if (!rsa)
        return base64Encode(Bytes {});
    auto cipher = rsa->encryptWithString(plain);
    return base64Encode(cipher ? *cipher : Bytes {});
}

// The request layer reaches the hub through its own small interface.
class ConfigRequestCredentials final : public RequestCredentials {
public:
    std::string currentUid() override { return Config::currentUid(); }
    void setCurrentUid(const std::string& uid) override { Config::setCurrentUid(uid); }
    bool isActivateSuccess() override { return Config::isActivateSuccess(); }
    void setIsActivateSuccess(bool success) override { Config::setIsActivateSuccess(success); }
    std::string generateUidWithKey_encryptString_Uid(std::string& key, std::string& encryptString, const std::string& uid) override
    {
        return Config::generateUidWithKey_encryptString_Uid(key, encryptString, uid);
    }
    std::string connectionUserAgent() override { return Config::connectionUserAgent(); }
};

} // namespace

void Config::installRequestCredentials()
{
    RequestCredentials::install(std::make_shared<ConfigRequestCredentials>());
}

std::string Config::currentUid()
{
    return KeychainHelper::shareKeychainHelper().stringForType(kUidSlot);
}

void Config::setCurrentUid(const std::string& uid)
{
    KeychainHelper::shareKeychainHelper().setStringForType(uid, kUidSlot);
    setIsActivateSuccess(true);
}

bool Config::isActivateSuccess()
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    if (defaults->objectForKey(kIsActivateSuccessKey).isNull()) {
        setIsActivateSuccess(false);
        return false;
    }
    return defaults->boolForKey(kIsActivateSuccessKey);
}

void Config::setIsActivateSuccess(bool success)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool_forKey(success, kIsActivateSuccessKey);
    defaults->synchronize();
}

std::string Config::generateUUID()
{
    auto& keychain = KeychainHelper::shareKeychainHelper();
    std::string stored = keychain.stringForType(kUUIDSlot);
    if (!stored.empty())
        return stored;
    std::string uuid = ZRACommonUtils::deviceUUID();
    keychain.setStringForType(uuid, kUUIDSlot);
    return uuid;
}

std::string Config::generateUidWithKey_encryptString_Uid(std::string& key, std::string& encryptString, const std::string& uid)
{
    std::string id = uid.empty() ? generateUUID() : uid;
    std::string padded = paddedToBlocks(id);
    std::string oneTimeKey = ModelBase::generateUUID().substr(0, 8);
    std::string digest = md5DecodingString(padded).substr(0, 16);
    key = encryptedKeyText(oneTimeKey + digest);
    encryptString = encryptUseDES_key(padded, oneTimeKey).value_or(std::string());
    return id;
}

std::string Config::connectionUserAgent()
{
    auto bundle = NSBundle::mainBundle();
    std::string version = bundle->shortVersionString();
    if (version.empty())
        version = bundle->bundleVersion();
    std::string uid = currentUid();
    if (uid.empty())
        uid = generateUUID();
    const UIDevice& device = UIDevice::currentDevice();
    return "orvik_" + version + "_" + appChannelID().value_or("") + "_" + TextUtil::toUpperASCII(uid) + "(" + device.model() + "; "
        + device.systemName() + " " + device.systemVersion() + "; " + NSLocale::currentLocaleIdentifier() + ")";
}

std::optional<std::string> Config::appChannelID()
{
    auto path = NSBundle::mainBundle()->pathForResource_ofType("channel", "txt");
    if (!path)
        return std::nullopt;
    auto text = FileSystem::readTextFile(*path);
    if (!text)
        return std::nullopt;
    // A short file's line break must not reach the user agent header.
    return TextUtil::trimWhitespaceAndNewlines(TextUtil::substringToIndex(*text, kChannelIdLength));
}
