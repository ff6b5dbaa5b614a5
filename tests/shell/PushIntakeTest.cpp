/*
 * Feeds push payloads and device tokens to the router and checks what a user or the server would
 * notice: alerts, opened screens, reports, tags and requests. A payload comes in by one of two
 * ways, as a foreground push through receive or as launch options. A foreground push is queued and
 * announced by an alert, while a launch push waits in the queue until
 * dealPushOrSchemeWhenAppLaunched runs with the host marked as launched. The later tests follow
 * registration, binding, tags and local push settings, whose results live in user defaults and the
 * shared push service. A second manager can therefore play the next launch within one test.
 */
#include "RouterTestSupport.h"

#include "platform/foundation/Crypto.h"
#include "platform/foundation/JSON.h"
#include "shell/Protocol/DeleteVAndC.h"
#include "platform/services/RemoteNotificationService.h"

#include <algorithm>

namespace {

// These are compared with the recorded requests through requestsTo, so a test can count calls to
// one endpoint or read the body sent to it.
constexpr const char* bindPath = "/content/push/rest/collection/bindUserToken/xinge";
constexpr const char* tagPath = "/content/push/rest/push/deleteVandC";
constexpr const char* localPushPath = "/content/push/rest/push/localPush";
constexpr const char* versionPath = "/content/cms/v3/rest/sp/appVersion";

Value payload(std::string_view json)
{
    return JSON::parseOrNull(json);
}

// Hands the system's push token to the router, as the app's delegate does.
class TokenForwardingDelegate : public UIApplicationDelegate {
public:
    // The count rises before the token is passed on, so it records how often the system delivered
    // a token, whatever the router then makes of it. The first-launch test uses it to show that a
    // second launch doesn't register again.
    void application_didRegisterForRemoteNotificationsWithDeviceToken(UIApplication&, const Bytes& token) override
    {
        ++tokens;
        router->didRegisterForRemoteNotificationsWithDeviceToken(token);
    }

    // Must be set before a token arrives, because the callback dereferences it unchecked. It can
    // be swapped between launches while the count runs on.
    std::shared_ptr<PushAndSchemeManager> router;
    int tokens = 0;
};

// Nests the payload under the remote notification key, the shape in which a launch caused by a
// push delivers it. A launch without a push is played by passing an empty Value instead.
Value launchOptions(std::string_view json)
{
    return Value(Dictionary { { UIApplicationLaunchOptionsRemoteNotificationKey, payload(json) } });
}

} // namespace

class PushIntakeTest : public RouterTest {
protected:
    void receive(std::string_view json)
    {
        router->application_didReceiveRemoteNotification(UIApplication::sharedApplication(), payload(json));
    }

    // Gives the types in queue order, so a comparison checks both which pushes wait and their
    // sequence. A web push, which has only an address, shows up as 0.
    std::vector<int32_t> queuedTypes() const
    {
        std::vector<int32_t> types;
        for (const auto& model : router->pushModelArray())
            types.push_back(model->pushType);
        return types;
    }

    // Writes straight to user defaults, so that a launch finds a token in place without going
    // through registration.
    void storeToken(const std::string& token)
    {
        NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(token), PushAndSchemeManager::deviceTokenKey);
    }

    // Reads the persisted flag rather than the tags themselves. It turns true once all topic tags
    // are accepted and stays false if one is refused, which makes it a fit condition for runUntil.
    static bool topicTagsDone() { return NSUserDefaults::standardUserDefaults()->boolForKey(PushAndSchemeManager::firstLaunchTagsKey); }

    // The order in the literal doesn't matter, since the set sorts its strings. The sorted order
    // is what std::ranges::includes relies on further down.
    static std::set<std::string> topicTags() { return { "3_", "1_", "2_", "28_", "9_", "24_" }; }
};

// Alert tags count up from 5000, so after two pushes the next free tag is 5002. Both models stay
// queued while their alerts are open, and nothing opens until the user answers.
TEST_F(PushIntakeTest, ForegroundPushesAreAnnouncedAndAVideoPushClosesEveryAlert)
{
    enableEverything();
    UIApplication::sharedApplication().setApplicationIconBadgeNumber(3);
    receive(R"({"aps": {"alert": "新闻来了"}, "p": 3, "i": 7, "s": "/ops/news/"})");
    receive(R"({"aps": {"alert": "视频来了"}, "p": 1, "i": 8})");
    EXPECT_EQ(UIApplication::sharedApplication().applicationIconBadgeNumber(), 0);
    auto alerts = shownAlerts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(router->alertArray()[0]->tag(), 5000);
    EXPECT_EQ(router->alertArray()[1]->tag(), 5001);
    EXPECT_EQ(router->alertArray()[1]->title(), "消息");
    EXPECT_EQ(router->alertArray()[1]->message(), "视频来了");
    EXPECT_EQ(router->pushLocalTag(), 5002);
    EXPECT_EQ(queuedTypes(), (std::vector<int32_t> { 3, 1 }));
    EXPECT_TRUE(opened().empty());

    // Answering the video alert also discards the waiting news push: its alert closes, its model
    // leaves the queue and it is neither opened nor reported. Only content 8 is opened.
    tap(router->alertArray()[1], "查看");
    EXPECT_TRUE(shownAlerts().empty());
    EXPECT_TRUE(router->alertArray().empty());
    EXPECT_TRUE(router->pushModelArray().empty());
    EXPECT_EQ(opened(), (std::vector<RouteScreenRequest> { { .screen = RouteScreen::VideoPlayerViewController, .contentId = 8, .sourceType = 8 } }));
    EXPECT_EQ(pushReports(), (std::vector<std::string> { "视频通知" }));
}

// Unlike a video alert, a news alert takes only its own model with it. The tags start as 5000,
// 5001 and 5002 and aren't renumbered when an alert goes, so a tag still finds its push after the
// array has shifted.
TEST_F(PushIntakeTest, ANewsAlertAnswersForItselfAndAPutAwayAlertLeavesNothing)
{
    receive(R"({"aps": {"alert": "一"}, "p": 3, "i": 1})");
    receive(R"({"aps": {"alert": "二"}, "p": 3, "i": 2})");
    receive(R"({"aps": {"alert": "三"}, "p": 11, "i": 3, "t": "专区"})");
    ASSERT_EQ(shownAlerts().size(), 3u);

    // Both news pushes have type 3, so the type can't tell them apart. Content id 2 shows that the
    // tapped alert was matched to its own model.
    tap(router->alertArray()[1], "查看");
    EXPECT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].contentId, 2);
    ASSERT_EQ(router->alertArray().size(), 2u);
    EXPECT_EQ(router->alertArray()[0]->tag(), 5000);
    EXPECT_EQ(shownAlerts().size(), 2u);

    // Cancelling removes the model as well as the alert. The queue has gone from 3, 3, 11 to 3, 11
    // and now to 11, whose alert still carries tag 5002.
    tap(router->alertArray()[0], "取消");
    EXPECT_EQ(opened().size(), 1u);
    EXPECT_EQ(queuedTypes(), std::vector<int32_t> { 11 });
    ASSERT_EQ(router->alertArray().size(), 1u);
    EXPECT_EQ(router->alertArray()[0]->tag(), 5002);
}

// With a video or live player on top, a push is dropped for good: it is neither announced nor
// queued for later. A link is still followed.
TEST_F(PushIntakeTest, APlayerOnTopIsNeverInterruptedByAPushButLinksStillRoute)
{
    enableEverything();
    for (const char* link : { "app.orvik://gl/video?id=5", "app.orvik://gl/gamelive?liveroomid=6" }) {
        SCOPED_TRACE(link);
        // Goes back to the root so that the second pass starts without the screens opened by the
        // first one.
        host->navigation->setViewControllers({ host->root });
        router->dealOpenUrlWithUrl(URL(link));
        receive(R"({"aps": {"alert": "新闻"}, "p": 3, "i": 7})");
        receive(R"({"aps": {"alert": "网页"}, "URL": "http://www.orvik.example/a"})");
        EXPECT_TRUE(shownAlerts().empty());
        EXPECT_TRUE(router->pushModelArray().empty());

        router->dealOpenUrlWithUrl(URL("app.orvik://gl/news?id=9"));
        // The list of opened screens grows over both passes, so only its last entry belongs to the
        // link just handled.
        EXPECT_EQ(opened().back().contentId, 9);
    }
    EXPECT_NE(logText().find("player is on top"), std::string::npos);
}

// The same push takes two paths depending on the top screen. Elsewhere it sets the new-feedback
// flag and shows an alert; on the feedback screen it makes that screen fetch replies and leaves
// flag, alerts and queue alone.
TEST_F(PushIntakeTest, AFeedbackPushRefreshesTheFeedbackScreenOnTopAndIsAnnouncedElsewhere)
{
    receive(R"({"aps": {"alert": "回复"}, "p": 16})");
    EXPECT_TRUE(Config::hasNewFeedback());
    ASSERT_EQ(shownAlerts().size(), 1u);
    tap(router->alertArray()[0], "查看");
    ASSERT_EQ(opened().size(), 1u);
    // The navigation stack holds base pointers, so the cast both proves that the feedback screen
    // is on top and gives access to its fetch counter.
    auto feedback = std::dynamic_pointer_cast<TestFeedbackScreen>(host->navigation->viewControllers().back());
    ASSERT_TRUE(feedback);

    // Cleared by hand, because a value left over from the first push would hide whether the second
    // one sets it.
    Config::setHasNewFeedback(false);
    receive(R"({"aps": {"alert": "又回复"}, "p": 16})");
    EXPECT_EQ(feedback->replyFetches, 1);
    EXPECT_FALSE(Config::hasNewFeedback());
    EXPECT_TRUE(shownAlerts().empty());
    EXPECT_TRUE(router->pushModelArray().empty());
}

// Each row is sent twice, with its switch off and then on, so the missing alert is shown to come
// from the switch and not from the payload. None of these payloads has an alert text, and an alert
// appears all the same once the switch is on.
TEST_F(PushIntakeTest, ForegroundSwitchesDropPushesWithoutAnAlert)
{
    struct SwitchCase {
        const char* payload;
        // Points to a static setter of Config, which lets the table name the switch that governs
        // each row.
        void (*setSwitch)(bool);
    };
    const SwitchCase cases[] = {
        { R"({"URL": "http://www.orvik.example/a"})", &Config::setEnableQita },
        { R"({"p": 13, "i": 1})", &Config::setEnableQita },
        { R"({"p": 1001, "i": 1})", &Config::setEnableQita },
        { R"({"p": 2, "i": 1})", &Config::setEnableQita },
        { R"({"p": 40005, "i": 1})", &Config::setEnableQita },
        { R"({"p": 40004, "i": 1})", &Config::setEnableGame },
        // In the foreground the App Store push follows the app-download switch.
        { R"({"p": 40007, "i": 1, "u": "https://apps.apple.example/app/id1"})", &Config::setEnableAppDownLoad },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.payload);
        // Turns every switch on again before one is turned off, so a row depends on its own switch
        // alone.
        enableEverything();
        row.setSwitch(false);
        receive(row.payload);
        EXPECT_TRUE(shownAlerts().empty());
        row.setSwitch(true);
        receive(row.payload);
        EXPECT_EQ(shownAlerts().size(), 1u);
        // Without this the alert would still be open in the next row and break its check for no
        // alerts.
        dismissAlerts();
    }
    // The ad switch is off here but the alert still appears, because that switch governs the App
    // Store push only at launch.
    Config::setEnableAD(false);
    receive(R"({"p": 40007, "i": 1, "u": "https://apps.apple.example/app/id1"})");
    EXPECT_EQ(shownAlerts().size(), 1u);
}

// Every payload is sent by both ways in, foreground and launch, since each must refuse it. The
// cases cover addresses with other schemes than the web ones, a type that isn't a number, an id
// too large for 64 bits, a missing type, and JSON that isn't an object.
TEST_F(PushIntakeTest, HostilePayloadsShowNothingAndOpenNothing)
{
    enableEverything();
    // Some literals use the delimiter j because their text contains a closing parenthesis followed
    // by a quote, which would end a plain raw string too early.
    for (const char* json : {
             R"j({"aps": {"alert": "x"}, "URL": "javascript:alert(1)"})j",
             R"({"aps": {"alert": "x"}, "URL": "file:///etc/passwd"})",
             R"({"aps": {"alert": "x"}, "p": "abc", "i": 1})",
             R"({"aps": {"alert": "x"}, "p": 3, "i": "184467440737095516160"})",
             R"j({"aps": {"alert": "x"}, "p": 40007, "u": "javascript:alert(1)"})j",
             R"({"aps": {"alert": "x"}})",
             R"("just text")",
             R"([3, 7])",
             R"(null)",
         }) {
        SCOPED_TRACE(json);
        receive(json);
        router->initApplicationPush_withLaunchOptions(UIApplication::sharedApplication(), launchOptions(json));
    }
    // Run after the loop so that anything the launch path had wrongly queued would open or be
    // announced here.
    router->dealPushOrSchemeWhenAppLaunched();
    EXPECT_TRUE(shownAlerts().empty());
    EXPECT_TRUE(router->pushModelArray().empty());
    EXPECT_TRUE(opened().empty());
    EXPECT_NE(logText().find("refused"), std::string::npos);
}

// For type 40002 the key i holds an address instead of a numeric id. At launch the push isn't even
// queued; in the foreground, viewing it sends a version request and opens no screen, though it is
// still reported.
TEST_F(PushIntakeTest, AVersionPushIsDroppedAtLaunchAndStartsTheCheckFromTheForeground)
{
    host->launched = false;
    router->initApplicationPush_withLaunchOptions(UIApplication::sharedApplication(), launchOptions(R"({"p": 40002, "i": "http://www.orvik.example/v"})"));
    EXPECT_TRUE(router->pushModelArray().empty());

    host->launched = true;
    receive(R"({"aps": {"alert": "有新版本"}, "p": 40002, "i": "http://www.orvik.example/v"})");
    ASSERT_EQ(shownAlerts().size(), 1u);
    tap(router->alertArray()[0], "查看");
    // The request goes out asynchronously, so the test must wait for it before it checks that no
    // screen was opened.
    ASSERT_TRUE(runUntil([&] { return !requestsTo(versionPath).empty(); }));
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(pushReports(), (std::vector<std::string> { "应用更新通知" }));
}

// The strategy push is accepted while the host isn't launched yet and just waits, with nothing
// opened. The App Store push is filtered on arrival, so the queue holds only 11.
TEST_F(PushIntakeTest, LaunchPushesWaitForTheScreensAndTheFirstOneIsHandled)
{
    enableEverything();
    host->launched = false;
    auto& application = UIApplication::sharedApplication();
    router->initApplicationPush_withLaunchOptions(application, launchOptions(R"({"aps": {"alert": "攻略"}, "p": 11, "i": 4, "t": "专区"})"));
    // A web push follows the other-content switch; an App Store push at
    // launch follows the ad switch.
    Config::setEnableAD(false);
    router->initApplicationPush_withLaunchOptions(application, launchOptions(R"({"p": 40007, "u": "https://apps.apple.example/app/id1"})"));
    EXPECT_EQ(queuedTypes(), std::vector<int32_t> { 11 });
    EXPECT_TRUE(opened().empty());

    // The host has to count as launched before the queue is worked off. The push then opens
    // without an alert, as the user already chose it by launching from it.
    host->launched = true;
    router->dealPushOrSchemeWhenAppLaunched();
    EXPECT_EQ(opened(), (std::vector<RouteScreenRequest> { { .screen = RouteScreen::StrategyHomeViewController, .contentId = 4, .title = "专区" } }));
    EXPECT_EQ(pushReports(), (std::vector<std::string> { "攻略通知" }));
    EXPECT_TRUE(router->pushModelArray().empty());
}

// The web push is queued as type 0, with the spaces around its address trimmed. The App Store push
// is queued although it has no address to open.
TEST_F(PushIntakeTest, AQueuedWebPushOpensItsPageAndAQueuedStorePushWithoutAddressIsOnlyAnnounced)
{
    enableEverything();
    host->launched = false;
    auto& application = UIApplication::sharedApplication();
    router->initApplicationPush_withLaunchOptions(application, launchOptions(R"({"aps": {"alert": "活动"}, "URL": " http://www.orvik.example/act "})"));
    router->initApplicationPush_withLaunchOptions(application, launchOptions(R"({"aps": {"alert": "下载"}, "p": 40007})"));
    EXPECT_EQ(queuedTypes(), (std::vector<int32_t> { 0, 40007 }));

    host->launched = true;
    // This call opens the web page only, and web pushes leave no push report.
    router->dealPushOrSchemeWhenAppLaunched();
    EXPECT_EQ(opened(), (std::vector<RouteScreenRequest> { { .screen = RouteScreen::ActivityViewController, .address = "http://www.orvik.example/act" } }));
    EXPECT_TRUE(pushReports().empty());

    router->dealPushOrSchemeWhenAppLaunched();
    // The queue is already empty while the alert is still open. That differs from a foreground
    // push, whose model waits in the queue until its alert is answered.
    EXPECT_TRUE(router->pushModelArray().empty());
    auto alerts = shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message(), "下载");
    // With no address there is no store sheet to show, so viewing only closes the alert.
    tap(alerts[0], "查看");
    EXPECT_TRUE(appStoreSheets.empty());
    EXPECT_TRUE(router->alertArray().empty());
}

// A payload belongs to the push service only if pushservice is 1; a value of 0 or a missing key
// keeps it out. At launch the service gets the complete options, in the foreground just the
// payload.
TEST_F(PushIntakeTest, PayloadsOfThePushServiceAreHandedToIt)
{
    auto& application = UIApplication::sharedApplication();
    Value options = launchOptions(R"({"pushservice": 1, "p": 3, "i": 1})");
    router->initApplicationPush_withLaunchOptions(application, options);
    receive(R"({"pushservice": 1, "p": 3, "i": 2})");
    receive(R"({"pushservice": 0, "p": 3, "i": 3})");
    receive(R"({"p": 3, "i": 4})");
    EXPECT_EQ(PushService::shared().launches(), std::vector<Value> { options });
    EXPECT_EQ(PushService::shared().receivedPayloads(), std::vector<Value> { payload(R"({"pushservice": 1, "p": 3, "i": 2})") });
    EXPECT_TRUE(PushService::shared().isStarted());
    EXPECT_EQ(PushService::shared().accessId(), "2100000000");
}

// Walks the whole chain of a first launch: registration, token, push service, topic tags, binding,
// then version and channel tags. A second manager then shows that the stored results suffice.
TEST_F(PushIntakeTest, AFirstLaunchRegistersBindsAndSetsEveryTag)
{
    // The application delegate hands the system's token to the router.
    auto delegate = std::make_shared<TokenForwardingDelegate>();
    delegate->router = router;
    auto& application = UIApplication::sharedApplication();
    // Set before the launch call, because the system delivers the token to whichever delegate the
    // application has.
    application.setDelegate(delegate);
    router->initApplicationPush_withLaunchOptions(application, Value());
    EXPECT_EQ(application.currentUserNotificationTypes(), 7u);
    // No token yet: it arrives asynchronously, after the launch call has returned.
    EXPECT_EQ(router->isHasDeviceToken(), std::nullopt);

    ASSERT_TRUE(runUntil([] { return topicTagsDone(); }));
    const Bytes& token = RemoteNotificationService::shared().deviceToken();
    EXPECT_EQ(delegate->tokens, 1);
    // One delivered token is registered with the push service twice, so the same bytes appear two
    // times.
    EXPECT_EQ(PushService::shared().registeredTokens(), (std::vector<Bytes> { token, token }));
    EXPECT_EQ(router->isHasDeviceToken(), Crypto::hexString(token));
    // The token is stored as hex with two digits per byte, so 64 characters mean 32 bytes.
    EXPECT_EQ(router->isHasDeviceToken()->size(), 64u);
    EXPECT_TRUE(Config::isBindXGPushSuccess());
    // An exact match, which also shows that the version and channel tags haven't been set yet.
    EXPECT_EQ(PushService::shared().tags(), topicTags());

    // The binding goes through; the server then lists the tags to drop, and
    // the version and channel tags follow three seconds later.
    ASSERT_TRUE(runUntil([&] { return !requestsTo(tagPath).empty() && Config::isPushTagRequestOK(); }));
    EXPECT_EQ(JSON::parseOrNull(requestsTo(bindPath).back().bodyText())["token"], Value(Crypto::hexString(token)));
    // The clock is moved by hand, so no real time passes. This comes after the wait for the tag
    // reply, because the delay starts from there.
    clock->advance(DeleteVAndC::addTagDelay);
    ASSERT_TRUE(runUntil([] { return Config::isChannelTag().has_value(); }));
    EXPECT_TRUE(PushService::shared().tags().contains(*Config::isVersionTag()));
    EXPECT_TRUE(PushService::shared().tags().contains("C_orvik000001"));

    // The next launch has all it needs: no registration, no binding.
    auto next = PushAndSchemeManager::create();
    next->setHost(host);
    delegate->router = next;
    // Taken before the second launch, so the later comparison shows that no binding was added.
    size_t binds = requestsTo(bindPath).size();
    next->initApplicationPush_withLaunchOptions(application, Value());
    // Lets pending work finish first; otherwise the checks for nothing new could pass merely by
    // running too early.
    settle();
    EXPECT_EQ(delegate->tokens, 1);
    EXPECT_EQ(requestsTo(bindPath).size(), binds);
    // The application object is shared and outlives the test, so the delegate and its router must
    // not stay attached.
    application.setDelegate(nullptr);
}

// The token goes straight to the router here. Both registration attempts are recorded although
// they are refused, but nothing that depends on success follows: no stored token, bound flag, tag
// or binding request.
TEST_F(PushIntakeTest, ARefusedRegistrationStoresNothingAndBindsNothing)
{
    PushService::shared().setRefusesRegistration(true);
    router->didRegisterForRemoteNotificationsWithDeviceToken(Bytes { 0x01, 0x02 });
    settle();
    EXPECT_EQ(PushService::shared().registeredTokens().size(), 2u);
    EXPECT_EQ(router->isHasDeviceToken(), std::nullopt);
    EXPECT_FALSE(Config::isBindXGPushSuccess());
    EXPECT_TRUE(PushService::shared().tags().empty());
    EXPECT_TRUE(requestsTo(bindPath).empty());
}

TEST_F(PushIntakeTest, ARefusedTopicTagIsTriedAgainOnTheNextLaunch)
{
    // With a token stored and the binding marked as done, the launch goes on to the topic tags
    // without registering first.
    storeToken("0ab1");
    Config::setBindXGPushSuccess(true);
    PushService::shared().setRefusedTags({ "2_" });
    router->initApplicationPush_withLaunchOptions(UIApplication::sharedApplication(), Value());
    // This flag is false after a run with a refused tag and true after the complete run below, so
    // it tells when the first run has got through its tags.
    ASSERT_TRUE(runUntil([] { return !Config::isEmbarrassedPicPush(); }));
    settle();
    EXPECT_FALSE(topicTagsDone());
    // Five of the six topic tags were accepted. One refusal doesn't undo the others, but it keeps
    // the done flag false, and that is what makes the next launch try again.
    EXPECT_EQ(PushService::shared().tags().size(), 5u);

    PushService::shared().setRefusedTags({});
    auto next = PushAndSchemeManager::create();
    next->initApplicationPush_withLaunchOptions(UIApplication::sharedApplication(), Value());
    ASSERT_TRUE(runUntil([] { return topicTagsDone(); }));
    EXPECT_TRUE(Config::isEmbarrassedPicPush());
    // Checks for a subset instead of equality, so further tags set by then don't matter.
    EXPECT_TRUE(std::ranges::includes(PushService::shared().tags(), topicTags()));
}

// The settings come from the local push request of a launch. What counts is whether they differ
// from the cached ones: only then are the review values written and the reminder scheduled.
TEST_F(PushIntakeTest, FreshLocalPushSettingsResetTheRatingPromptAndReArmTheReminder)
{
    router->initApplicationPush_withLaunchOptions(UIApplication::sharedApplication(), Value());
    ASSERT_TRUE(runUntil([&] { return host->reminderSchedules == 1; }));
    EXPECT_EQ(requestsTo(localPushPath).size(), 1u);
    EXPECT_EQ(stored("kReviewTimesWithSettingKey+asdfd").longValue(), 5);
    EXPECT_EQ(stored("kReviewTextWithSettingKey+sfasd"), Value("喜欢就给个好评吧"));
    EXPECT_EQ(Config::localPushForGiftText(), "礼包即将开始发放，请及时前往领取");
    EXPECT_EQ(Config::localPushForActivityText(), "您预定的活动马上开始");

    // The same settings again, now cached: nothing to re-arm or reset.
    NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(2), "kReviewTimesWithSettingKey+asdfd");
    auto next = PushAndSchemeManager::create();
    next->setHost(host);
    next->initApplicationPush_withLaunchOptions(UIApplication::sharedApplication(), Value());
    // The second launch does ask the server again, so it is the unchanged content, not a skipped
    // request, that leaves the reminder count at 1 and the stored value at 2.
    ASSERT_TRUE(runUntil([&] { return requestsTo(localPushPath).size() == 2; }));
    settle();
    EXPECT_EQ(host->reminderSchedules, 1);
    EXPECT_EQ(stored("kReviewTimesWithSettingKey+asdfd").longValue(), 2);
}
