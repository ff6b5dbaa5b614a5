/*
 * Checks how remote settings travel from the portal's reply into the app. A test takes the
 * portal's standing reply or installs its own route, sends an AppPropertyRequest and reads the
 * models its delegate received; AppPropertyApplier then writes them into Config, whose getters are
 * compared with the expected values. Applying and announcing are two calls, and applying comes
 * first, so that a screen woken by a notification already reads the new flags. Tests about single
 * values skip the network and pass properties built by hand to the applier.
 */
#include "ShellRequestTest.h"

#include "shell/AppPropertyApplier.h"
#include "shell/Config.h"
#include "shell/Model/AppProperty.h"
#include "shell/Model/AppPropertyList.h"
#include "shell/Protocol/AppPropertyRequest.h"

namespace {

// Spelled out a second time in the route that fetch(body) installs, so the two have to change
// together.
constexpr const char* sysPropertyPath = "/content/cms/v3/rest/sys/sysProperty";

// Builds the models straight from text, without a request. Callers dereference the result
// unchecked, so the text must be a JSON array.
std::shared_ptr<AppPropertyList> listOf(std::string_view json)
{
    return ModelList::createWithArray<AppPropertyList>(JSON::parseOrNull(json));
}

} // namespace

class AppPropertyTest : public ShellRequestTest {
protected:
    // The list the delegate received for a reply of `body`.
    std::shared_ptr<AppPropertyList> fetch(std::string_view body)
    {
        // The body is spliced in as raw JSON, not quoted as a string, so it must be valid JSON by
        // itself; otherwise the whole route text breaks. Broken JSON can still be tested inside a
        // string value.
        addRoute(R"({"name": "test.sysProperty", "method": "POST", "path": "/content/cms/v3/rest/sys/sysProperty", "body": )"
            + std::string(body) + "}");
        return fetch();
    }

    // Records the names of the settings notifications, with " with object"
    // for one posted with an object.
    void observeSettingsNotifications()
    {
        // Register before the step under test, because a notification posted earlier would not be
        // recorded. The order of this list does not matter: `heard` follows the order of posting.
        for (const char* name : { AppPropertyApplier::refreshAfterConfigRequestNotification, AppPropertyApplier::headPageReloadNotification,
                 AppPropertyApplier::configurationItemNotification }) {
            observers.push_back(NSNotificationCenter::defaultCenter().addObserver(name, nullptr, [this](const NSNotification& note) {
                heard.push_back(note.name + (note.object ? " with object" : ""));
            }));
        }
    }

    // Uses whatever route is in force and gives null when no outcome arrives in time or the
    // request fails without a result, so callers assert on the pointer first.
    std::shared_ptr<AppPropertyList> fetch()
    {
        auto delegate = makeDelegate();
        auto request = std::make_shared<AppPropertyRequest>();
        request->delegate = delegate;
        request->requestAppProperty();
        // The wait comes first in the condition, since results are filled in only while it runs;
        // the empty check then guards results[0].
        if (!waitForOutcomes(*delegate) || delegate->results.empty())
            return nullptr;
        return delegate->results[0].modelAs<AppPropertyList>();
    }

    // Shared by the notification callbacks and the top screen callback, which makes the order
    // between the two kinds visible.
    std::vector<std::string> heard;
    // Declared after `heard` and therefore destroyed before it, as the callbacks write to that
    // vector.
    std::vector<NotificationObserver> observers;
};

TEST_F(AppPropertyTest, PropertiesArriveAsModelsAndTheActivePagesAreArchived)
{
    auto properties = fetch();
    ASSERT_TRUE(properties);
    ASSERT_EQ(properties->count(), 18u);
    auto first = properties->objectAtIndex<AppProperty>(0);
    EXPECT_EQ(first->propertyID, 1);
    EXPECT_EQ(first->key, "qita");
    EXPECT_EQ(first->value, "1");
    EXPECT_EQ(first->desc, "图片、礼包、端游");
    EXPECT_EQ(first->plat, 2);
    EXPECT_EQ(first->version, "3.1");

    auto sent = requestsTo(sysPropertyPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // The request sends an empty JSON object, which is not the same as an empty body.
    EXPECT_EQ(JSON::parseOrNull(sent[0].bodyText()), Value(Dictionary {}));

    // A second request object reads the archive, so the pages were kept outside the request that
    // fetched them.
    AppPropertyRequest other;
    EXPECT_EQ(other.getCacheData(), JSON::parseOrNull(R"([{"title": "夏日活动", "url": "http://www.orvik.example/act/summer"}])"));
}

TEST_F(AppPropertyTest, OddRepliesGiveWhatTheyHold)
{
    auto one = fetch(R"({"result": [{"id": 3, "key": "tab_pay", "value": "1", "plat": 2}]})");
    ASSERT_TRUE(one);
    ASSERT_EQ(one->count(), 1u);
    EXPECT_EQ(one->objectAtIndex<AppProperty>(0)->propertyID, 3);
    EXPECT_EQ(one->objectAtIndex<AppProperty>(0)->value, "1");
    // This reply had no activePage entry, so there is nothing to read back.
    EXPECT_EQ(AppPropertyRequest().getCacheData(), std::nullopt);

    // firstValue counts only when count is above zero; rows with an empty list leave it blank.
    struct Case {
        const char* body;
        size_t count;
        const char* firstValue;
    };
    // A missing result, or one that is an object instead of an array, gives an empty list and not
    // a failure. Values that are not strings become text: the number 1 turns into "1", and an
    // object into JSON indented by two spaces. The activePage row stands last, so the archive read
    // after the loop is the one it left.
    const Case cases[] = {
        { R"({"status": "ok"})", 0, "" },
        { R"({"result": {"key": "qita"}})", 0, "" },
        { R"({"result": [{"key": "liveplayer", "value": 1}]})", 1, "1" },
        { R"({"result": [{"key": "game_page", "value": {"pic": "p.png"}}]})", 1, "{\n  \"pic\" : \"p.png\"\n}" },
        { R"({"result": [{"key": "activePage", "value": "not json ["}]})", 1, "not json [" },
    };
    for (const auto& [body, count, firstValue] : cases) {
        SCOPED_TRACE(body);
        auto properties = fetch(body);
        ASSERT_TRUE(properties);
        ASSERT_EQ(properties->count(), count);
        if (count) {
            EXPECT_EQ(properties->objectAtIndex<AppProperty>(0)->value, firstValue);
        }
    }
    // A value that is not JSON is archived as nothing.
    EXPECT_EQ(AppPropertyRequest().getCacheData(), std::nullopt);
}

TEST_F(AppPropertyTest, AnUnreadableReplyFailsSilentlyAndChangesNothing)
{
    // A good fetch fills the archive first; without it the last check could not tell "left alone"
    // from "never written".
    ASSERT_TRUE(fetch());
    ASSERT_TRUE(portal().setFault("content.sysProperty", PortalFault { .kind = PortalFault::Kind::Malformed }));
    auto delegate = makeDelegate();
    auto request = std::make_shared<AppPropertyRequest>();
    request->delegate = delegate;
    request->requestAppProperty();
    ASSERT_TRUE(waitForOutcomes(*delegate));
    // The delegate still hears of the failure, as code -1; "silently" means that no toast is
    // shown.
    EXPECT_EQ(delegate->codes, std::vector<int32_t> { -1 });
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(request->getCacheData().has_value());
}

TEST_F(AppPropertyTest, TheReplySetsTheFlagsAndThenTheScreensHearOfIt)
{
    observeSettingsNotifications();
    auto properties = fetch();
    ASSERT_TRUE(properties);
    AppPropertyApplier::applyAppProperties(*properties);
    // The callback runs before the three notifications. None of the recorded names ends in " with
    // object", so they are posted without one.
    AppPropertyApplier::postSettingsNotifications([&] { heard.push_back("top screen"); });
    EXPECT_EQ(heard, (std::vector<std::string> { "top screen", "refreshAfterConfigRequest", "HeadPageReloadWithSettingFinished", "ConfigurationItem_IOS_V3.1" }));

    EXPECT_TRUE(Config::enableQita());
    EXPECT_TRUE(Config::enableAD());
    EXPECT_TRUE(Config::enableGame());
    EXPECT_TRUE(Config::enableLibao());
    EXPECT_TRUE(Config::isStartAdHidden());
    EXPECT_TRUE(Config::isTabbarMyHidden());
    EXPECT_TRUE(Config::isTabbarStrategyHidden());
    EXPECT_FALSE(Config::isTabbarJiaoyiHidden());
    EXPECT_TRUE(Config::isAppScoreHidden());
    EXPECT_EQ(Config::livePlayerDecodingType(), 2);
    EXPECT_EQ((*Config::getTabbar_Pay())["url"], Value("http://www.orvik.example/trade/"));
    EXPECT_EQ(Config::titlePCGameRankIndex(1), "热门排行榜");
    EXPECT_EQ(Config::getEightEntryData()->size(), 2u);
    EXPECT_TRUE(Config::hasNewActivity());
    EXPECT_EQ(Config::newActivityTimestamp(), "20150601");
    EXPECT_TRUE(Config::ifMainChannel("orvik000001"));
    EXPECT_EQ(Config::getMenu_Entry(), (Dictionary { { "libao", "1" } }));
    // Properties the reply leaves out keep their values.
    EXPECT_FALSE(Config::isTabbarShowHidden());
    EXPECT_FALSE(Config::isLocalAdHidden());
}

TEST_F(AppPropertyTest, FlagsReadIntegersOrBooleansAsTheirKeyWants)
{
    // `read` is called after the property is applied, so a row tests the applier's parsing and the
    // Config getter together.
    struct Case {
        const char* key;
        const char* value;
        std::function<bool()> read;
        bool expected;
    };
    // The key decides how its text is read. For qita it is an integer: "true" has no leading
    // digits and counts as 0, while "2" is not zero and switches it on. For show it is boolean
    // text, so "true" and "YES" both switch it on. The "0" row for show follows those two and
    // therefore proves that the flag can go back to off.
    const Case cases[] = {
        { "qita", "true", Config::enableQita, false },
        { "qita", "2", Config::enableQita, true },
        { "guanggao", " 0", Config::enableAD, false },
        { "show", "true", Config::isTabbarShowHidden, true },
        { "show", "YES", Config::isTabbarShowHidden, true },
        { "show", "0", Config::isTabbarShowHidden, false },
        { "guanggao_local", "t", Config::isLocalAdHidden, true },
        { "TOP10", "no", Config::isFirstTopHidden, false },
        { "search", "007", Config::isSearchPageOptionHidden, true },
        { "AppDownload", "abc", Config::enableAppDownLoad, false },
        { "hide_down_btn", "1", Config::hiddenDownLoadBtn, true },
        { "show_download", "1", Config::StrategyBestTapCell, true },
        { "page_AD_download", "1", Config::enablePageAdDownload, true },
    };
    for (const auto& [key, value, read, expected] : cases) {
        SCOPED_TRACE(std::string(key) + "=" + value);
        AppProperty property;
        property.key = key;
        property.value = value;
        AppPropertyApplier::applyAppProperty(property);
        EXPECT_EQ(read(), expected);
    }
}

TEST_F(AppPropertyTest, TextValuesFollowTheirRules)
{
    // Fills the settings with good values that the second list then tries to replace. The
    // backslashes belong to the JSON: eight_entry carries an array written as text inside a
    // string.
    AppPropertyApplier::applyAppProperties(*listOf(R"([
        {"key": "eight_entry", "value": "[{\"key\": \"paihang\"}]"},
        {"key": "video_no_AD", "value": "7,8"},
        {"key": "video_column_no_AD", "value": "3"},
        {"key": "ShowMobile", "value": "1"},
        {"key": "kaifukaice", "value": "0"},
        {"key": "unknown", "value": "1"}])"));
    // Sends an object where an array is wanted, two empty texts and an entry with no value at all.
    AppPropertyApplier::applyAppProperties(*listOf(R"([
        {"key": "eight_entry", "value": "{\"key\": \"paihang\"}"},
        {"key": "video_no_AD", "value": ""},
        {"key": "video_column_no_AD"},
        {"key": "ShowMobile", "value": ""}])"));
    EXPECT_EQ(Config::getEightEntryData(), JSON::parseOrNull(R"([{"key": "paihang"}])").asArray());
    // Neither the empty text nor the missing value replaced the lists, so 8 is still found in
    // "7,8" and 3 in "3".
    EXPECT_TRUE(Config::HiddenVideoAd(8));
    EXPECT_TRUE(Config::HiddenVideoCloumAd(3));
    // ShowMobile differs: its empty text is stored and read back as an empty string, not as an
    // absent one.
    EXPECT_EQ(Config::hasShowMobile(), "");
    // kaifukaice lands in the menu entries under its own key, with the text as sent.
    EXPECT_EQ(Config::getMenu_Entry(), (Dictionary { { "kaifukaice", "0" } }));
    // A key the applier does not know leaves no trace in the user defaults.
    EXPECT_TRUE(stored("unknown").isNull());
}

TEST_F(AppPropertyTest, NewActivityComparesStampsAsText)
{
    auto apply = [](const char* value) {
        AppProperty property;
        property.key = "apphuodong";
        property.value = value;
        AppPropertyApplier::applyAppProperty(property);
    };
    struct Step {
        const char* value;
        bool hasNew;
        const char* stamp;
    };
    // The steps share the stored stamp, so their order matters. Repeating "20150601" is not new,
    // "20150702" sorts after it and is, and an empty text leaves the stamp alone. "20150615" sorts
    // before "20150702", so it is not new, yet it still replaces the stored stamp.
    const Step steps[] = {
        { "20150601", true, "20150601" },
        { "20150601", false, "20150601" },
        { "20150702", true, "20150702" },
        { "", false, "20150702" },
        { "20150615", false, "20150615" },
    };
    for (const auto& [value, hasNew, stamp] : steps) {
        SCOPED_TRACE(value);
        apply(value);
        EXPECT_EQ(Config::hasNewActivity(), hasNew);
        EXPECT_EQ(Config::newActivityTimestamp(), stamp);
    }

    // With the recorded stamp gone, "7" has none to be measured against and is still not reported
    // as new.
    NSUserDefaults::standardUserDefaults()->removeObjectForKey("kNewActivityTimestampKey-fdafa");
    apply("7");
    EXPECT_FALSE(Config::hasNewActivity());
}

TEST_F(AppPropertyTest, AnEmptyListStillTellsTheScreens)
{
    observeSettingsNotifications();
    AppPropertyApplier::applyAppProperties(AppPropertyList());
    // An empty callback is allowed; the three notifications go out all the same, even though
    // nothing was applied.
    AppPropertyApplier::postSettingsNotifications({});
    EXPECT_EQ(heard, (std::vector<std::string> { "refreshAfterConfigRequest", "HeadPageReloadWithSettingFinished", "ConfigurationItem_IOS_V3.1" }));
}
