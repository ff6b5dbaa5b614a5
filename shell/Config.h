#pragma once

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ModelBase;
class ModelClass;

// The app's settings hub, used through class methods only: the device's
// identity and request credentials, the user's local settings and the app's
// state in user defaults, and the server-driven feature flags. Setters
// write the user defaults through at once. A getter with a default that is
// "written" stores it under its key the first time it finds the key
// missing. Getters whose names hold "Hidden" answer true when their feature
// is ON. Main thread.
class Config {
public:
    Config() = delete;

    // --- Device identity, request credentials and user agent ---

    // The device user id (keychain slot 0): the device UUID once the server
    // accepted it, "" before.
    static std::string currentUid();
    // Stores the id and marks it accepted.
    static void setCurrentUid(const std::string& uid);
    // Whether the server accepted the stored id; NO is written the first
    // time it is read while missing.
    static bool isActivateSuccess();
    static void setIsActivateSuccess(bool success);
    // The device UUID: the persistent device identifier, copied into
    // keychain slot 1 the first time and read from there afterwards.
    static std::string generateUUID();
    // The request credentials for `uid` (the device UUID when empty): "k",
    // the RSA-encrypted one-time key and id digest, and "c", the id
    // DES-encrypted under that key, both Base64. Every call makes a new
    // one-time key. Answers the id used. Without the certificate "k" is "".
    static std::string generateUidWithKey_encryptString_Uid(std::string& key, std::string& encryptString, const std::string& uid);
    // "orvik_<version>_<channel>_<ID>(<model>; <system> <version>; <locale>)",
    // built anew on every call.
    static std::string connectionUserAgent();
    // The first 11 characters of the bundle's "channel.txt"; nothing when
    // the resource is missing or unreadable.
    static std::optional<std::string> appChannelID();
    // The vendor id of the analytics library.
    static std::string appUniqueID();
    // The hardware address of "en0", upper-cased: this platform has no
    // advertising id. Nothing without that interface.
    static std::optional<std::string> mid();
    // Makes these the request layer's credentials (at launch).
    static void installRequestCredentials();

    // --- Local settings and app state ---

    // Switches of the settings screen; true (written) until turned off.
    static bool isAutoPlayVideo();
    static void setIsAutoPlayVideo(bool autoPlay);
    static bool isNetworkNotify();
    static void setIsNetworkNotify(bool notify);
    static bool isGameRecommend();
    static void setGameRecommend(bool recommend);
    static bool is2GOr3GDownLoad();
    static void set2GOr3GDownLoad(bool download);

    // The video ids whose downloads wait for Wi-Fi: one list, the keys are
    // not used.
    static void setAutoDownLoadVideo_forKey(const Array& videoIds, std::string_view key);
    static std::optional<Array> getVideoFromWifiDownLoadForKey(std::string_view key);
    static void removeWifiVideoArray_forKey(const Array& videoIds, std::string_view key);

    static unsigned long lastTabBarItemType();
    static void setLastTabBarItemType(unsigned long type);
    static bool isGuideShown();
    static void setIsGuideShown(bool shown);
    // False (written) until the my-page guide overlay was touched.
    static bool isShowMyGuide();
    static void setIsShowMyGuide(bool shown);
    // True only on the first call on an installation; the two count apart.
    static bool isFisrtLaunch();
    static bool isFisrtLaunch2();
    // The "CFBundleVersion" of the last launch, to detect a new version.
    static std::optional<std::string> latestVersion();
    static void saveLatestVersion();
    // Missing on the first run of this generation of the app; an empty text
    // is ignored.
    static std::optional<std::string> reactiveVersion();
    static void setReactiveVersion(const std::string& version);
    static bool hasNewFeedback();
    static void setHasNewFeedback(bool hasNew);

    // The share service's credential blobs, kept in the keychain. A blob an
    // earlier installation left in user defaults moves there when read.
    // Savers ignore an empty blob.
    static void saveSinaWeiboCredentialData(const Bytes& data);
    static std::optional<Bytes> sinaWeiboCredentialData();
    static void removeSinaWeiboCrendental();
    static void saveQQSpaceCredentialData(const Bytes& data);
    static std::optional<Bytes> QQSpaceCredentialData();
    static void removePelKoCrendential();
    static void saveTencentWeiboCredentialData(const Bytes& data);
    static std::optional<Bytes> tencentWeiboCredentialData();
    static void removeTencentCrendential();

    // Refresh times of list screens under their owners' keys; every key
    // used is recorded so that clearing the cache forgets them all. An empty
    // key stores nothing (and reads nothing).
    static std::optional<Date> lastRefreshDateForKey(std::string_view key);
    // Nothing for the date means now.
    static void setLastRefreshDate_forKey(std::optional<Date> date, std::string_view key);
    static double lastRequestTimeStampForKey(std::string_view key);
    static void setLastRequestTimeStamp_forKey(double seconds, std::string_view key);
    static void saveTimeKey(std::string_view key);
    static void clearTimeKey();

    // Per-process flags: true until set false for the key in this process.
    static bool isFirstRequestWithKey(const std::string& key);
    static void setIsFirstRequest_key(bool isFirst, const std::string& key);
    static void clearFirstRequestKey();

    // The strategy zones open on the navigation stack (ids above 0).
    static void addStrategyID(int64_t strategyId);
    static void removeStrategyID(int64_t strategyId);
    static bool isExistStrategyViewWithStrategyID(int64_t strategyId);

    // Bytes of the caches the user can clear: the picture disk cache and the
    // reply archives.
    static double cacheSize();
    // Empties the picture disk cache, the search history, the reply
    // archives, the data cache, the video history, the refresh times, the
    // first-request flags and the read marks, in that order; a failing step
    // does not stop the next.
    static void clearCache();
    // The stores of features above the shell that clearCache empties; the
    // app installs them at launch.
    static void setSearchHistoryClearer(std::function<void()> clearer);
    static void setVideoHistoryClearer(std::function<void()> clearer);
    // "Videos" in Caches, created when missing.
    static std::string videoCacheDir();

    // Subscribed columns per category, kept as the columns' JSON texts;
    // read back as models of `columnClass`.
    static void setSubscribedColumns_withKey(const std::vector<std::shared_ptr<ModelBase>>& columns, std::string_view key);
    static std::vector<std::shared_ptr<ModelBase>> subscribedColumnsForKey(std::string_view key, const ModelClass& columnClass);

    // --- Server-driven flags ---

    static bool enableQita();
    static void setEnableQita(bool enable);
    static bool enableAD();
    static void setEnableAD(bool enable);
    static bool enableAppDownLoad();
    static void setEnableAppDownLoad(bool enable);
    static bool enableGame();
    static void setEnableGame(bool enable);
    static bool enableLibao();
    static void setEnableLibao(bool enable);
    static bool enablePageAdDownload();
    static void setEnablePageAdDownload(bool enable);
    static bool hiddenDownLoadBtn();
    static void setHiddenDownLoadBtn(bool hidden);
    static bool StrategyBestTapCell();
    static void setStrategyBestTapCell(bool show);
    // True: the rating prompt may be offered.
    static bool isAppScoreHidden();
    static void setIsAppScoreHidden(bool on);
    // True: the tab is shown.
    static bool isTabbarShowHidden();
    static void setTabbar_Show(bool on);
    static bool isTabbarMyHidden();
    static void setTabbar_My(bool on);
    static bool isTabbarStrategyHidden();
    static void setTabbar_Strategy(bool on);
    static bool isTabbarJiaoyiHidden();
    static void setTabbar_Jiaoyi(bool on);
    // True: the front page shows its TOP10 block.
    static bool isFirstTopHidden();
    static void setFirst_Top10(bool on);
    // True: the start-up ad is requested and shown.
    static bool isStartAdHidden();
    static void setStartAd(bool on);
    // True: the local start-up picture and local entries are shown.
    static bool isLocalAdHidden();
    static void setLocalAd(bool on);
    // True: the search result page offers all its categories.
    static bool isSearchPageOptionHidden();
    static void setSearchPageOption(bool on);
    // 1 (written) until the server sends another.
    static long livePlayerDecodingType();
    static void setLivePlayerDecodingType(long type);
    static std::optional<std::string> hasShowMobile();
    static void setShowMobile(const std::string& value);
    // Removes whatever key it is given.
    static void removeShowMobile(std::string_view key);

    // JSON-text settings: stored only when the text parses to an object (an
    // array for the eight entries); anything else keeps the stored value.
    static void setTabbar_Pay(std::string_view json);
    static std::optional<Dictionary> getTabbar_Pay();
    static void setPCGameRankConfig(std::string_view json);
    // Index 0: the first tab's title, else the second's.
    static std::string titlePCGameRankIndex(int64_t index);
    static void setGamePageConfig(std::string_view json);
    static std::optional<std::string> picGamePageConfig();
    static std::string nameGamePageConfig();
    static void setEightEntryData(std::string_view json);
    static std::optional<Array> getEightEntryData();
    static void clearEightEntryData();
    static void setFirst_Title(std::string_view json);
    static std::optional<Dictionary> getFirst_Title();

    static void setVideoRelatedTitle(const std::string& title);
    static std::string getVideoRelatedTitle();
    static void setVideoRelatedMoreSearchTitle(const std::string& title);
    static std::optional<std::string> getVideoRelatedMoreSearchTitle();
    // Comma-separated ids of columns and videos that show no ad.
    static void setHiddenVideoCloumAd(const std::string& ids);
    static bool HiddenVideoCloumAd(int64_t columnId);
    static void setHiddenVideoAd(const std::string& ids);
    static bool HiddenVideoAd(int64_t videoId);
    // Comma-separated channel ids whose first launch opens the last tab.
    static void setMainChannel(const std::string& channels);
    static bool ifMainChannel(std::string_view channelId);
    // The newest activity stamp; an empty text is ignored.
    static std::optional<std::string> newActivityTimestamp();
    static void setNewActivityTimestamp(const std::string& timestamp);
    static bool hasNewActivity();
    static void setHasNewActivity(bool hasNew);
    // Server values of the front page's menu entries, by entry key.
    static void setMenu_Entry_withValue(const std::string& key, const std::string& value);
    static std::optional<Dictionary> getMenu_Entry();

    // Flags that the hub keeps for screens that no longer read them.
    static bool isAppRecommendHidden();
    static void setIsAppRecommendHidden(bool hidden);
    static bool gameRankHidden();
    static void setGameRankHidden(bool hidden);
    static bool isVlogerHidden();
    static void setIsVlogerHidden(bool hidden);
    static bool enableAppDistribution();
    static void setEnableAppDistribution(bool enable);
    static bool enableGiftDisplay();
    static void setEnableGiftDisplay(bool enable);
    static bool enableStrategyDatabaseDisplay();
    static void setEnableStrategyDatabaseDisplay(bool enable);
    static std::optional<std::string> getShowDownloadAddress();
    static void setShowDownloadAddress(const std::string& address);

    // --- Push settings ---

    // Texts of local reminders, with their defaults while none is stored.
    static std::string localPushForGiftText();
    static void setLocalPushForGiftText(const std::string& text);
    static std::string localPushForActivityText();
    static void setLocalPushForActivityText(const std::string& text);

    // The six push switches, true (written) until turned off.
    static bool isNewsPush();
    static void setNewsPush(bool on);
    static bool isVideoPush();
    static void setVideoPush(bool on);
    static bool isLivePush();
    static void setLivePush(bool on);
    static bool isEmbarrassedPicPush();
    static void setEmbarrassedPicPush(bool on);
    static bool isShowPush();
    static void setShowPush(bool on);
    static bool isGameCorrelationPush();
    static void setGameCorrelationPush(bool on);

    // Records of the push tags, under keys of the running build (see
    // getSaveKeyWithName), so a new build starts with none.
    static bool isPushTagRequestOK();
    static void setPushTagRequestOk(bool ok);
    // An empty text removes the tag.
    static std::optional<std::string> isVersionTag();
    static void setVersionTag(const std::string& tag);
    static std::optional<std::string> isChannelTag();
    static void setChannelTag(const std::string& tag);
    // Not build-versioned.
    static bool isBindXGPushSuccess();
    static void setBindXGPushSuccess(bool success);
    // The name, "-" and the running "CFBundleVersion".
    static std::string getSaveKeyWithName(std::string_view name);
};
