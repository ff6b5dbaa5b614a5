/*
 * Keeps the app's settings and state behind static getters and setters. Most values live in user
 * defaults under fixed keys, the ids and share credentials in the keychain, and the first-request
 * flags, open strategy ids and history clearers in process memory, where they are lost when the
 * app ends. Server flags and texts pass through small helpers that decide what a missing or
 * malformed value means. Refresh and request times are also recorded in a list of keys, so that
 * clearing the cache can find and remove them. The request layer gets its ids and user agent
 * through an adapter that has to be installed first.
 */
#include "shell/Config.h"

#include "foundation/Category/NSArray+Extension.h"
#include "foundation/Category/NSData+AES.h"
#include "foundation/Category/NSData+Extension.h"
#include "foundation/Category/NSObject+JSONParse.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIDevice+Extension.h"
#include "foundation/KeychainHelper.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/ModelBase.h"
#include "foundation/Protocol/ProtocolHelper.h"
#include "foundation/Protocol/RequestCredentials.h"
#include "foundation/RSA.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/KVImageCache.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSLocale.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIDevice.h"
#include "shell/ZRACommonUtils.h"

#include <algorithm>

namespace {

// The slot numbers tell the two keychain ids apart. Changing one would make an installation look
// for its id in the wrong place.
constexpr long kUidSlot = 0;
constexpr long kUUIDSlot = 1;
// The odd endings here and in the literals further down are part of the stored keys. Editing one
// cuts existing installations off from the value they have saved.
constexpr const char* kIsActivateSuccessKey = "kIsActivateSuccess-dfjaldfjas";
constexpr size_t kChannelIdLength = 11;
constexpr const char* kTimeKeysKey = "kTimeKey-fjalfjdsalk";
constexpr const char* kWifiVideoArrayKey = "kWifiVideoArray";
constexpr const char* kSubscribedColumnsKey = "SubscribedColumnCategoryKey-dfnsse";
constexpr const char* kShareCredentialService = ".shareCredentials";

std::shared_ptr<NSUserDefaults> defaults()
{
    return NSUserDefaults::standardUserDefaults();
}

// Tells a setting that was never written from one stored as false or 0, which boolForKey and
// integerForKey cannot do.
bool isStored(std::string_view key)
{
    return !defaults()->objectForKey(key).isNull();
}

void store(std::string_view key, Value value)
{
    auto userDefaults = defaults();
    userDefaults->setObject_forKey(std::move(value), key);
}

void removeStored(std::string_view key)
{
    auto userDefaults = defaults();
    userDefaults->removeObjectForKey(key);
}

// A missing key reads as false, and reading writes nothing.
bool flag(std::string_view key)
{
    return defaults()->boolForKey(key);
}

// A flag whose default is stored the first time it is read while missing.
bool flagWithWrittenDefault(std::string_view key, bool defaultValue)
{
    // Once the default is written it counts as a stored value, so changing the default in the code
    // later affects only installations that have not read or set the flag yet.
    if (!isStored(key))
        store(key, defaultValue);
    return flag(key);
}

std::optional<std::string> text(std::string_view key)
{
    return defaults()->stringForKey(key);
}

// Stored only when the JSON text reads as a value of `kind`; a text that
// does not parse, or parses to another kind, keeps what is stored.
void storeJSONOfKind(std::string_view key, std::string_view json, Value::Kind kind)
{
    auto parsed = JSON::parse(json);
    // The kind is checked as well as the syntax because the getters ask for a dictionary or an
    // array. For "tab_pay", which expects a dictionary, the valid JSON text [1] is refused.
    if (!parsed.ok() || parsed.value.kind() != kind) {
        Log::error("setting {} refused a value that is not JSON of its kind", key);
        return;
    }
    store(key, std::move(parsed.value));
}

bool isPresentText(const Value& value)
{
    return value.isString() && !value.asString().empty();
}

// Whether one of the comma-separated entries stored under `key` is `entry`.
bool listedIn(std::string_view key, std::string_view entry)
{
    auto list = text(key);
    if (!list || list->empty() || entry.empty())
        return false;
    // Whole entries are compared, so "12,34" contains "12" but not "1". Entries are not trimmed:
    // in "12, 34" the second one is " 34" and does not match "34".
    auto entries = TextUtil::componentsSeparatedByString(*list, ",");
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// The first answer on an installation is true; `everKey` remembers that it
// was given.
bool firstLaunch(std::string_view everKey, std::string_view firstKey)
{
    // The first call finds everKey unset, sets it and returns true; the next call returns false,
    // even within the same run. A caller that needs the answer more than once must keep it.
    auto userDefaults = defaults();
    bool first = !userDefaults->boolForKey(everKey);
    if (first)
        userDefaults->setBool_forKey(true, everKey);
    userDefaults->setBool_forKey(first, firstKey);
    return userDefaults->boolForKey(firstKey);
}

std::string credentialService()
{
    return NSBundle::mainBundle()->bundleIdentifier() + kShareCredentialService;
}

// Empty data leaves the stored credential in place; removal goes through removeCredential.
void saveCredential(std::string_view key, const Bytes& data)
{
    if (data.empty())
        return;
    Keychain::setAttribute(credentialService(), key, Keychain::valueData, Value(data));
}

// The keychain is asked first. A blob found only in user defaults is moved to the keychain on the
// way out, so the move happens once, at the first read that succeeds in writing it.
std::optional<Bytes> credential(std::string_view key)
{
    Value stored = Keychain::attribute(credentialService(), key, Keychain::valueData);
    if (stored.isBytes() && !stored.asBytes().empty())
        return stored.asBytes();
    // Earlier installations kept the blob in user defaults.
    auto legacy = defaults()->dataForKey(key);
    if (!legacy || legacy->empty())
        return std::nullopt;
    // The old copy is deleted only after the keychain has accepted the blob. If the write fails,
    // the caller still gets the credential and the next read tries the move again.
    if (!Keychain::setAttribute(credentialService(), key, Keychain::valueData, Value(*legacy)))
        return legacy;
    removeStored(key);
    return legacy;
}

// Both places are cleared, since a copy left in user defaults would be found by the next
// credential() call and moved back into the keychain.
void removeCredential(std::string_view key)
{
    Keychain::deleteItem(credentialService(), key);
    if (isStored(key))
        removeStored(key);
}

// Allocated once and not destroyed, so the reference stays valid even while other static objects
// are torn down at exit. The three accessors below work the same way.
Dictionary& firstRequestFlags()
{
    static auto* flags = new Dictionary;
    return *flags;
}

std::vector<int64_t>& openStrategyIds()
{
    static auto* ids = new std::vector<int64_t>;
    return *ids;
}

std::function<void()>& searchHistoryClearer()
{
    static auto* clearer = new std::function<void()>;
    return *clearer;
}

std::function<void()>& videoHistoryClearer()
{
    static auto* clearer = new std::function<void()>;
    return *clearer;
}

// Blanks up to the next multiple of 8 characters: DES takes whole blocks.
std::string paddedToBlocks(const std::string& uid)
{
    // An id of 36 ASCII characters leaves a remainder of 4 and gets 4 blanks, making 40; one of 32
    // characters is returned unchanged.
    size_t length = TextUtil::utf16Length(uid);
    size_t remainder = length % 8;
    return remainder == 0 ? uid : uid + std::string(8 - remainder, ' ');
}

// If no RSA object can be made or the encryption fails, the result is the Base64 form of no bytes,
// which is an empty text. No error is reported to the caller.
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

// The adapter holds no state and asks Config on each call, so a uid stored later is seen without
// installing it again.
void Config::installRequestCredentials()
{
    RequestCredentials::install(std::make_shared<ConfigRequestCredentials>());
}

std::string Config::currentUid()
{
    return KeychainHelper::shareKeychainHelper().stringForType(kUidSlot);
}

// Storing a uid also marks the activation as successful. Code that must store a uid without that
// effect has to reset the flag afterwards, not before.
void Config::setCurrentUid(const std::string& uid)
{
    KeychainHelper::shareKeychainHelper().setStringForType(uid, kUidSlot);
    setIsActivateSuccess(true);
}

// The first read on an installation stores false, so the key exists from then on.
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
}

// Creates an id only when the keychain slot is empty; later calls return the stored one. Both the
// user agent and the uid encryption fall back on it, so they name the same device id while there
// is no uid.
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

// Fills both output texts and returns the id they were made from, without padding. The padded id
// is encrypted with DES under an 8-character one-time key, and that key travels in `key`,
// encrypted with RSA. The two outputs belong together: a `key` from one call does not open an
// `encryptString` from another.
std::string Config::generateUidWithKey_encryptString_Uid(std::string& key, std::string& encryptString, const std::string& uid)
{
    std::string id = uid.empty() ? generateUUID() : uid;
    std::string padded = paddedToBlocks(id);
    // DES takes a key of 8 bytes, hence the cut to 8 characters.
    std::string oneTimeKey = ModelBase::generateUUID().substr(0, 8);
    // The digest is taken from the padded text, so whoever compares it must do so before stripping
    // the blanks. With the one-time key in front, 8 + 16 = 24 characters go into the RSA step.
    std::string digest = md5DecodingString(padded).substr(0, 16);
    key = encryptedKeyText(oneTimeKey + digest);
    encryptString = encryptUseDES_key(padded, oneTimeKey).value_or(std::string());
    return id;
}

// Joins the version, channel and upper-cased id with underscores, followed by device, system and
// locale in parentheses. A missing channel leaves its field empty, giving two underscores in a
// row, so the id keeps its place.
std::string Config::connectionUserAgent()
{
    auto bundle = NSBundle::mainBundle();
    std::string version = bundle->shortVersionString();
    // The build number stands in when the bundle has no short version.
    if (version.empty())
        version = bundle->bundleVersion();
    std::string uid = currentUid();
    if (uid.empty())
        uid = generateUUID();
    const UIDevice& device = UIDevice::currentDevice();
    return "orvik_" + version + "_" + appChannelID().value_or("") + "_" + TextUtil::toUpperASCII(uid) + "(" + device.model() + "; "
        + device.systemName() + " " + device.systemVersion() + "; " + NSLocale::currentLocaleIdentifier() + ")";
}

// Reads the bundled channel.txt on each call and returns nothing when it is missing or unreadable.
// The text is cut to 11 characters before it is trimmed, so blanks at its start count towards the
// 11.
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

std::string Config::appUniqueID()
{
    return ZRACommonUtils::vendorId();
}

// Nothing is returned when no address is available, so callers must handle that case.
std::optional<std::string> Config::mid()
{
    auto address = macAddress();
    return address ? std::optional<std::string>(TextUtil::toUpperASCII(*address)) : std::nullopt;
}

// --- Local settings and app state ---

bool Config::isAutoPlayVideo()
{
    return flagWithWrittenDefault("kConfigIsAutoPlayVideo-fdasfa", true);
}

void Config::setIsAutoPlayVideo(bool autoPlay)
{
    store("kConfigIsAutoPlayVideo-fdasfa", autoPlay);
}

bool Config::isNetworkNotify()
{
    return flagWithWrittenDefault("kConfigIsNetworkNotify-fdalfsdalk", true);
}

void Config::setIsNetworkNotify(bool notify)
{
    store("kConfigIsNetworkNotify-fdalfsdalk", notify);
}

bool Config::isGameRecommend()
{
    return flagWithWrittenDefault("kConfigGameRecommend-dfda", true);
}

void Config::setGameRecommend(bool recommend)
{
    store("kConfigGameRecommend-dfda", recommend);
}

bool Config::is2GOr3GDownLoad()
{
    return flagWithWrittenDefault("kConfig2GOr3GDownLoadVideo", true);
}

void Config::set2GOr3GDownLoad(bool download)
{
    store("kConfig2GOr3GDownLoadVideo", download);
}

// Replaces the whole list. The text argument is not used, so an installation has a single list,
// whichever key the caller passes.
void Config::setAutoDownLoadVideo_forKey(const Array& videoIds, std::string_view)
{
    store(kWifiVideoArrayKey, Value(videoIds));
}

std::optional<Array> Config::getVideoFromWifiDownLoadForKey(std::string_view)
{
    return defaults()->arrayForKey(kWifiVideoArrayKey);
}

// Drops the complete list, not just the ids passed in.
void Config::removeWifiVideoArray_forKey(const Array&, std::string_view)
{
    removeStored(kWifiVideoArrayKey);
}

unsigned long Config::lastTabBarItemType()
{
    // Negative values are raised to 0 before the cast; otherwise a stored -1 would turn into a
    // huge unsigned number. A missing value also reads as 0.
    return static_cast<unsigned long>(std::max(0L, defaults()->integerForKey("kConfigLastTabBarItemType-fdafa")));
}

void Config::setLastTabBarItemType(unsigned long type)
{
    store("kConfigLastTabBarItemType-fdafa", static_cast<int64_t>(type));
}

bool Config::isGuideShown()
{
    return flag("kConfigIsGuideShown-dfalfda");
}

void Config::setIsGuideShown(bool shown)
{
    store("kConfigIsGuideShown-dfalfda", shown);
}

bool Config::isShowMyGuide()
{
    return flagWithWrittenDefault("kIsShowMyGuide-dfjaldfjas", false);
}

void Config::setIsShowMyGuide(bool shown)
{
    store("kIsShowMyGuide-dfjaldfjas", shown);
}

bool Config::isFisrtLaunch()
{
    return firstLaunch("kEverLaunched-dfjaldfjas", "kIsFisrtLaunch-dfjaldfjas");
}

// Has its own pair of keys, so asking isFisrtLaunch does not use up the true answer here, and the
// other way round.
bool Config::isFisrtLaunch2()
{
    return firstLaunch("kEverLaunched-dfjaldfjas2", "kIsFisrtLaunch-dfjaldfjas2");
}

std::optional<std::string> Config::latestVersion()
{
    return text("kLatestVersionKey-fldajfldka");
}

// Stores the build number, not the short version, so anything compared with latestVersion() must
// be a build number too. An empty one keeps the earlier entry.
void Config::saveLatestVersion()
{
    std::string version = NSBundle::mainBundle()->bundleVersion();
    if (!version.empty())
        store("kLatestVersionKey-fldajfldka", version);
}

std::optional<std::string> Config::reactiveVersion()
{
    return text("kReactiveVersionKey-fadfsa");
}

void Config::setReactiveVersion(const std::string& version)
{
    if (!version.empty())
        store("kReactiveVersionKey-fadfsa", version);
}

bool Config::hasNewFeedback()
{
    return flagWithWrittenDefault("kHasNewFeedbackKey-fdadfa", false);
}

void Config::setHasNewFeedback(bool hasNew)
{
    store("kHasNewFeedbackKey-fdadfa", hasNew);
}

void Config::saveSinaWeiboCredentialData(const Bytes& data)
{
    saveCredential("kSinaWeiboCredentialKey-fjdaljfd", data);
}

std::optional<Bytes> Config::sinaWeiboCredentialData()
{
    return credential("kSinaWeiboCredentialKey-fjdaljfd");
}

void Config::removeSinaWeiboCrendental()
{
    removeCredential("kSinaWeiboCredentialKey-fjdaljfd");
}

void Config::saveQQSpaceCredentialData(const Bytes& data)
{
    saveCredential("kQQSpaceCredentialKey-fdajfds", data);
}

std::optional<Bytes> Config::QQSpaceCredentialData()
{
    return credential("kQQSpaceCredentialKey-fdajfds");
}

// Clears the credential that saveQQSpaceCredentialData stores and QQSpaceCredentialData reads.
void Config::removePelKoCrendential()
{
    removeCredential("kQQSpaceCredentialKey-fdajfds");
}

void Config::saveTencentWeiboCredentialData(const Bytes& data)
{
    saveCredential("kTencentWeiboCredentialKey-fdafdsa", data);
}

std::optional<Bytes> Config::tencentWeiboCredentialData()
{
    return credential("kTencentWeiboCredentialKey-fdafdsa");
}

void Config::removeTencentCrendential()
{
    removeCredential("kTencentWeiboCredentialKey-fdafdsa");
}

// Nothing is returned only for an empty key. A key with no number stored under it gives Date(0),
// so callers cannot use the optional to detect a first refresh.
std::optional<Date> Config::lastRefreshDateForKey(std::string_view key)
{
    if (key.empty()) {
        Log::error("can't get for empty key");
        return std::nullopt;
    }
    Value stored = defaults()->objectForKey(key);
    return Date(stored.isNumber() ? stored.doubleValue() : 0);
}

// Leaving out the date means now. The key is used as it is, in the same store as the settings and
// the request times, so it must differ from all of those or one value overwrites the other.
void Config::setLastRefreshDate_forKey(std::optional<Date> date, std::string_view key)
{
    if (key.empty()) {
        Log::error("can't store for empty key");
        return;
    }
    store(key, date.value_or(Date::now()).timeIntervalSince1970());
    saveTimeKey(key);
}

double Config::lastRequestTimeStampForKey(std::string_view key)
{
    return key.empty() ? 0 : defaults()->doubleForKey(key);
}

void Config::setLastRequestTimeStamp_forKey(double seconds, std::string_view key)
{
    if (key.empty()) {
        Log::error("key should not be empty.");
        return;
    }
    store(key, seconds);
    // Records the key for clearTimeKey; without this the time would survive clearCache.
    saveTimeKey(key);
}

void Config::saveTimeKey(std::string_view key)
{
    if (key.empty()) {
        Log::error("time key is not null");
        return;
    }
    Array keys = defaults()->arrayForKey(kTimeKeysKey).value_or(Array {});
    // Keeps a key from being listed again each time its timestamp is updated.
    if (!containsString(keys, key))
        keys.emplace_back(key);
    store(kTimeKeysKey, Value(std::move(keys)));
}

// Removes the listed timestamps first and the list last, because the list is the only record of
// which keys hold times. The loop walks a copy, so removing entries does not disturb it.
void Config::clearTimeKey()
{
    auto keys = defaults()->arrayForKey(kTimeKeysKey);
    if (!keys || keys->empty())
        return;
    auto userDefaults = defaults();
    for (const auto& key : *keys) {
        if (key.isString() && !key.asString().empty())
            userDefaults->removeObjectForKey(key.asString());
    }
    userDefaults->removeObjectForKey(kTimeKeysKey);
}

// Asking does not use up the answer: it stays true until setIsFirstRequest_key stores false. The
// flags are held in memory, so they start again as true with each run of the app.
bool Config::isFirstRequestWithKey(const std::string& key)
{
    Dictionary& flags = firstRequestFlags();
    if (const Value* stored = flags.find(key))
        return stored->boolValue();
    flags.set(key, true);
    return true;
}

void Config::setIsFirstRequest_key(bool isFirst, const std::string& key)
{
    firstRequestFlags().set(key, isFirst);
}

void Config::clearFirstRequestKey()
{
    firstRequestFlags().clear();
}

void Config::addStrategyID(int64_t strategyId)
{
    if (strategyId > 0)
        openStrategyIds().push_back(strategyId);
}

// The same id can be added more than once, and one removal takes out every copy: 5, 7, 5 becomes 7
// after removing 5.
void Config::removeStrategyID(int64_t strategyId)
{
    std::erase(openStrategyIds(), strategyId);
}

// Ids of 0 or below give false at once, in line with addStrategyID, which does not add them.
bool Config::isExistStrategyViewWithStrategyID(int64_t strategyId)
{
    const auto& ids = openStrategyIds();
    return strategyId > 0 && std::find(ids.begin(), ids.end(), strategyId) != ids.end();
}

// Adds up the picture cache and the protocol cache folder. The histories and read records that
// clearCache also clears are not measured separately.
double Config::cacheSize()
{
    return static_cast<double>(KVImageCache::sharedImageCache()->getSize())
        + static_cast<double>(folderSizeAtPath2(ProtocolHelper::protocolCacheDir()));
}

// Besides the cached files this resets the refresh times and first-request flags. If they stayed,
// they would go on describing data that has just been deleted.
void Config::clearCache()
{
    KVImageCache::sharedImageCache()->clearDisk();
    // Calling an empty std::function throws, so a history whose clearer was not registered is
    // skipped.
    if (searchHistoryClearer())
        searchHistoryClearer()();
    FileSystem::remove(ProtocolHelper::protocolCacheDir());
    clearDataCache();
    if (videoHistoryClearer())
        videoHistoryClearer()();
    clearTimeKey();
    clearFirstRequestKey();
    DatabaseManager::sharedDatabaseManager()->clearReadedRecord();
}

// A new clearer replaces the earlier one, and an empty function unregisters it. It is kept for the
// rest of the run, so whatever it captures must live as long.
void Config::setSearchHistoryClearer(std::function<void()> clearer)
{
    searchHistoryClearer() = std::move(clearer);
}

void Config::setVideoHistoryClearer(std::function<void()> clearer)
{
    videoHistoryClearer() = std::move(clearer);
}

// Creates the folder on demand. The path is returned even if that fails, so a caller cannot take
// the folder's existence for granted.
std::string Config::videoCacheDir()
{
    std::string path = Utility::getCachesDirectoryPath() + "/Videos";
    if (!FileSystem::isDirectory(path) && !FileSystem::createDirectory(path))
        Log::error("create videoCacheDir file error");
    return path;
}

// Each column is saved as its own JSON text, in the given order; null columns and ones that cannot
// be written as JSON are left out.
void Config::setSubscribedColumns_withKey(const std::vector<std::shared_ptr<ModelBase>>& columns, std::string_view key)
{
    Array texts;
    for (const auto& column : columns) {
        if (auto json = column ? parseJSONString(Value(column->dictionary())) : std::nullopt)
            texts.emplace_back(std::move(*json));
    }
    // The existing dictionary is read and written back, so the columns of other categories are
    // kept.
    Dictionary categories = defaults()->dictionaryForKey(kSubscribedColumnsKey).value_or(Dictionary {});
    categories.set(std::string(key), Value(std::move(texts)));
    store(kSubscribedColumnsKey, Value(std::move(categories)));
}

std::vector<std::shared_ptr<ModelBase>> Config::subscribedColumnsForKey(std::string_view key, const ModelClass& columnClass)
{
    std::vector<std::shared_ptr<ModelBase>> columns;
    auto categories = defaults()->dictionaryForKey(kSubscribedColumnsKey);
    if (!categories)
        return columns;
    for (const auto& json : (*categories)[key].asArray()) {
        // Entries that are not text or give no model are dropped, so the result can be shorter
        // than the stored list.
        if (auto column = json.isString() ? ModelBase::createWithJson(columnClass, json.asString()) : nullptr)
            columns.push_back(std::move(column));
    }
    return columns;
}

// --- Server-driven flags ---

bool Config::enableQita()
{
    // Flags read this way are off until a value is stored, unlike those with a written default.
    return flag("enableQita+sfsdafsdfa");
}

void Config::setEnableQita(bool enable)
{
    store("enableQita+sfsdafsdfa", enable);
}

bool Config::enableAD()
{
    return flag("enableAD+12334");
}

void Config::setEnableAD(bool enable)
{
    store("enableAD+12334", enable);
}

bool Config::enableAppDownLoad()
{
    return flag("enableAppDownLoad+23423");
}

void Config::setEnableAppDownLoad(bool enable)
{
    store("enableAppDownLoad+23423", enable);
}

bool Config::enableGame()
{
    return flag("enableGame+sdfasd");
}

void Config::setEnableGame(bool enable)
{
    store("enableGame+sdfasd", enable);
}

bool Config::enableLibao()
{
    return flag("enableLibao+sdfasd");
}

void Config::setEnableLibao(bool enable)
{
    store("enableLibao+sdfasd", enable);
}

bool Config::enablePageAdDownload()
{
    return flag("enablePageAdDownload+asdf");
}

void Config::setEnablePageAdDownload(bool enable)
{
    store("enablePageAdDownload+asdf", enable);
}

bool Config::hiddenDownLoadBtn()
{
    return flag("hiddenDownLoadBtn+sdfasd");
}

void Config::setHiddenDownLoadBtn(bool hidden)
{
    store("hiddenDownLoadBtn+sdfasd", hidden);
}

bool Config::StrategyBestTapCell()
{
    return flag("StrategyBestTapCell+sdfasd");
}

void Config::setStrategyBestTapCell(bool show)
{
    store("StrategyBestTapCell+sdfasd", show);
}

bool Config::isAppScoreHidden()
{
    return flag("kIsAppScoreHiddenKey-fjdalkfjdsa");
}

void Config::setIsAppScoreHidden(bool on)
{
    store("kIsAppScoreHiddenKey-fjdalkfjdsa", on);
}

// Returns what setTabbar_Show stored as `on`, so true means the tab is shown, and CodeTabbar uses
// it that way. The same holds for the my, strategy and jiaoyi getters.
bool Config::isTabbarShowHidden()
{
    return flag("show-snnfjdalkfjdsa");
}

void Config::setTabbar_Show(bool on)
{
    store("show-snnfjdalkfjdsa", on);
}

bool Config::isTabbarMyHidden()
{
    return flag("my-snnfjdalkfjdsa");
}

void Config::setTabbar_My(bool on)
{
    store("my-snnfjdalkfjdsa", on);
}

bool Config::isTabbarStrategyHidden()
{
    return flag("strategy-snnfjdalkfjdsa");
}

void Config::setTabbar_Strategy(bool on)
{
    store("strategy-snnfjdalkfjdsa", on);
}

bool Config::isTabbarJiaoyiHidden()
{
    return flag("Jiaoyi-snnfjdalkfjdsa");
}

void Config::setTabbar_Jiaoyi(bool on)
{
    store("Jiaoyi-snnfjdalkfjdsa", on);
}

bool Config::isFirstTopHidden()
{
    return flag("top10-snnfjdalkfjdsa");
}

void Config::setFirst_Top10(bool on)
{
    store("top10-snnfjdalkfjdsa", on);
}

// Also returns the setter's `on` value unchanged: true means the flag was switched on, despite the
// name.
bool Config::isStartAdHidden()
{
    return flag("kaiji-snnfjdalkfjdsa");
}

void Config::setStartAd(bool on)
{
    store("kaiji-snnfjdalkfjdsa", on);
}

bool Config::isLocalAdHidden()
{
    return flag("guanggao_local-snnfjdalkfjdsa");
}

void Config::setLocalAd(bool on)
{
    store("guanggao_local-snnfjdalkfjdsa", on);
}

bool Config::isSearchPageOptionHidden()
{
    return flag("search-snnfjdalkfjdsa");
}

void Config::setSearchPageOption(bool on)
{
    store("search-snnfjdalkfjdsa", on);
}

long Config::livePlayerDecodingType()
{
    // The default 1 is written before the read, because integerForKey gives 0 for a missing key.
    if (!isStored("kLivePlayerDecodingType-dfadfa"))
        setLivePlayerDecodingType(1);
    return defaults()->integerForKey("kLivePlayerDecodingType-dfadfa");
}

void Config::setLivePlayerDecodingType(long type)
{
    store("kLivePlayerDecodingType-dfadfa", type);
}

std::optional<std::string> Config::hasShowMobile()
{
    return text("ShowMobile");
}

void Config::setShowMobile(const std::string& value)
{
    store("ShowMobile", value);
}

// The caller names the key: "ShowMobile" is the one that clears what hasShowMobile reads.
void Config::removeShowMobile(std::string_view key)
{
    removeStored(key);
}

// CodeTabbar reads this dictionary while laying out the trade button, so a new value shows the
// next time the buttons are laid out.
void Config::setTabbar_Pay(std::string_view json)
{
    storeJSONOfKind("tab_pay", json, Value::Kind::Dictionary);
}

std::optional<Dictionary> Config::getTabbar_Pay()
{
    return defaults()->dictionaryForKey("tab_pay");
}

void Config::setPCGameRankConfig(std::string_view json)
{
    storeJSONOfKind("PCGameRankConfig", json, Value::Kind::Dictionary);
}

// Index 0 reads entry "1" and any other index reads entry "2", so 1 and 3 give the same title. A
// missing, empty or non-text entry falls back to the built-in title for that side.
std::string Config::titlePCGameRankIndex(int64_t index)
{
    auto config = defaults()->dictionaryForKey("PCGameRankConfig").value_or(Dictionary {});
    const Value& title = config[index != 0 ? "2" : "1"];
    if (isPresentText(title))
        return title.asString();
    return index != 0 ? "热门排行榜" : "新游期待榜";
}

void Config::setGamePageConfig(std::string_view json)
{
    storeJSONOfKind("QGGamePageConfig", json, Value::Kind::Dictionary);
}

// An empty picture entry counts as none, so a returned text is not empty.
std::optional<std::string> Config::picGamePageConfig()
{
    auto config = defaults()->dictionaryForKey("QGGamePageConfig").value_or(Dictionary {});
    if (!isPresentText(config["pic"]))
        return std::nullopt;
    return config["pic"].asString();
}

std::string Config::nameGamePageConfig()
{
    auto config = defaults()->dictionaryForKey("QGGamePageConfig").value_or(Dictionary {});
    return isPresentText(config["name"]) ? config["name"].asString() : "游戏必玩";
}

void Config::setEightEntryData(std::string_view json)
{
    storeJSONOfKind("eight_entry", json, Value::Kind::Array);
}

std::optional<Array> Config::getEightEntryData()
{
    return defaults()->arrayForKey("eight_entry");
}

// Refused JSON leaves the old entries in place, so an explicit call is needed to get rid of them.
void Config::clearEightEntryData()
{
    removeStored("eight_entry");
}

void Config::setFirst_Title(std::string_view json)
{
    storeJSONOfKind("topline_title", json, Value::Kind::Dictionary);
}

std::optional<Dictionary> Config::getFirst_Title()
{
    return defaults()->dictionaryForKey("topline_title");
}

void Config::setVideoRelatedTitle(const std::string& title)
{
    store("video_related_title", title);
}

// A stored empty title also gives the built-in one, because isPresentText rejects empty texts.
std::string Config::getVideoRelatedTitle()
{
    Value stored = defaults()->objectForKey("video_related_title");
    return isPresentText(stored) ? stored.asString() : "相关视频";
}

void Config::setVideoRelatedMoreSearchTitle(const std::string& title)
{
    store("video_related_more_search_title", title);
}

std::optional<std::string> Config::getVideoRelatedMoreSearchTitle()
{
    return text("video_related_more_search_title");
}

void Config::setHiddenVideoCloumAd(const std::string& ids)
{
    store("HiddenVideoCloumAd", ids);
}

// The id is compared in decimal form, so the stored list must hold plain numbers separated by
// commas. With "12,34" stored, column 12 gives true and column 1 gives false.
bool Config::HiddenVideoCloumAd(int64_t columnId)
{
    return listedIn("HiddenVideoCloumAd", std::to_string(columnId));
}

void Config::setHiddenVideoAd(const std::string& ids)
{
    // This key is spelled differently from the method name. HiddenVideoAd reads the same spelling,
    // so the two must change together or not at all.
    store("HiddenVedioAd", ids);
}

bool Config::HiddenVideoAd(int64_t videoId)
{
    return listedIn("HiddenVedioAd", std::to_string(videoId));
}

void Config::setMainChannel(const std::string& channels)
{
    store("main_channel", channels);
}

bool Config::ifMainChannel(std::string_view channelId)
{
    return listedIn("main_channel", channelId);
}

std::optional<std::string> Config::newActivityTimestamp()
{
    return text("kNewActivityTimestampKey-fdafa");
}

void Config::setNewActivityTimestamp(const std::string& timestamp)
{
    if (!timestamp.empty())
        store("kNewActivityTimestampKey-fdafa", timestamp);
}

bool Config::hasNewActivity()
{
    return flagWithWrittenDefault("kHasNewActivityKey-fdafds", false);
}

void Config::setHasNewActivity(bool hasNew)
{
    store("kHasNewActivityKey-fdafds", hasNew);
}

// Changes a single entry and keeps the rest. Entries are only added or replaced here, so a key
// that is no longer sent keeps its last value.
void Config::setMenu_Entry_withValue(const std::string& key, const std::string& value)
{
    Dictionary entries = getMenu_Entry().value_or(Dictionary {});
    entries.set(key, value);
    store("menu_entry", Value(std::move(entries)));
}

std::optional<Dictionary> Config::getMenu_Entry()
{
    return defaults()->dictionaryForKey("menu_entry");
}

bool Config::isAppRecommendHidden()
{
    return flag("kIsAppRecommendHiddenKey-fdafouroe");
}

void Config::setIsAppRecommendHidden(bool hidden)
{
    store("kIsAppRecommendHiddenKey-fdafouroe", hidden);
}

// Hidden until a stored value says otherwise, the opposite of isAppRecommendHidden, where a
// missing value means not hidden.
bool Config::gameRankHidden()
{
    return flagWithWrittenDefault("kGameRankHiddenKey", true);
}

void Config::setGameRankHidden(bool hidden)
{
    store("kGameRankHiddenKey", hidden);
}

bool Config::isVlogerHidden()
{
    return flagWithWrittenDefault("kIsVlogerHiddenKey-fjdlakjfdsa", true);
}

void Config::setIsVlogerHidden(bool hidden)
{
    store("kIsVlogerHiddenKey-fjdlakjfdsa", hidden);
}

bool Config::enableAppDistribution()
{
    return flagWithWrittenDefault("kEnableAppDistributionKey-dfda", false);
}

void Config::setEnableAppDistribution(bool enable)
{
    store("kEnableAppDistributionKey-dfda", enable);
}

bool Config::enableGiftDisplay()
{
    return flagWithWrittenDefault("kEnableGiftDisplayKey-2fsfas", false);
}

void Config::setEnableGiftDisplay(bool enable)
{
    store("kEnableGiftDisplayKey-2fsfas", enable);
}

bool Config::enableStrategyDatabaseDisplay()
{
    return flagWithWrittenDefault("kEnableStrategyDatabaseDisplayKey+afsdsd", false);
}

void Config::setEnableStrategyDatabaseDisplay(bool enable)
{
    store("kEnableStrategyDatabaseDisplayKey+afsdsd", enable);
}

std::optional<std::string> Config::getShowDownloadAddress()
{
    return text("download_show_entry");
}

void Config::setShowDownloadAddress(const std::string& address)
{
    store("download_show_entry", address);
}

// --- Push settings ---

std::string Config::localPushForGiftText()
{
    // The built-in text replaces only a missing value; unlike getVideoRelatedTitle, this does not
    // test for an empty one.
    return text("localPushForGiftText").value_or("即将开始发放，请及时前往领取");
}

void Config::setLocalPushForGiftText(const std::string& text)
{
    store("localPushForGiftText", text);
}

std::string Config::localPushForActivityText()
{
    return text("localPushForActivityText").value_or("您预定的活动开始了");
}

void Config::setLocalPushForActivityText(const std::string& text)
{
    store("localPushForActivityText", text);
}

// The push switches in this group start as on, and the first read stores that choice.
bool Config::isNewsPush()
{
    return flagWithWrittenDefault("kConfigNewsPush-dfda", true);
}

void Config::setNewsPush(bool on)
{
    store("kConfigNewsPush-dfda", on);
}

bool Config::isVideoPush()
{
    return flagWithWrittenDefault("kConfigVideoPush-dfda", true);
}

void Config::setVideoPush(bool on)
{
    store("kConfigVideoPush-dfda", on);
}

bool Config::isLivePush()
{
    return flagWithWrittenDefault("kConfigLivePush-dfda", true);
}

void Config::setLivePush(bool on)
{
    store("kConfigLivePush-dfda", on);
}

bool Config::isEmbarrassedPicPush()
{
    return flagWithWrittenDefault("kConfigEmbarrassedPicPush-dfda", true);
}

void Config::setEmbarrassedPicPush(bool on)
{
    store("kConfigEmbarrassedPicPush-dfda", on);
}

bool Config::isShowPush()
{
    return flagWithWrittenDefault("kConfigShowPush-dfda", true);
}

void Config::setShowPush(bool on)
{
    store("kConfigShowPush-dfda", on);
}

bool Config::isGameCorrelationPush()
{
    return flagWithWrittenDefault("kConfigGameCorrelation-dfda", true);
}

void Config::setGameCorrelationPush(bool on)
{
    store("kConfigGameCorrelation-dfda", on);
}

// The key contains the build number, so after an update to another build this is false again until
// a new success is stored.
bool Config::isPushTagRequestOK()
{
    return flag(getSaveKeyWithName("isPushTagRequestOK+sdf"));
}

void Config::setPushTagRequestOk(bool ok)
{
    store(getSaveKeyWithName("isPushTagRequestOK+sdf"), ok);
}

// Returns the stored tag itself rather than a yes or no. It is kept per build as well, so a new
// build starts without one.
std::optional<std::string> Config::isVersionTag()
{
    return text(getSaveKeyWithName("setVersionTag+sdf"));
}

void Config::setVersionTag(const std::string& tag)
{
    // An empty tag removes the entry, so the getter then returns nothing instead of an empty text.
    if (tag.empty())
        removeStored(getSaveKeyWithName("setVersionTag+sdf"));
    else
        store(getSaveKeyWithName("setVersionTag+sdf"), tag);
}

std::optional<std::string> Config::isChannelTag()
{
    return text(getSaveKeyWithName("setChannelTag+dfd"));
}

void Config::setChannelTag(const std::string& tag)
{
    if (tag.empty())
        removeStored(getSaveKeyWithName("setChannelTag+dfd"));
    else
        store(getSaveKeyWithName("setChannelTag+dfd"), tag);
}

// Uses a plain key without the build number, so the result carries over to later builds.
bool Config::isBindXGPushSuccess()
{
    return flag("kIsBindXGPushSuccess+fsadf");
}

void Config::setBindXGPushSuccess(bool success)
{
    store("kIsBindXGPushSuccess+fsadf", success);
}

// With build number 12, "setChannelTag+dfd" becomes "setChannelTag+dfd-12". Reading and writing
// must both go through here, or they would use different keys.
std::string Config::getSaveKeyWithName(std::string_view name)
{
    return std::string(name) + "-" + NSBundle::mainBundle()->bundleVersion();
}
