/*
 * Drives the analytics library through its static calls and checks what it records, when the log
 * file is written and what is uploaded. A record goes first to the log and leaves it once an
 * upload has succeeded; under report policy 0 each new record starts a send cycle, under the other
 * policy tried here a timer does. The library's state outlives a single start, so the tests begin
 * with start() and set the network state they need. Time comes from a test clock that begins at
 * 1433000000, which is why exact timestamps and durations can be expected. Sending runs beside the
 * test, so waitUntilSendCyclesFinished() has to come before counting uploads that a record or the
 * timer set off.
 */
#include "AnalyticsTest.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIApplication.h"
#include "shell/Analytics/ZRACommonNetwork.h"
#include "shell/ZRACommonUtils.h"

#include <sys/stat.h>
#include <thread>

namespace {

constexpr const char* appKey = "5ffaf517f1cc8879b2ca20084a847b64";
constexpr const char* channelId = "orvik000001";

// The defining names of the records, oldest first.
std::vector<std::string> defineIds(const Value& records)
{
    std::vector<std::string> names;
    for (const auto& record : records.asArray())
        names.push_back(record["defineid"].stringValue());
    return names;
}

// The range is half open: numberedNames(50, 61) gives the eleven names from 事件50 to 事件60.
std::vector<std::string> numberedNames(int from, int to)
{
    std::vector<std::string> names;
    for (int index = from; index < to; ++index)
        names.push_back("事件" + std::to_string(index));
    return names;
}

// Changes with every atomic rewrite of the file; 0 when there is none.
ino_t fileIdentity(const std::string& path)
{
    // An atomic write puts a new file in the place of the old one, so a changed inode number shows
    // that a write took place even if the content is the same.
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

} // namespace

class DODurodoziTest : public AnalyticsTest {
protected:
    void start(long reportPolicy = 0) { DODurodozi::startWithAppkey_channelId_reportPolicy(appKey, channelId, reportPolicy); }

    // Read from the user defaults, where the library keeps it, and empty when none is stored.
    static std::string sessionId() { return NSUserDefaults::standardUserDefaults()->stringForKey("ZRASessionId").value_or(""); }
};

TEST_F(DODurodoziTest, StartKeepsItsSettingsAndAnEmptyLog)
{
    start();
    auto defaults = NSUserDefaults::standardUserDefaults();
    // The id made at the start digests the app key and the time. The one made when the application
    // becomes active has the device's id in front as well.
    EXPECT_EQ(sessionId(), ZRACommonUtils::zraMd5HexDigest(std::string(appKey) + "1433000000"));
    EXPECT_EQ(defaults->stringForKey("ZRAAppKey"), appKey);
    EXPECT_EQ(defaults->stringForKey("ZRAChannelId"), channelId);
    EXPECT_EQ(defaults->objectForKey("ZRAReportPolicy"), Value(0L));
    EXPECT_EQ(defaults->stringForKey("DODurodoziIP"), ZRACommonUtils::deviceIPAdress());
    EXPECT_EQ(library().logFile()->path(), logPath());
    EXPECT_TRUE(FileSystem::exists(logPath()));
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(DODurodozi::getDeviceUUID(), ZRACommonUtils::machineGuid());
}

TEST_F(DODurodoziTest, RecordsEveryKindOfFact)
{
    start();
    DODurodozi::event("点击");
    clock->advance(2);
    DODurodozi::eventAction_params("搜索", { { "词", "攻略" } });
    // Empty parameters are recorded as an empty string, whereas an event logged without parameters
    // has no such field at all.
    DODurodozi::eventAction_params("空", {});
    DODurodozi::eventActivity("活动");
    // The module content is JSON text, and it is kept as text with its line breaks, not parsed
    // into the record.
    DODurodozi::eventModuleId_moduleContent("show", "{\n  \"action\" : \"enter\"\n}");

    auto expected = JSON::parseOrNull(R"([
        {"currevent": "define", "eventtime": "1433000000", "defineid": "点击", "isfirst": "", "duration": "", "pageid": "",
         "pagedur": "", "prepageid": "", "sessionid": "SESSION"},
        {"currevent": "define", "eventtime": "1433000002", "defineid": "搜索", "isfirst": "", "duration": "", "pageid": "",
         "pagedur": "", "prepageid": "", "sessionid": "SESSION", "params": {"词": "攻略"}},
        {"currevent": "define", "eventtime": "1433000002", "defineid": "空", "isfirst": "", "duration": "", "pageid": "",
         "pagedur": "", "prepageid": "", "sessionid": "SESSION", "params": ""},
        {"currevent": "activity", "eventtime": "1433000002", "defineid": "", "isfirst": "", "duration": "", "pageid": "",
         "pagedur": "", "prepageid": "", "sessionid": "SESSION"},
        {"currevent": "module", "eventtime": "1433000002", "moduleid": "show", "modulecnt": "{\n  \"action\" : \"enter\"\n}",
         "sessionid": "SESSION"}])");
    // The session id is a digest known only at run time, so the placeholder is replaced in the
    // written text, which is then parsed again. Comparing values leaves the spacing of the literal
    // out of the test.
    auto text = JSON::write(expected).value();
    expected = JSON::parseOrNull(TextUtil::replaceOccurrences(text, "SESSION", sessionId()));
    EXPECT_EQ(Value(stored()), expected);
}

TEST_F(DODurodoziTest, OnlyTheOpenPageIsRecordedWhenItCloses)
{
    start();
    // The page closed last, if any, outlives the start.
    std::string closedBefore = library().prePageId();
    DODurodozi::enterPage("头条");
    clock->advance(12.4);
    // Neither a page that is not open nor an empty name closes the open page: nothing is recorded
    // and 头条 stays open.
    DODurodozi::quitPage("视频");
    DODurodozi::quitPage("");
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(library().pageId(), "头条");

    DODurodozi::quitPage("头条");
    EXPECT_EQ(library().pageId(), "");
    EXPECT_EQ(library().prePageId(), "头条");
    EXPECT_EQ(library().enterPageTime(), 0);
    // The page is already closed, so this second call adds no record; two are expected in the end,
    // not three.
    DODurodozi::quitPage("头条");
    DODurodozi::enterPage("视频");
    clock->advance(3);
    DODurodozi::quitPage("视频");

    Array records = stored();
    ASSERT_EQ(records.size(), 2u);
    // Each closed page names the one closed before it. The 12.4 seconds on the first page are
    // recorded as "12", a string of whole seconds.
    for (const auto& [record, page, previous, seconds] : { std::tuple { records[0], "头条", closedBefore, "12" }, { records[1], "视频", "头条", "3" } }) {
        EXPECT_EQ(record["currevent"], Value("page"));
        EXPECT_EQ(record["pageid"], Value(page));
        EXPECT_EQ(record["prepageid"], Value(previous));
        EXPECT_EQ(record["pagedur"], Value(seconds));
        EXPECT_EQ(record["defineid"], Value(""));
    }
}

TEST_F(DODurodoziTest, SessionsFollowTheApplication)
{
    start();
    auto& application = UIApplication::sharedApplication();
    application.becomeActive();
    std::string firstSession = sessionId();
    // The time is part of the digest, so a session begun at another second gets another id. That
    // is what the last comparison of session ids relies on.
    EXPECT_EQ(firstSession, ZRACommonUtils::zraMd5HexDigest(DODurodozi::getDeviceUUID() + appKey + "1433000000"));
    DODurodozi::enterPage("头条");
    clock->advance(95);
    application.enterBackground();
    clock->advance(30);
    // Coming back writes two records, one for the page still open and one for the new session's
    // start.
    application.enterForeground();

    Array records = stored();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["currevent"], Value("start"));
    EXPECT_EQ(records[0]["isfirst"], Value("1"));
    EXPECT_EQ(records[0]["params"], Value(""));
    EXPECT_EQ(records[0]["sessionid"], Value(firstSession));
    EXPECT_EQ(records[1]["currevent"], Value("stop"));
    EXPECT_EQ(records[1]["duration"], Value("95"));
    EXPECT_EQ(records[1]["sessionid"], Value(firstSession));
    // The page stays open into the next session.
    EXPECT_EQ(records[2]["currevent"], Value("page"));
    // In this record the open page stands as the previous one, with no current page and a duration
    // of 0, although the library still holds it as open.
    EXPECT_EQ(records[2]["prepageid"], Value("头条"));
    EXPECT_EQ(records[2]["pageid"], Value(""));
    EXPECT_EQ(records[2]["pagedur"], Value("0"));
    EXPECT_EQ(library().pageId(), "头条");
    EXPECT_EQ(records[3]["currevent"], Value("start"));
    EXPECT_EQ(records[3]["isfirst"], Value("0"));
    // 95 seconds in the foreground and 30 in the background: 1433000000 + 125.
    EXPECT_EQ(records[3]["eventtime"], Value("1433000125"));
    EXPECT_NE(records[3]["sessionid"], Value(firstSession));
    application.enterBackground();
    // Closes the page, as the library would otherwise carry it beyond this test.
    DODurodozi::quitPage("头条");
}

// The records of one turn of the main loop, from any thread, reach the file
// in one write on the next turn; those still waiting when the process ends
// (the session's stop as the window closes) are written then.
TEST_F(DODurodoziTest, TheRecordsOfATurnAreWrittenTogetherAndAtTheProcessEnd)
{
    start();
    ino_t empty = fileIdentity(logPath());
    ASSERT_NE(empty, 0u);
    DODurodozi::event("一");
    DODurodozi::event("二");
    // Joining the thread at once fixes the order, so 三 is always the third record.
    std::thread([] { DODurodozi::event("三"); }).join();
    const std::vector<std::string> recorded { "一", "二", "三" };
    // The records can be read back although the file is untouched, as the next line shows:
    // stored() includes those still waiting to be written.
    EXPECT_EQ(defineIds(Value(stored())), recorded);
    EXPECT_EQ(fileIdentity(logPath()), empty);

    // One turn of the loop writes the waiting records. They are then read through a separate log
    // object, which sees only what is in the file.
    RunLoop::main().runUntilIdle();
    EXPECT_NE(fileIdentity(logPath()), empty);
    EXPECT_EQ(defineIds(Value(ZRALogFile(logPath()).records())), recorded);

    // The statement runs in a child process. Its memory is lost to this one, so the file is the
    // only place where the parent can see what was written at the exit.
    EXPECT_EXIT(
        {
            auto& application = UIApplication::sharedApplication();
            application.becomeActive();
            application.enterBackground();
            Process::exitImmediately(0);
        },
        testing::ExitedWithCode(0), "");
    Array records = ZRALogFile(logPath()).records();
    // More than three records must be there before the first three are cut out below; the child
    // adds its own after them.
    ASSERT_GT(records.size(), recorded.size());
    EXPECT_EQ(defineIds(Value(Array(records.begin(), records.begin() + 3))), recorded);
    EXPECT_EQ(records.back()["currevent"], Value("stop"));
}

TEST_F(DODurodoziTest, UploadsInBatchesOfFiftyOldestFirst)
{
    start();
    // Logged before going online. Under policy 0 with a network each record would start a send
    // cycle of its own, and the batches would not be full.
    for (const auto& name : numberedNames(0, 120))
        DODurodozi::event(name);
    goOnline();
    // The uploads are counted without a wait, so this call has to return only after all batches
    // are through: 120 records make 50, 50 and 20.
    library().sendAction();

    auto sent = uploads();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(defineIds(sent[0]["events"]), numberedNames(0, 50));
    EXPECT_EQ(defineIds(sent[1]["events"]), numberedNames(50, 100));
    EXPECT_EQ(defineIds(sent[2]["events"]), numberedNames(100, 120));
    EXPECT_TRUE(stored().empty());

    const Value& client = sent[0]["client"];
    EXPECT_EQ(client["appid"], Value(appKey));
    EXPECT_EQ(client["channel"], Value(channelId));
    EXPECT_EQ(client["sessionid"], Value(sessionId()));
    EXPECT_EQ(client["guid"], Value(DODurodozi::getDeviceUUID()));
    EXPECT_EQ(client["requesttime"], Value("1433000000"));
    auto request = portal().requestsTo(uploadPath).front();
    // The query's appkey is not the key given at the start; that one travels in the payload as the
    // client's appid.
    EXPECT_EQ(request.queryValue("appkey"), "1007");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(DODurodoziTest, EveryRecordGoesOutAtOnceUnderPolicyZero)
{
    start();
    goOnline();
    DODurodozi::event("点击");
    // The record is sent outside the call that logs it, so the cycle has to end before the uploads
    // are counted.
    library().waitUntilSendCyclesFinished();
    ASSERT_EQ(uploads().size(), 1u);
    EXPECT_EQ(defineIds(uploads()[0]["events"]), std::vector<std::string> { "点击" });
    EXPECT_TRUE(stored().empty());
}

TEST_F(DODurodoziTest, AFailedUploadKeepsItsBatchForTheNextRecord)
{
    struct Case {
        const char* fault;
        // A dropped connection may be tried again by the transport.
        bool oneRequest;
    };
    for (const auto& [fault, oneRequest] : { Case { R"({"kind": "status", "status": 500})", true }, Case { R"({"kind": "drop"})", false } }) {
        SCOPED_TRACE(fault);
        portal().clearRequests();
        // The second pass begins with the network left on by the first, so it is switched off
        // before the records are logged.
        Reachability::setStatusOverride(Reachability::Status::NotReachable);
        start();
        for (const auto& name : numberedNames(0, 60))
            DODurodozi::event(name);
        std::string error;
        auto parsed = PortalFault::fromValue(JSON::parseOrNull(fault), error);
        ASSERT_TRUE(parsed) << error;
        ASSERT_TRUE(portal().setFault("analytics.upload", *parsed));
        goOnline();
        library().sendAction();
        size_t failed = portal().requestsTo(uploadPath).size();
        // Sixty records fill two batches, yet a status of 500 brings just one request: after a
        // failed batch the next one is not tried.
        EXPECT_TRUE(oneRequest ? failed == 1 : failed >= 1) << failed;
        EXPECT_EQ(defineIds(Value(stored())), numberedNames(0, 60));

        portal().clearFaults();
        DODurodozi::event("事件60");
        library().waitUntilSendCyclesFinished();
        auto sent = uploads();
        // The failed requests are in the list too, hence the offset. The new record sets off the
        // two batches that follow: the first fifty again, then the remaining ten with the new one.
        ASSERT_EQ(sent.size(), failed + 2);
        EXPECT_EQ(defineIds(sent[failed]["events"]), numberedNames(0, 50));
        EXPECT_EQ(defineIds(sent[failed + 1]["events"]), numberedNames(50, 61));
        EXPECT_TRUE(stored().empty());
    }
}

TEST_F(DODurodoziTest, AReportPolicySendsOnATimer)
{
    // The policy's number is not an interval in seconds: with 45 nothing has gone out after 1799
    // seconds, and the upload comes at 1800.
    start(45);
    goOnline();
    DODurodozi::event("点击");
    clock->advance(1799);
    RunLoop::main().runUntilIdle();
    library().waitUntilSendCyclesFinished();
    EXPECT_TRUE(uploads().empty());

    clock->advance(1);
    ASSERT_TRUE(runUntil([&] { return !portal().requestsTo(uploadPath).empty(); }));
    library().waitUntilSendCyclesFinished();
    EXPECT_TRUE(stored().empty());

    // A later start under policy 0 stops the timer.
    start();
    // Without a network the next record stays in the log. Once the network is back, a timer still
    // running would send it after 1800 seconds and make a second upload.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    library().waitUntilSendCyclesFinished();
    DODurodozi::event("稍后");
    library().waitUntilSendCyclesFinished();
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    clock->advance(1800);
    RunLoop::main().runUntilIdle();
    library().waitUntilSendCyclesFinished();
    EXPECT_EQ(uploads().size(), 1u);
}

TEST_F(DODurodoziTest, ADamagedLogIsSetAsideAndANewOneBegins)
{
    struct Case {
        const char* name;
        std::string content;
        bool setAside;
    };
    for (const auto& [name, content, setAside] : { Case { "garbage", "not an archive", true }, Case { "empty", "", false } }) {
        SCOPED_TRACE(name);
        // Removes what an earlier case set aside; otherwise the empty log would seem to have been
        // set aside as well.
        FileSystem::remove(logPath() + ".corrupt");
        ASSERT_TRUE(FileSystem::writeFileAtomically(logPath(), content));
        start();
        EXPECT_TRUE(stored().empty());
        DODurodozi::event("点击");
        EXPECT_EQ(defineIds(Value(stored())), std::vector<std::string> { "点击" });
        // The damaged content is kept unchanged beside the log. An empty file is simply used as a
        // new log and leaves nothing behind.
        EXPECT_EQ(FileSystem::readTextFile(logPath() + ".corrupt"), setAside ? std::optional(content) : std::nullopt);
    }
}

TEST_F(DODurodoziTest, ARecordTheLogCannotHoldIsNotKept)
{
    start();
    DODurodozi::event("点击");
    // A null, raw bytes and text that is not valid UTF-8 each cost the whole record, not just the
    // parameter, and the record logged before them is unharmed.
    DODurodozi::eventAction_params("空值", { { "值", Value() } });
    DODurodozi::eventAction_params("数据", { { "值", Value(Bytes { 1, 2 }) } });
    DODurodozi::eventAction_params("编码", { { "值", std::string("\xff\xfe") } });
    EXPECT_EQ(defineIds(Value(stored())), std::vector<std::string> { "点击" });
}

TEST_F(DODurodoziTest, TheCollectorChecksWhatItReceives)
{
    start();
    DODurodozi::event("点击");
    // The network comes on only after the event is logged, so the record is still in the log when
    // the first case packs it.
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    struct Case {
        const char* name;
        std::string payload;
        long status;
    };
    // A payload is accepted when it is Base64 of a JSON object with both events and client; each
    // of the refused ones misses one of these conditions.
    const Case cases[] = {
        { "the library's payload", DODurodozi::packageDataAction(stored()).value(), 200 },
        // Sent as it is: escaped, "+" and "/" would not read back as Base64.
        { "with + and /", Base64::encode("{\"events\": [], \"client\": \">>>?>?\"}"), 200 },
        { "not Base64", "{\"events\": []}", 400 },
        { "not an object", Base64::encode("[1, 2]"), 400 },
        { "no client", Base64::encode("{\"events\": []}"), 400 },
        { "empty", "", 400 },
    };
    for (const auto& [name, payload, status] : cases)
        EXPECT_EQ(ZRACommonNetwork::requestURLByPost_param_alertBool("", payload, true), status) << name;

    // Only uploads reach the collector.
    size_t sent = portal().requestsTo(uploadPath).size();
    EXPECT_TRUE(ZRACommonNetwork::requestURLByGet_alertBool("", false).isNull());
    EXPECT_TRUE(ZRACommonNetwork::requestURLByPost_dataParam_alertBool("", Bytes { 1, 2 }, false).isNull());
    EXPECT_EQ(portal().requestsTo(uploadPath).size(), sent);
}
