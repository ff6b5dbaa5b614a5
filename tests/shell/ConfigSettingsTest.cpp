/*
 * Exercises the local side of Config: switches, launch and refresh records, cache clearing,
 * credentials and saved lists. Tests write through Config and then read back through it, through
 * the raw user defaults or from disk, so both the answer and the place where it is kept are fixed.
 * Some getters write as they read, so the order of reads within a test matters. The tests for
 * clearing fill several stores first and then expect one call to empty them together.
 */
#include "ShellTestSupport.h"

#include "foundation/Model/DatabaseManager.h"
#include "foundation/Protocol/ProtocolHelper.h"
#include "foundation/imageloader/KVImageCache.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/Sandbox.h"
#include "shell/Config.h"
#include "shell/Model/AppProperty.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// One switch with its user defaults key and its accessors, so that a single loop can put many
// switches through the same steps.
struct FlagCase {
    // The literal key under which the value is stored. Renaming it in Config would lose settings
    // that are already saved.
    const char* key;
    std::function<bool()> get;
    std::function<void(bool)> set;
    bool defaultValue;
    // True when merely reading the unset switch also stores its default.
    bool written;
};

} // namespace

TEST_F(SettingsTest, FlagsAnswerTheirDefaultsAndWriteTheMarkedOnes)
{
    const FlagCase cases[] = {
        { "kConfigIsAutoPlayVideo-fdasfa", Config::isAutoPlayVideo, Config::setIsAutoPlayVideo, true, true },
        { "kConfigIsNetworkNotify-fdalfsdalk", Config::isNetworkNotify, Config::setIsNetworkNotify, true, true },
        { "kConfigGameRecommend-dfda", Config::isGameRecommend, Config::setGameRecommend, true, true },
        { "kConfig2GOr3GDownLoadVideo", Config::is2GOr3GDownLoad, Config::set2GOr3GDownLoad, true, true },
        { "kIsShowMyGuide-dfjaldfjas", Config::isShowMyGuide, Config::setIsShowMyGuide, false, true },
        { "kHasNewFeedbackKey-fdadfa", Config::hasNewFeedback, Config::setHasNewFeedback, false, true },
        { "kConfigIsGuideShown-dfalfda", Config::isGuideShown, Config::setIsGuideShown, false, false },
        { "enableGame+sdfasd", Config::enableGame, Config::setEnableGame, false, false },
        { "enableAD+12334", Config::enableAD, Config::setEnableAD, false, false },
        { "my-snnfjdalkfjdsa", Config::isTabbarMyHidden, Config::setTabbar_My, false, false },
        { "kaiji-snnfjdalkfjdsa", Config::isStartAdHidden, Config::setStartAd, false, false },
        { "kHasNewActivityKey-fdafds", Config::hasNewActivity, Config::setHasNewActivity, false, true },
        { "kConfigNewsPush-dfda", Config::isNewsPush, Config::setNewsPush, true, true },
        { "kConfigVideoPush-dfda", Config::isVideoPush, Config::setVideoPush, true, true },
        { "kConfigLivePush-dfda", Config::isLivePush, Config::setLivePush, true, true },
        { "kConfigEmbarrassedPicPush-dfda", Config::isEmbarrassedPicPush, Config::setEmbarrassedPicPush, true, true },
        { "kConfigShowPush-dfda", Config::isShowPush, Config::setShowPush, true, true },
        { "kConfigGameCorrelation-dfda", Config::isGameCorrelationPush, Config::setGameCorrelationPush, true, true },
        { "kGameRankHiddenKey", Config::gameRankHidden, Config::setGameRankHidden, true, true },
        { "kIsVlogerHiddenKey-fjdlakjfdsa", Config::isVlogerHidden, Config::setIsVlogerHidden, true, true },
        { "kEnableAppDistributionKey-dfda", Config::enableAppDistribution, Config::setEnableAppDistribution, false, true },
        { "kIsAppRecommendHiddenKey-fdafouroe", Config::isAppRecommendHidden, Config::setIsAppRecommendHidden, false, false },
    };
    for (const auto& flag : cases) {
        SCOPED_TRACE(flag.key);
        // This read has to come before the look at the store, because for the marked switches it
        // is what puts the value there.
        EXPECT_EQ(flag.get(), flag.defaultValue);
        if (flag.written)
            EXPECT_EQ(stored(flag.key), Value(flag.defaultValue));
        else
            EXPECT_TRUE(stored(flag.key).isNull());
        // Writes the opposite of the default, so a setter that did nothing would be noticed.
        flag.set(!flag.defaultValue);
        EXPECT_EQ(flag.get(), !flag.defaultValue);
        EXPECT_EQ(stored(flag.key), Value(!flag.defaultValue));
    }
    // Kept out of the table because it is an integer; its default of 1 is stored on reading too.
    EXPECT_EQ(Config::livePlayerDecodingType(), 1);
    EXPECT_EQ(stored("kLivePlayerDecodingType-dfadfa"), Value(1));
}

TEST_F(SettingsTest, StoredValuesLastAcrossARestart)
{
    Config::setIsAutoPlayVideo(false);
    Config::setLastTabBarItemType(3);
    Config::setReactiveVersion("2.0");
    // The empty version is ignored, so "2.0" is what must come back.
    Config::setReactiveVersion("");
    // Drops the shared defaults object, so the reads below have to come from what was saved.
    NSUserDefaults::resetStandardUserDefaults();
    EXPECT_FALSE(Config::isAutoPlayVideo());
    EXPECT_EQ(Config::lastTabBarItemType(), 3u);
    EXPECT_EQ(Config::reactiveVersion(), "2.0");
}

TEST_F(SettingsTest, FirstLaunchAnswersYesOnceForEachPair)
{
    // Asking uses up the answer: the first call gives yes and records that it did. The second pair
    // keeps its own record, so it still answers yes after the first pair is spent.
    EXPECT_TRUE(Config::isFisrtLaunch());
    EXPECT_FALSE(Config::isFisrtLaunch());
    EXPECT_TRUE(Config::isFisrtLaunch2());
    EXPECT_FALSE(Config::isFisrtLaunch2());
    NSUserDefaults::resetStandardUserDefaults();
    EXPECT_FALSE(Config::isFisrtLaunch());
}

TEST_F(SettingsTest, LatestVersionIsTheRunningBuild)
{
    EXPECT_EQ(Config::latestVersion(), std::nullopt);
    Config::saveLatestVersion();
    EXPECT_EQ(Config::latestVersion(), "3.1.0");
    // A build with an empty version has nothing to save, so the earlier record stays.
    bundle.write("Info.json", std::string(R"({"CFBundleIdentifier": "app.orvik", "CFBundleVersion": ""})"));
    Config::saveLatestVersion();
    EXPECT_EQ(Config::latestVersion(), "3.1.0");
}

TEST_F(SettingsTest, RefreshTimesAreRecordedAndClearedTogether)
{
    // A key without a record reads as time zero, not as an absent date.
    EXPECT_EQ(Config::lastRefreshDateForKey("news_list_1"), Date(0));
    // No date means "now". The value expected next relies on the test clock standing at
    // 1433000000.
    Config::setLastRefreshDate_forKey(std::nullopt, "news_list_1");
    EXPECT_EQ(Config::lastRefreshDateForKey("news_list_1"), Date(1'433'000'000));
    Config::setLastRefreshDate_forKey(Date(1'400'000'000), "news_list_1");
    Config::setLastRequestTimeStamp_forKey(1'432'999'000.5, "video_column");
    // The setters have already recorded both keys, and saving one again must not list it twice.
    Config::saveTimeKey("news_list_1");
    EXPECT_EQ(stored("kTimeKey-fjalfjdsalk"), Value::array({ "news_list_1", "video_column" }));
    EXPECT_EQ(Config::lastRequestTimeStampForKey("video_column"), 1'432'999'000.5);

    // Clearing removes the dates, the time stamps and the list of keys itself.
    Config::clearTimeKey();
    EXPECT_EQ(Config::lastRefreshDateForKey("news_list_1"), Date(0));
    EXPECT_EQ(Config::lastRequestTimeStampForKey("video_column"), 0);
    EXPECT_TRUE(stored("kTimeKey-fjalfjdsalk").isNull());
}

TEST_F(SettingsTest, EmptyKeysStoreAndReadNothing)
{
    Config::setLastRefreshDate_forKey(Date(5), "");
    Config::setLastRequestTimeStamp_forKey(5, "");
    Config::saveTimeKey("");
    // An empty key gives no date at all, unlike an unknown key, which gives time zero.
    EXPECT_EQ(Config::lastRefreshDateForKey(""), std::nullopt);
    EXPECT_EQ(Config::lastRequestTimeStampForKey(""), 0);
    // Looks at the whole store, so an entry in the list of keys would be noticed as well.
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->dictionaryRepresentation().empty());
}

TEST_F(SettingsTest, FirstRequestFlagsLiveUntilTheCacheIsCleared)
{
    EXPECT_TRUE(Config::isFirstRequestWithKey("search"));
    // Unlike the first launch question, asking does not use up the answer; it changes only through
    // the setter.
    EXPECT_TRUE(Config::isFirstRequestWithKey("search"));
    Config::setIsFirstRequest_key(false, "search");
    EXPECT_FALSE(Config::isFirstRequestWithKey("search"));
    EXPECT_TRUE(Config::isFirstRequestWithKey("pictures"));
    // Clearing the cache forgets the flag, so "search" counts as a first request again.
    Config::clearCache();
    EXPECT_TRUE(Config::isFirstRequestWithKey("search"));
}

TEST_F(SettingsTest, ClearingTheCacheEmptiesEveryStoreInOrder)
{
    std::vector<std::string> cleared;
    Config::setSearchHistoryClearer([&] { cleared.push_back("search history"); });
    // Checks at the moment of the call whether the reply file still exists; to_string turns the
    // bool into "1" or "0", which puts the order of clearing into the recorded text.
    Config::setVideoHistoryClearer([&] { cleared.push_back("video history after " + std::to_string(FileSystem::exists(ProtocolHelper::protocolCacheDir() + "/reply"))); });
    auto imageCache = KVImageCache::sharedImageCache();
    ASSERT_TRUE(FileSystem::createDirectory(imageCache->diskCachePath()));
    ASSERT_TRUE(FileSystem::writeFileAtomically(imageCache->diskCachePath() + "/picture", std::string(3000, 'p')));
    ASSERT_TRUE(FileSystem::writeFileAtomically(ProtocolHelper::protocolCacheDir() + "/reply", std::string(1000, 'r')));
    // The two files make 3000 + 1000 = 4000 bytes. The check allows more, since the folders may
    // hold other files.
    EXPECT_GE(Config::cacheSize(), 4000);
    Config::setLastRefreshDate_forKey(Date(7), "gift_list");
    auto manager = DatabaseManager::sharedDatabaseManager();
    manager->setNewsReadedWithNewsId(42);
    ASSERT_TRUE(manager->newsHasReaded(42));

    // Besides the files, this has to reset the refresh times and the marks for news already read.
    Config::clearCache();
    // The reply archives are gone before the video history is cleared.
    EXPECT_EQ(cleared, (std::vector<std::string> { "search history", "video history after 0" }));
    EXPECT_EQ(Config::cacheSize(), 0);
    EXPECT_EQ(Config::lastRefreshDateForKey("gift_list"), Date(0));
    EXPECT_FALSE(manager->newsHasReaded(42));
    // The callbacks hold a reference to the local `cleared`, so they must be taken out before the
    // test returns. The next clearing also shows that missing callbacks are tolerated.
    Config::setSearchHistoryClearer({});
    Config::setVideoHistoryClearer({});
    Config::clearCache();
    EXPECT_EQ(cleared.size(), 2u);
}

TEST_F(SettingsTest, OpenStrategyZonesIgnoreIdsBelowOne)
{
    Config::addStrategyID(0);
    Config::addStrategyID(-3);
    EXPECT_FALSE(Config::isExistStrategyViewWithStrategyID(0));
    EXPECT_FALSE(Config::isExistStrategyViewWithStrategyID(-3));
    Config::addStrategyID(11);
    // Added twice but removed once below, after which it must be gone: zones are not counted.
    Config::addStrategyID(11);
    Config::addStrategyID(12);
    EXPECT_TRUE(Config::isExistStrategyViewWithStrategyID(11));
    Config::removeStrategyID(11);
    EXPECT_FALSE(Config::isExistStrategyViewWithStrategyID(11));
    EXPECT_TRUE(Config::isExistStrategyViewWithStrategyID(12));
}

TEST_F(SettingsTest, ShareCredentialsLiveInTheKeychain)
{
    // The 250 lies outside ASCII, so a blob handled as plain text could come back changed.
    const Bytes blob { 1, 2, 3, 250 };
    Config::saveSinaWeiboCredentialData(blob);
    // An empty blob counts as no credentials and reads back as absent.
    Config::saveQQSpaceCredentialData({});
    EXPECT_EQ(Config::sinaWeiboCredentialData(), blob);
    EXPECT_EQ(Config::QQSpaceCredentialData(), std::nullopt);
    EXPECT_TRUE(stored("kSinaWeiboCredentialKey-fjdaljfd").isNull());

    // A blob left in user defaults by an earlier installation moves over.
    NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(Bytes { 9, 8 }), "kQQSpaceCredentialKey-fdajfds");
    // This read performs the move: it returns the old blob and takes it out of the user defaults.
    // The second read can then find it only in the keychain.
    EXPECT_EQ(Config::QQSpaceCredentialData(), (Bytes { 9, 8 }));
    EXPECT_TRUE(stored("kQQSpaceCredentialKey-fdajfds").isNull());
    EXPECT_EQ(Config::QQSpaceCredentialData(), (Bytes { 9, 8 }));

    // Despite its name, this call removes the QQSpace credentials.
    Config::removePelKoCrendential();
    Config::removeSinaWeiboCrendental();
    EXPECT_EQ(Config::QQSpaceCredentialData(), std::nullopt);
    EXPECT_EQ(Config::sinaWeiboCredentialData(), std::nullopt);
    Config::saveTencentWeiboCredentialData(blob);
    EXPECT_EQ(Config::tencentWeiboCredentialData(), blob);
    Config::removeTencentCrendential();
    EXPECT_EQ(Config::tencentWeiboCredentialData(), std::nullopt);
}

TEST_F(SettingsTest, WifiDownloadsAreOneListWhateverTheKey)
{
    EXPECT_EQ(Config::getVideoFromWifiDownLoadForKey("kWifiVideoArray"), std::nullopt);
    // Stored under one key and read under another, as the key plays no part. Order and the
    // repeated 101 are kept.
    Config::setAutoDownLoadVideo_forKey(Array { 101, 102, 101 }, "anything");
    EXPECT_EQ(Config::getVideoFromWifiDownLoadForKey("kWifiVideoArray"), (Array { 101, 102, 101 }));
    // Removing with an empty array and yet another key clears the whole list.
    Config::removeWifiVideoArray_forKey({}, "other");
    EXPECT_EQ(Config::getVideoFromWifiDownLoadForKey(""), std::nullopt);
}

TEST_F(SettingsTest, SubscribedColumnsComeBackAsModels)
{
    auto first = std::make_shared<AppProperty>();
    first->key = "column-1";
    first->propertyID = 7;
    auto second = std::make_shared<AppProperty>();
    second->key = "column-2";
    // `second` goes into both lists, which shows that, unlike the Wi-Fi downloads, columns are
    // kept apart by key.
    Config::setSubscribedColumns_withKey({ first, second }, "video");
    Config::setSubscribedColumns_withKey({ second }, "news");

    // The class info tells Config which model type to rebuild from the stored data.
    auto columns = Config::subscribedColumnsForKey("video", AppProperty::classInfo());
    ASSERT_EQ(columns.size(), 2u);
    auto column = std::dynamic_pointer_cast<AppProperty>(columns[0]);
    ASSERT_TRUE(column);
    EXPECT_EQ(column->key, "column-1");
    EXPECT_EQ(column->propertyID, 7);
    EXPECT_EQ(Config::subscribedColumnsForKey("news", AppProperty::classInfo()).size(), 1u);
    // A key that was not saved gives an empty list.
    EXPECT_TRUE(Config::subscribedColumnsForKey("pictures", AppProperty::classInfo()).empty());
}

TEST_F(SettingsTest, VideoCacheFolderIsMadeWhenMissing)
{
    // Asking for the path is what creates the folder.
    std::string folder = Config::videoCacheDir();
    EXPECT_EQ(folder, Sandbox::cachesDirectory() + "/Videos");
    EXPECT_TRUE(FileSystem::isDirectory(folder));
}
