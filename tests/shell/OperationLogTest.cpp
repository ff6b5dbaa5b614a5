/*
 * Follows operation records from their creation, through the stored queue, to the upload request.
 * The reporter adds a record to the store and, given an address and a network, sends what is
 * stored as one batch; records leave the store only after the upload succeeds. The reporter is one
 * shared object, so the fixture gives it a new request and an empty address before each test. A
 * test clock makes the dates in the records exact.
 */
#include "ShellRequestTest.h"

#include "foundation/Model/DatabaseManager.h"
#include "platform/foundation/TestClock.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Model/OperationLog.h"
#include "shell/Model/OperationLogList.h"
#include "shell/OperationLogReporter.h"
#include "shell/Protocol/UploadLogRequest.h"

namespace {

constexpr const char* uploadPath = "/content/push/rest/collection/collectLogInfo";

// The date is already in the record when this returns, so moving the clock between calls gives
// records different dates. Game type 2 becomes platform code "1".
std::shared_ptr<OperationLog> giftClaim(const std::string& giftId)
{
    auto log = std::make_shared<OperationLog>();
    log->itemType = OperationLog::itemGift;
    log->operatorType = OperationLog::operatorGiftClaimed;
    log->serviceName = "礼包 " + giftId;
    log->setServiceId(giftId);
    log->convertPlatformForGift(2);
    return log;
}

} // namespace

// Every test starts with the one reporter fresh: no address, an empty store.
class OperationLogTest : public ShellRequestTest {
protected:
    void SetUp() override
    {
        ShellRequestTest::SetUp();
        Clock::setCurrent(clock);
        reporter->setUploadRequest(std::make_shared<UploadLogRequest>());
        reporter->setReportServerAddress("");
        Config::setCurrentUid("device-uid-1");
    }

    // The text the store holds.
    std::string storeText() const
    {
        // An entry that was never written reads as empty text, the same as a cleared store.
        return reporter->uploadRequest()->getProtocolCacheDataWithKey("OperationLog").value_or(Value()).stringValue();
    }

    // Gives one element per upload request, in the order the requests arrived; each element is the
    // array of records in that request.
    std::vector<Value> uploads()
    {
        std::vector<Value> logs;
        for (const auto& body : bodiesTo(uploadPath))
            logs.push_back(body["logs"]);
        return logs;
    }

    // The fraction counts: 1'433'000'000.123 seconds is written into a record as the milliseconds
    // "1433000000123".
    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(1'433'000'000.123, 1000);
    std::shared_ptr<OperationLogReporter> reporter = OperationLogReporter::sharedReporter();
};

TEST_F(OperationLogTest, ARecordWritesEveryFieldAsText)
{
    auto log = giftClaim("5501");
    log->setGameCode("0");
    // "0" stands for no game code and is kept as empty text.
    EXPECT_EQ(log->gameCode(), "");
    EXPECT_EQ(log->operatorDate, "1433000000123");
    EXPECT_EQ(Value(log->dictionary()), JSON::parseOrNull(R"({"itemType": "13", "operatorType": "15", "operatorDate": "1433000000123",
        "serviceId": "5501", "otherWay": "", "keyWord": "", "keyWord2": "", "eventName": "", "gameCode": "", "gamePlatForm": "1",
        "serviceName": "礼包 5501"})"));

    OperationLog empty;
    // An empty service name leaves its key out, while an empty service id is still written as "".
    EXPECT_FALSE(empty.dictionary().contains("serviceName"));
    EXPECT_EQ(empty.dictionary()["serviceId"], Value(""));

    struct Platform {
        int64_t gameType;
        const char* code;
    };
    // The same record is reused, so the order matters: type 3 comes after type 1 and must replace
    // the "2" left there with an empty code.
    for (const auto& [gameType, code] : { Platform { 2, "1" }, Platform { 1, "2" }, Platform { 3, "" }, Platform { 0, "" } }) {
        empty.convertPlatformForGift(gameType);
        EXPECT_EQ(empty.gamePlatForm, code) << gameType;
    }

    // Filled from a dictionary, "0" is no code either.
    auto filled = ModelBase::createWithDictionary<OperationLog>(JSON::parseOrNull(R"({"gameCode": "0", "serviceId": 0, "itemType": "24"})"));
    EXPECT_EQ(filled->gameCode(), "");
    EXPECT_EQ(filled->serviceId(), "");
    // Numbers arrive as text and are converted: "24" becomes 24.
    EXPECT_EQ(filled->itemType, 24);
}

TEST_F(OperationLogTest, RecordsWaitOfflineAndGoOutTogether)
{
    reporter->setReportServerAddress(ServiceSettings::shared().serviceAddress("pushServer"));
    // The address is known but there is no network, so the reports below can only go into the
    // store.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    for (const char* gift : { "1", "2", "3" }) {
        reporter->reportItem(*giftClaim(gift));
        // One second between reports puts the third record two seconds after the first: ...000123
        // becomes ...002123.
        clock->advance(1);
    }
    Value waiting = JSON::parseOrNull(storeText());
    ASSERT_EQ(waiting.size(), 3u);
    EXPECT_EQ(waiting[0]["serviceId"], Value("1"));
    EXPECT_EQ(waiting[2]["operatorDate"], Value("1433000002123"));
    EXPECT_EQ(reporter->uploadRequest()->getLogsCount(), 3u);

    // The store outlives the process.
    EXPECT_EQ(UploadLogRequest().getLogsCount(), 3u);

    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    // The fourth report finds the network back and takes the three waiting records with it, so one
    // request carries four logs, oldest first.
    OperationLog::reportGameDownloadWithGamename_withGamecode("王者之剑", "1001");
    ASSERT_TRUE(runUntil([&] { return requestsTo(uploadPath).size() == 1; }));
    settle();
    // The store is emptied once the upload has succeeded.
    EXPECT_EQ(storeText(), "");
    auto sent = requestsTo(uploadPath);
    ASSERT_EQ(sent.size(), 1u);
    Value logs = JSON::parseOrNull(sent[0].bodyText())["logs"];
    ASSERT_EQ(logs.size(), 4u);
    // The date is three seconds after the start. The game code fills both serviceId and gameCode,
    // and the platform stays empty because this path has no game type.
    EXPECT_EQ(logs[3], JSON::parseOrNull(R"({"itemType": "24", "operatorType": "1", "operatorDate": "1433000003123",
        "serviceId": "1001", "otherWay": "", "keyWord": "", "keyWord2": "", "eventName": "", "gameCode": "1001", "gamePlatForm": "",
        "serviceName": "王者之剑"})"));
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    // Only the length or presence of these headers is checked, not their contents.
    EXPECT_EQ(sent[0].header("k").size(), 172u);
    EXPECT_FALSE(sent[0].header("c").empty());
    EXPECT_FALSE(sent[0].hasHeader("v"));
}

TEST_F(OperationLogTest, NothingIsUploadedBeforeTheAddressIsSet)
{
    auto log = giftClaim("7");
    reporter->reportItem(*log);
    settle();
    EXPECT_TRUE(requestsTo(uploadPath).empty());
    EXPECT_EQ(reporter->uploadRequest()->getLogsCount(), 1u);

    reporter->setReportServerAddress(ServiceSettings::shared().serviceAddress("pushServer"));
    // Reporting the same record again adds a second entry; the store does not merge duplicates, so
    // the upload holds two.
    reporter->reportItem(*log);
    ASSERT_TRUE(runUntil([&] { return !requestsTo(uploadPath).empty(); }));
    EXPECT_EQ(uploads()[0].size(), 2u);
}

TEST_F(OperationLogTest, AFailedUploadKeepsItsRecordsForTheNextReport)
{
    reporter->setReportServerAddress(ServiceSettings::shared().serviceAddress("pushServer"));
    // Holds the first reply back once, which keeps that upload running while the next two records
    // are reported.
    ASSERT_TRUE(portal().setFault("push.collectLogInfo", PortalFault { .kind = PortalFault::Kind::Hold, .times = 1 }));
    reporter->reportItem(*giftClaim("1"));
    // Reported while the first upload runs: they wait instead of cancelling it.
    reporter->reportItem(*giftClaim("2"));
    reporter->reportItem(*giftClaim("3"));
    // The record being uploaded still counts, since it is removed only after a successful reply.
    EXPECT_EQ(reporter->uploadRequest()->getLogsCount(), 3u);
    portal().releaseHeldReply();
    // The second request follows without a new report: success of the first sends what gathered
    // meanwhile, one record and then two.
    ASSERT_TRUE(runUntil([&] { return requestsTo(uploadPath).size() == 2; }));
    auto logs = uploads();
    EXPECT_EQ(logs[0].size(), 1u);
    EXPECT_EQ(logs[1].size(), 2u);
    EXPECT_EQ(logs[1][1]["serviceId"], Value("3"));

    // Only the next upload fails with 500; the one after it is answered normally.
    ASSERT_TRUE(portal().setFault("push.collectLogInfo", PortalFault { .kind = PortalFault::Kind::Status, .status = 500, .times = 1 }));
    reporter->reportItem(*giftClaim("4"));
    ASSERT_TRUE(runUntil([&] { return requestsTo(uploadPath).size() == 3; }));
    settle();
    // Kept, and not retried until something new is reported.
    EXPECT_EQ(reporter->uploadRequest()->getLogsCount(), 1u);
    EXPECT_EQ(requestsTo(uploadPath).size(), 3u);
    // A failed upload is not shown to the user.
    EXPECT_TRUE(toasts.empty());

    reporter->reportItem(*giftClaim("5"));
    ASSERT_TRUE(runUntil([&] { return requestsTo(uploadPath).size() == 4; }));
    settle();
    // The four requests held 1, 2, 1 and 2 records; record 4 appears in the last two because its
    // first upload failed.
    logs = uploads();
    ASSERT_EQ(logs[3].size(), 2u);
    EXPECT_EQ(logs[3][0]["serviceId"], Value("4"));
    EXPECT_EQ(logs[3][1]["serviceId"], Value("5"));
    EXPECT_EQ(reporter->uploadRequest()->getLogsCount(), 0u);
}

TEST_F(OperationLogTest, ADamagedStoreStartsAgain)
{
    // The text is cut off in the middle of the array, so it does not parse and counts as no
    // records. The next report then replaces it instead of adding to it.
    reporter->uploadRequest()->cacheProtocol_withKey(Value("[{\"itemType\": \"13\","), "OperationLog");
    EXPECT_EQ(reporter->uploadRequest()->getLogsCount(), 0u);
    reporter->reportItem(*giftClaim("8"));
    Value stored = JSON::parseOrNull(storeText());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["serviceId"], Value("8"));

    reporter->uploadRequest()->clearLogs();
    EXPECT_EQ(storeText(), "");
    // An empty store sends nothing.
    reporter->uploadRequest()->uploadAllLogWithAddressServer(ServiceSettings::shared().serviceAddress("pushServer"));
    settle();
    EXPECT_TRUE(requestsTo(uploadPath).empty());
}

TEST_F(OperationLogTest, SubscriptionChangesOfTheStoreAreLogged)
{
    OperationLogReporter::installForSubscriptionStore();
    DatabaseManager::sharedDatabaseManager()->subscribeGameReporter_withGamename_withGamecode(true, "攻略专区", 1001);
    // The hook is static, so it is taken out again; otherwise subscriptions in later tests would
    // still be logged.
    DatabaseManager::setOperationLogReporter({});
    // No address is set in this test, so the record stays in the store where it can be read.
    Value stored = JSON::parseOrNull(storeText());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["itemType"], Value("24"));
    EXPECT_EQ(stored[0]["operatorType"], Value("5"));
    EXPECT_EQ(stored[0]["serviceId"], Value("1001"));
    EXPECT_EQ(stored[0]["serviceName"], Value("攻略专区"));
    EXPECT_EQ(stored[0]["operatorDate"], Value("1433000000123"));
}

TEST(OperationLogList, HoldsOperationLogs)
{
    auto list = ModelList::createWithArray<OperationLogList>(JSON::parseOrNull(R"([{"itemType": "9", "serviceId": "0"}])"));
    ASSERT_EQ(list->count(), 1u);
    EXPECT_EQ(list->objectAtIndex<OperationLog>(0)->itemType, 9);
    // The rule that "0" means no id also holds for records built through the list.
    EXPECT_EQ(list->objectAtIndex<OperationLog>(0)->serviceId(), "");
}
