/*
 * Checks the settings that Config keeps as text: comma-separated id lists, JSON values, display
 * texts with defaults, menu entries and push tag records. The tests write through the setters and
 * read back through the getters, and look at the raw user defaults through stored() where the
 * stored form matters. What they pin down is mostly what happens to empty, malformed or partly
 * matching text, since that decides whether an earlier value survives.
 */
#include "ShellTestSupport.h"

#include "platform/foundation/JSON.h"
#include "shell/Config.h"

#include <string>

TEST_F(SettingsTest, IdListsMatchWholeEntries)
{
    EXPECT_FALSE(Config::HiddenVideoCloumAd(12));
    Config::setHiddenVideoCloumAd("5,12,30");
    EXPECT_TRUE(Config::HiddenVideoCloumAd(12));
    EXPECT_TRUE(Config::HiddenVideoCloumAd(30));
    // 3 occurs inside "30" but is not an entry of its own, so a plain substring search would fail
    // here.
    EXPECT_FALSE(Config::HiddenVideoCloumAd(3));
    // The same trap from the other side: "512" ends in 12.
    Config::setHiddenVideoCloumAd("512");
    EXPECT_FALSE(Config::HiddenVideoCloumAd(12));

    // This is 2^53 + 1, which a double cannot hold; an id passed through one would come back as
    // 9007199254740992 and miss the entry.
    Config::setHiddenVideoAd("9007199254740993");
    EXPECT_TRUE(Config::HiddenVideoAd(9007199254740993));
    EXPECT_EQ(stored("HiddenVedioAd"), Value("9007199254740993"));

    EXPECT_FALSE(Config::ifMainChannel("orvik000001"));
    Config::setMainChannel("appstore001,orvik000001");
    EXPECT_TRUE(Config::ifMainChannel("orvik000001"));
    EXPECT_FALSE(Config::ifMainChannel("orvik"));
    EXPECT_FALSE(Config::ifMainChannel(""));
    // Empty text does replace the channel list, so the channel that matched before no longer does.
    Config::setMainChannel("");
    EXPECT_FALSE(Config::ifMainChannel("orvik000001"));
}

TEST_F(SettingsTest, JSONSettingsKeepTheirValueUnlessTheTextIsOfTheirKind)
{
    Config::setEightEntryData(R"([{"name": "排行", "key": "paihang"}])");
    Config::setTabbar_Pay(R"({"url": "http://www.orvik.example/trade/"})");
    // Covers valid JSON of the wrong kind, cut-off JSON, empty text, a JSON null and a bare
    // string.
    for (const char* bad : { R"({"name": "排行"})", "[1, 2", "", "null", "\"text\"" }) {
        SCOPED_TRACE(bad);
        Config::setEightEntryData(bad);
        // The object is wrong for the eight entries but right for Tabbar_Pay, so that round sends
        // Tabbar_Pay an array instead.
        Config::setTabbar_Pay(std::string(bad) == R"({"name": "排行"})" ? "[1]" : bad);
        EXPECT_EQ(Config::getEightEntryData(), JSON::parseOrNull(R"([{"name": "排行", "key": "paihang"}])").asArray());
        EXPECT_EQ((*Config::getTabbar_Pay())["url"], Value("http://www.orvik.example/trade/"));
    }
    // Bad text cannot remove the entries, so removal has its own call.
    Config::clearEightEntryData();
    EXPECT_EQ(Config::getEightEntryData(), std::nullopt);

    Config::setFirst_Title(R"({"news": "今日要闻"})");
    EXPECT_EQ((*Config::getFirst_Title())["news"], Value("今日要闻"));
}

TEST_F(SettingsTest, ConfigTextsFallBackToTheirDefaults)
{
    EXPECT_EQ(Config::titlePCGameRankIndex(0), "新游期待榜");
    EXPECT_EQ(Config::titlePCGameRankIndex(1), "热门排行榜");
    // The keys count from 1 while the index counts from 0: index 0 reads "1". Key "2" holds an
    // empty title, so index 1 keeps its default.
    Config::setPCGameRankConfig(R"({"1": "期待榜", "2": ""})");
    EXPECT_EQ(Config::titlePCGameRankIndex(0), "期待榜");
    EXPECT_EQ(Config::titlePCGameRankIndex(1), "热门排行榜");
    // An index with no entry falls back to the same text as index 1.
    EXPECT_EQ(Config::titlePCGameRankIndex(-4), "热门排行榜");

    EXPECT_EQ(Config::nameGamePageConfig(), "游戏必玩");
    EXPECT_EQ(Config::picGamePageConfig(), std::nullopt);
    // A null name counts as missing and gives the default, while the picture beside it is still
    // used.
    Config::setGamePageConfig(R"({"pic": "http://img.orvik.example/g.png", "name": null})");
    EXPECT_EQ(Config::picGamePageConfig(), "http://img.orvik.example/g.png");
    EXPECT_EQ(Config::nameGamePageConfig(), "游戏必玩");

    EXPECT_EQ(Config::getVideoRelatedTitle(), "相关视频");
    Config::setVideoRelatedTitle("");
    EXPECT_EQ(Config::getVideoRelatedTitle(), "相关视频");
    Config::setVideoRelatedTitle("更多视频");
    EXPECT_EQ(Config::getVideoRelatedTitle(), "更多视频");

    EXPECT_EQ(Config::localPushForGiftText(), "即将开始发放，请及时前往领取");
    EXPECT_EQ(Config::localPushForActivityText(), "您预定的活动开始了");
    // Reading a default text does not store it.
    EXPECT_TRUE(stored("localPushForGiftText").isNull());
    Config::setLocalPushForGiftText("礼包开抢啦");
    EXPECT_EQ(Config::localPushForGiftText(), "礼包开抢啦");
}

TEST_F(SettingsTest, MenuEntriesAndRawValuesAreKeptAsSent)
{
    Config::setMenu_Entry_withValue("paihang", "1");
    Config::setMenu_Entry_withValue("libao", "0");
    // A second value for the same key replaces the first and leaves the other entries in place.
    Config::setMenu_Entry_withValue("paihang", "2");
    EXPECT_EQ(Config::getMenu_Entry(), (Dictionary { { "paihang", "2" }, { "libao", "0" } }));

    Config::setShowMobile("13800000000");
    EXPECT_EQ(Config::hasShowMobile(), "13800000000");
    Config::removeShowMobile("ShowMobile");
    EXPECT_EQ(Config::hasShowMobile(), std::nullopt);

    Config::setNewActivityTimestamp("20150601");
    // An empty stamp is ignored, so the earlier one stays.
    Config::setNewActivityTimestamp("");
    EXPECT_EQ(Config::newActivityTimestamp(), "20150601");
}

TEST_F(SettingsTest, PushTagRecordsBelongToTheRunningBuild)
{
    // The build's version becomes part of the key, which is what ties a record to one build.
    EXPECT_EQ(Config::getSaveKeyWithName("setVersionTag+sdf"), "setVersionTag+sdf-3.1.0");
    Config::setVersionTag("V_3.1.0");
    Config::setChannelTag("C_orvik000001");
    Config::setPushTagRequestOk(true);
    Config::setBindXGPushSuccess(true);
    EXPECT_EQ(Config::isVersionTag(), "V_3.1.0");
    EXPECT_EQ(Config::isChannelTag(), "C_orvik000001");
    EXPECT_EQ(stored("setChannelTag+dfd-3.1.0"), Value("C_orvik000001"));
    EXPECT_TRUE(Config::isPushTagRequestOK());

    // An empty tag reads back as none. The tag is then set again, so that the check after the
    // version change has something to lose.
    Config::setChannelTag("");
    EXPECT_EQ(Config::isChannelTag(), std::nullopt);
    Config::setChannelTag("C_orvik000001");

    // With version 3.2.0 the keys end in "-3.2.0", so the records saved under "-3.1.0" are not
    // found. The push binding is not tied to the version and stays true.
    bundle.write("Info.json", std::string(R"({"CFBundleIdentifier": "app.orvik", "CFBundleShortVersionString": "3.2.0", "CFBundleVersion": "3.2.0"})"));
    EXPECT_EQ(Config::isVersionTag(), std::nullopt);
    EXPECT_EQ(Config::isChannelTag(), std::nullopt);
    EXPECT_FALSE(Config::isPushTagRequestOK());
    EXPECT_TRUE(Config::isBindXGPushSuccess());
}
