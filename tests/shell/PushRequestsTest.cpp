#include "ShellRequestTest.h"

#include "platform/foundation/TestClock.h"
#include "platform/services/PushService.h"
#include "shell/Config.h"
#include "shell/PushTagService.h"
#include "shell/Protocol/DeleteVAndC.h"
#include "shell/Protocol/LocalPush.h"
#include "shell/Protocol/XGPushBindRequest.h"

namespace {

constexpr const char* requestsBindPath = "/content/push/rest/collection/bindUserToken/xinge";
constexpr const char* requestsTagPath = "/content/push/rest/push/deleteVandC";
constexpr const char* requestsLocalPushPath = "/content/push/rest/push/localPush";

// A push service that refuses every new tag.
class RefusingPushService : public PushTagService {
public:
    // The refusal is posted to the main run loop instead of being called in place, so the caller's
    // setTag has returned before it hears of it. The success callback is dropped, and an empty
    // failure callback is skipped because calling an empty std::function throws.
    void setTag(const std::string&, Callback, Callback failure) override
    {
        if (failure)
            RunLoop::main().post(std::move(failure));
    }
};

} // namespace

class PushRequestsTest : public ShellRequestTest {
protected:
    void SetUp() override
    {
        ShellRequestTest::SetUp();
        PushService::install(nullptr);
        PushTagService::install(nullptr);
        // The base class is set up first, and the clock goes in before a test creates any request,
        // so the tag delay passes only when a test advances it.
        Clock::setCurrent(clock);
    }

    void TearDown() override
    {
        // Takes out a service that a test put in, such as the refusing one, so that it does not
        // stay behind for the next test.
        PushTagService::install(nullptr);
        ShellRequestTest::TearDown();
    }

    // The start method is passed as a member pointer, so one helper serves every request type.
    // Each call makes a new delegate, which keeps the events and codes of two sends on the same
    // request apart. The wait is checked with EXPECT because a fatal ASSERT cannot be used in a
    // function that returns a value.
    template<typename Request>
    std::shared_ptr<RecordingDelegate> send(Request& request, void (Request::*start)())
    {
        auto delegate = makeDelegate();
        request.delegate = delegate;
        (request.*start)();
        EXPECT_TRUE(waitForOutcomes(*delegate));
        return delegate;
    }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
};

TEST_F(PushRequestsTest, TheTokenIsBoundOnceOneIsStored)
{
    auto request = std::make_shared<XGPushBindRequest>();
    auto delegate = makeDelegate();
    request->delegate = delegate;
    request->xgPushBind();
    // Without a stored token the request reports no outcome at all, so send() would wait in vain.
    // The test lets pending work settle and then checks that nothing happened.
    settle();
    EXPECT_EQ(delegate->outcomes(), 0u);
    EXPECT_TRUE(requestsTo(requestsBindPath).empty());
    EXPECT_FALSE(request->isBinded());

    NSUserDefaults::standardUserDefaults()->setObject_forKey(Value("a1b2c3d4e5"), "deviceToken");
    // The fault applies once: the next bind fails with 500 and leaves the request unbound, and the
    // one after it reaches the normal reply.
    ASSERT_TRUE(portal().setFault("push.bindToken", PortalFault { .kind = PortalFault::Kind::Status, .status = 500, .times = 1 }));
    EXPECT_EQ(send(*request, &XGPushBindRequest::xgPushBind)->codes, std::vector<int32_t> { 500 });
    EXPECT_FALSE(request->isBinded());

    EXPECT_EQ(send(*request, &XGPushBindRequest::xgPushBind)->events, std::vector<std::string> { "success" });
    EXPECT_TRUE(request->isBinded());
    EXPECT_TRUE(toasts.empty());
    auto sent = requestsTo(requestsBindPath);
    // The failed attempt counts as a request too, so the successful one is sent[1]. The call made
    // without a token added none.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].method, "POST");
    EXPECT_EQ(sent[1].header("v"), "3.0");
    // Both sides are parsed before comparing, so key order and spacing do not matter.
    EXPECT_EQ(JSON::parseOrNull(sent[1].bodyText()), JSON::parseOrNull(R"({"token": "a1b2c3d4e5", "accessId": "", "deviceId": "",
        "account": "", "ticket": "", "ticketType": "", "appId": "42"})"));
}

TEST_F(PushRequestsTest, ObsoleteTagsAreDroppedAndTheCurrentOnesSetThreeSecondsLater)
{
    auto& service = PushTagService::shared();
    Config::setCurrentUid("device-uid-1");
    Config::setVersionTag("V_3.0.0");
    Config::setChannelTag("C_appstore001");
    service.setTag("V_3.0.0", {}, {});
    service.setTag("C_appstore001", {}, {});
    // Of these three tags only "3_" is left after the reply. Dropping the other two also clears
    // the version and channel tags recorded in Config, which is what makes them due to be set
    // again.
    service.setTag("3_", {}, {});

    auto request = std::make_shared<DeleteVAndC>();
    EXPECT_EQ(send(*request, &DeleteVAndC::deleteVandC)->events, std::vector<std::string> { "success" });
    EXPECT_TRUE(Config::isPushTagRequestOK());
    EXPECT_EQ(service.tags(), (std::set<std::string> { "3_" }));
    EXPECT_EQ(Config::isVersionTag(), std::nullopt);
    EXPECT_EQ(Config::isChannelTag(), std::nullopt);
    auto sent = requestsTo(requestsTagPath);
    ASSERT_EQ(sent.size(), 1u);
    // The token sent here is the uid held by Config, not the device token that the bind request
    // uses.
    EXPECT_EQ(JSON::parseOrNull(sent[0].bodyText()), Value(Dictionary { { "token", "device-uid-1" } }));

    // The request object may go; the tags are still set.
    request = nullptr;
    // 2.9 seconds is just short of the delay, so only "3_" is there. The next 0.1 brings the total
    // to 3.0 and the new tags follow.
    clock->advance(2.9);
    settle();
    EXPECT_EQ(service.tags().size(), 1u);
    clock->advance(0.1);
    // The setting finishes through callbacks, so the test waits for the recorded channel tag
    // before it compares the whole set.
    ASSERT_TRUE(runUntil([] { return Config::isChannelTag().has_value(); }));
    EXPECT_EQ(service.tags(), (std::set<std::string> { "3_", "V_3.1.0", "C_orvik000001" }));
    EXPECT_EQ(Config::isVersionTag(), "V_3.1.0");
    EXPECT_EQ(Config::isChannelTag(), "C_orvik000001");
}

TEST_F(PushRequestsTest, AReplyWithoutATagListStillSetsTheMissingTags)
{
    Config::setVersionTag("V_3.1.0");
    // The reply names the recorded version tag, but as plain text in "message" and not in a list.
    // The tag must therefore stay recorded.
    addRoute(R"({"name": "test.deleteVandC", "method": "POST", "path": "/content/push/rest/push/deleteVandC", "body": {"message": "V_3.1.0"}})");
    auto request = std::make_shared<DeleteVAndC>();
    send(*request, &DeleteVAndC::deleteVandC);
    EXPECT_EQ(Config::isVersionTag(), "V_3.1.0");
    // A device without a user id yet sends no token.
    EXPECT_EQ(JSON::parseOrNull(requestsTo(requestsTagPath)[0].bodyText()), Value(Dictionary {}));
    clock->advance(DeleteVAndC::addTagDelay);
    ASSERT_TRUE(runUntil([] { return Config::isChannelTag().has_value(); }));
    // The recorded version tag is not asked for again.
    EXPECT_EQ(PushTagService::shared().tags(), (std::set<std::string> { "C_orvik000001" }));
}

TEST_F(PushRequestsTest, RefusedTagsAndFailedRequestsRecordNothing)
{
    // This has to be in place before the delayed step runs, since that step is what asks for the
    // tags.
    PushTagService::install(std::make_shared<RefusingPushService>());
    ASSERT_TRUE(portal().setFault("push.deleteVandC", PortalFault { .kind = PortalFault::Kind::Status, .status = 502, .times = 1 }));
    auto request = std::make_shared<DeleteVAndC>();
    EXPECT_EQ(send(*request, &DeleteVAndC::deleteVandC)->codes, std::vector<int32_t> { 502 });
    EXPECT_FALSE(Config::isPushTagRequestOK());

    // The fault is used up, so this request succeeds. It shows that isPushTagRequestOK follows the
    // request alone: it turns true although both tags are refused afterwards.
    send(*request, &DeleteVAndC::deleteVandC);
    EXPECT_TRUE(Config::isPushTagRequestOK());
    clock->advance(DeleteVAndC::addTagDelay);
    // Nothing is expected to appear, so there is no condition to wait for. Settling gives the
    // posted refusals time to run before the absence is checked.
    settle();
    EXPECT_EQ(Config::isVersionTag(), std::nullopt);
    EXPECT_EQ(Config::isChannelTag(), std::nullopt);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(PushRequestsTest, LocalReminderSettingsAreReadAndArchived)
{
    auto request = std::make_shared<LocalPush>();
    EXPECT_EQ(request->getLocalPushSettingCache(), std::nullopt);
    auto delegate = send(*request, &LocalPush::getLocalPushSetting);
    ASSERT_EQ(delegate->events, std::vector<std::string> { "success" });
    // The two timed kinds give a number under their own name and the message under the name with
    // "_text". GIFT and ACT_CENTER give only their message.
    Dictionary expected {
        { "GoodFeedback", 5 },
        { "GoodFeedback_text", "喜欢就给个好评吧" },
        { "NotLogin", 7 },
        { "NotLogin_text", "好久不见，快回来看看新游戏吧" },
        { "GIFT", "礼包即将开始发放，请及时前往领取" },
        { "ACT_CENTER", "您预定的活动马上开始" },
    };
    EXPECT_EQ(delegate->results[0].value, Value(expected));
    EXPECT_EQ(JSON::parseOrNull(requestsTo(requestsLocalPushPath)[0].bodyText()), Value(Dictionary { { "", "" } }));
    // A newly made LocalPush reads the same settings, so the archive does not belong to the object
    // that fetched them.
    EXPECT_EQ(LocalPush().getLocalPushSettingCache(), expected);

    // A reply that is not an object gives no settings and is not archived.
    auto replyWith = [&](const char* body) {
        // Every call adds a route for the same path under the same name, and the checks rely on
        // the latest one answering.
        addRoute(R"({"name": "test.localPush", "method": "POST", "path": "/content/push/rest/push/localPush", "body": )" + std::string(body) + "}");
        return send(*request, &LocalPush::getLocalPushSetting);
    };
    EXPECT_EQ(replyWith("[1]")->results[0].value, Value(Dictionary {}));
    EXPECT_EQ(request->getLocalPushSettingCache(), expected);
    // An object without any content is still a valid reply: it is archived as an empty dictionary
    // and replaces the earlier settings, unlike "[1]" above, which left them alone.
    EXPECT_EQ(replyWith(R"({"page": {}})")->results[0].value, Value(Dictionary {}));
    EXPECT_EQ(request->getLocalPushSettingCache(), Dictionary {});
    // A failure changes nothing.
    replyWith(R"({"page": {"content": [{"contentType": {"name": "GIFT"}, "keyValue": {}, "content": "礼包"}]}})");
    // The fault carries the name of the added route, because that route now answers the path. The
    // archive still holds the GIFT entry from the reply before it.
    ASSERT_TRUE(portal().setFault("test.localPush", PortalFault { .kind = PortalFault::Kind::Malformed }));
    EXPECT_EQ(send(*request, &LocalPush::getLocalPushSetting)->codes, std::vector<int32_t> { -1 });
    EXPECT_EQ(request->getLocalPushSettingCache(), (Dictionary { { "GIFT", "礼包" } }));
}

TEST_F(PushRequestsTest, ItemsWithoutTheirPartsAreSkipped)
{
    LocalPush request;
    // Each item fails for one reason: no keyValue, no contentType, no content, an unknown kind, a
    // GIFT without its message, and two entries that are not objects. One accepted by mistake
    // would show up as a key in the result.
    Value reply = JSON::parseOrNull(R"({"page": {"content": [
        {"contentType": {"name": "NotLogin"}, "content": "no key value"},
        {"keyValue": {"time": 3}, "content": "no kind"},
        {"contentType": {"name": "GoodFeedback"}, "keyValue": {}},
        {"contentType": {"name": "Other"}, "keyValue": {"time": 1}, "content": "x"},
        {"contentType": {"name": "GIFT"}, "keyValue": {"time": 1}},
        "text", 4]}})");
    EXPECT_EQ(request.parseData(reply), Dictionary {});
    // A null value, as a failed parse gives, is read as no settings.
    EXPECT_EQ(request.parseData(Value()), Dictionary {});
}
