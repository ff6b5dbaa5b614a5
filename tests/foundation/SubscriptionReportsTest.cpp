/*
 * Checks what DatabaseManager sends when a game or strategy zone is subscribed or unsubscribed: a
 * change of the public count, and an add or delete report under the passport of a logged-in user.
 * Requests go to the test portal, and the tests wait for them to arrive before reading their JSON
 * bodies. Credentials, reachability and the login provider are set through static calls, so SetUp
 * installs them and TearDown takes them out again.
 */
#include "tests/foundation/DatabaseTestSupport.h"

#include "devportal/PortalTest.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/PassportLoginState.h"
#include "foundation/Protocol/RequestCredentials.h"
#include "platform/foundation/JSON.h"
#include "platform/net/Reachability.h"

namespace {

// A device whose user id is stored and confirmed, so requests go out without
// the user-id step.
class ConfirmedDevice final : public RequestCredentials {
public:
    std::string currentUid() override { return "device-uid"; }
    // Both setters ignore their input, so nothing in a test can turn the device back into an
    // unconfirmed one.
    void setCurrentUid(const std::string&) override { }
    bool isActivateSuccess() override { return true; }
    void setIsActivateSuccess(bool) override { }
    // Fills both out parameters with fixed texts and hands the user id back unchanged, so no
    // encryption takes part in these tests.
    std::string generateUidWithKey_encryptString_Uid(std::string& key, std::string& encryptString, const std::string& uid) override
    {
        key = "key";
        encryptString = "encrypted";
        return uid;
    }
    std::string connectionUserAgent() override { return "orvik-test"; }
};

constexpr const char* addPath = "/content/cms/v3/rest/cont/subscribe/add";
constexpr const char* delPath = "/content/cms/v3/rest/cont/subscribe/del";
constexpr const char* countPath = "/content/cms/v3/rest/cont/subscribe/change_sub_count";

class SubscriptionReportsTest : public PortalTest {
protected:
    void SetUp() override
    {
        PortalTest::SetUp();
        resetDatabaseSandbox();
        RequestCredentials::install(std::make_shared<ConfirmedDevice>());
        Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
        // The provider reads loggedIn at each call, so a test can log in or out midway by setting
        // the flag.
        PassportLoginState::setProvider([this]() -> std::optional<std::string> {
            return loggedIn ? std::optional<std::string>("passport-7") : std::nullopt;
        });
    }

    void TearDown() override
    {
        // The provider holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        PassportLoginState::setProvider({});
        Reachability::setStatusOverride(std::nullopt);
        RequestCredentials::install(nullptr);
        PortalTest::TearDown();
    }

    // Gives one entry for each recorded request, so callers wait for the request first and may
    // then index the result.
    std::vector<Value> bodiesTo(const char* path)
    {
        std::vector<Value> bodies;
        for (const auto& request : portal().requestsTo(path))
            bodies.push_back(JSON::parseOrNull(request.bodyText()));
        return bodies;
    }

    bool waitForRequests(const char* path, size_t count)
    {
        // More requests than asked for also end the wait; a test that needs an exact number has to
        // compare the size itself.
        return runUntil([&] { return portal().requestsTo(path).size() >= count; });
    }

    static std::shared_ptr<StrategyDetailInfo> makeZone()
    {
        auto info = std::make_shared<StrategyDetailInfo>();
        info->ID = 11;
        info->gameCode = 1001;
        info->name = "攻略专区";
        info->type = 1;
        return info;
    }

    const StrategyDetailInfo& zone() const { return *m_zone; }

    bool loggedIn = true;
    DatabaseManager manager;

private:
    std::shared_ptr<StrategyDetailInfo> m_zone = makeZone();
};

} // namespace

TEST_F(SubscriptionReportsTest, ASubscriptionIsCountedAndReportedForTheUser)
{
    // The result tells whether the stored state changed, which is why the repeated subscription
    // further down returns false.
    ASSERT_TRUE(manager.setStrategy_subscribe(zone(), true));
    ASSERT_TRUE(waitForRequests(countPath, 1));
    ASSERT_TRUE(waitForRequests(addPath, 1));
    // Code, count change and type travel as strings, although the zone holds its code and type as
    // numbers.
    EXPECT_EQ(bodiesTo(countPath)[0]["games"], Value::array({ Value::dictionary({ { "code", "1001" }, { "add", "1" }, { "type", "1" } }) }));
    EXPECT_EQ(bodiesTo(addPath)[0]["passport"], Value("passport-7"));
    EXPECT_EQ(bodiesTo(addPath)[0]["gameCodes"], Value::array({ Value::dictionary({ { "code", "1001" }, { "name", "攻略专区" }, { "type", "1" } }) }));

    // Subscribing again changes nothing, so nothing more is counted; the
    // unsubscription that follows is counted down once.
    EXPECT_FALSE(manager.setStrategy_subscribe(zone(), true));
    ASSERT_TRUE(manager.setStrategy_subscribe(zone(), false));
    ASSERT_TRUE(waitForRequests(delPath, 1));
    ASSERT_TRUE(waitForRequests(countPath, 2));
    auto counts = bodiesTo(countPath);
    ASSERT_EQ(counts.size(), 2u);
    // Joining the texts checks values and order in one go: "1" then "-1" gives "1-1", while the
    // reverse order would give "-11".
    EXPECT_EQ(counts[0]["games"][0]["add"].stringValue() + counts[1]["games"][0]["add"].stringValue(), "1-1");
    EXPECT_EQ(portal().requestsTo(addPath).size(), 1u);
    EXPECT_EQ(portal().requestsTo(countPath)[0].header("v"), "3.0");
}

TEST_F(SubscriptionReportsTest, LoggedOutOnlyTheCountGoesOut)
{
    loggedIn = false;
    // Without a passport the user's own report is left out, but the subscription is stored and
    // counted all the same.
    ASSERT_TRUE(manager.setGameWithGameName_withIcon_withGameCode_withGameType_subscribe("端游", "icon.png", 2002, 2, true));
    ASSERT_TRUE(waitForRequests(countPath, 1));
    EXPECT_EQ(bodiesTo(countPath)[0]["games"], Value::array({ Value::dictionary({ { "code", "2002" }, { "add", "1" }, { "type", "2" } }) }));

    loggedIn = true;
    // The last argument switches the count report off, so now only the delete report goes out,
    // because a user is logged in.
    ASSERT_TRUE(manager.setGameWithGameName_withIcon_withGameCode_withGameType_subscribe_reportSub("端游", "icon.png", 2002, 2, false, false));
    ASSERT_TRUE(waitForRequests(delPath, 1));
    EXPECT_EQ(bodiesTo(delPath)[0]["gameCodes"], Value::array({ Value::dictionary({ { "code", "2002" }, { "name", "端游" }, { "type", "2" } }) }));
    // Logging in later does not send the add report that was skipped while logged out.
    EXPECT_TRUE(portal().requestsTo(addPath).empty());
    EXPECT_EQ(portal().requestsTo(countPath).size(), 1u) << "the report flag was off";
}

TEST_F(SubscriptionReportsTest, AQuickSubscribeAndUnsubscribeBothReachTheServer)
{
    ASSERT_TRUE(manager.setStrategy_subscribe(zone(), true));
    // Called without waiting for the first reports, so it shows that the later change neither
    // cancels nor replaces those still on their way.
    ASSERT_TRUE(manager.setStrategy_subscribe(zone(), false));
    ASSERT_TRUE(waitForRequests(countPath, 2));
    ASSERT_TRUE(waitForRequests(addPath, 1));
    ASSERT_TRUE(waitForRequests(delPath, 1));
}

TEST_F(SubscriptionReportsTest, AFailedReportChangesNothingLocally)
{
    // The count route answers 503; the portal still records the request, which is what the wait
    // below relies on.
    ASSERT_TRUE(portal().setFault("content.subscribe.changeCount", PortalFault { .kind = PortalFault::Kind::Status, .status = 503 }));
    ASSERT_TRUE(manager.setStrategy_subscribe(zone(), true));
    ASSERT_TRUE(waitForRequests(countPath, 1));
    // The subscription is stored on the device independently of the report, so a refused report
    // does not undo it.
    EXPECT_TRUE(manager.gameSubscribeState(1001));
}
