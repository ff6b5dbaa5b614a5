/*
 * Stores usage events in a log file and uploads them in batches. An event call builds a record
 * with makeRecord, saveDataToFile appends it to the log, and a send cycle on a one-at-a-time queue
 * posts batches and removes each one answered with 200. The session id and report policy live in
 * NSUserDefaults and are read back for later records. Starting must come first, since records made
 * without a log are dropped. A policy of 0 or less sends after each stored event, a positive one
 * sends on a timer, and session starts and ends queue a send under both.
 */
#include "shell/Analytics/DODurodozi.h"

#include "foundation/NumberText.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/UIApplication.h"
#include "shell/Analytics/ZRACommonNetwork.h"
#include "shell/Analytics/ZRALogFile.h"
#include "shell/ZRACommonUtils.h"

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <utility>

namespace {

constexpr const char* kAppKeyKey = "ZRAAppKey";
constexpr const char* kChannelIdKey = "ZRAChannelId";
constexpr const char* kReportPolicyKey = "ZRAReportPolicy";
constexpr const char* kSessionIdKey = "ZRASessionId";
constexpr const char* kDeviceIPKey = "DODurodoziIP";
constexpr const char* kSessionStartKey = "zra_start_second";
// The mere presence of this key marks a start as not the first, so renaming it would make existing
// installs report a first start again.
constexpr const char* kIsFirstKey = "ZRAIsFirst";

// Atomic because send cycles read it on the queue's thread while other threads may set it.
std::atomic<bool> g_logEnabled { false };

std::shared_ptr<NSUserDefaults> defaults()
{
    return NSUserDefaults::standardUserDefaults();
}

double now()
{
    return Date::now().timeIntervalSince1970();
}

using Fields = std::initializer_list<std::pair<const char*, Value>>;

// A record of `kind` stamped with the time and, when one is stored, the
// session id.
Dictionary makeRecord(const char* kind, Fields fields)
{
    Dictionary record;
    record.set("currevent", kind);
    record.set("eventtime", ZRACommonUtils::currentDate());
    for (const auto& [key, value] : fields)
        record.set(key, value);
    // The id is read when the record is made, so a record uploaded in a later session still
    // carries its own.
    if (auto session = defaults()->stringForKey(kSessionIdKey))
        record.set("sessionid", *session);
    return record;
}

void sendCycle(const std::shared_ptr<ZRALogFile>& log)
{
    if (!log || !ZRACommonUtils::connectedToNetwork())
        return;
    // Each pass reads the log afresh, so records added during an upload go out too. With a limit
    // of 100 and 250 records it would post 100, 100 and 50, then find the log empty. A failure on
    // the way leaves the unsent records for a later cycle.
    for (;;) {
        Array records = log->records();
        if (records.empty())
            return;
        Array batch(records.begin(), records.begin() + std::min<long>(records.size(), DODurodozi::maxRecordsPerUpload));
        auto payload = DODurodozi::packageDataAction(batch);
        if (!payload)
            return;
        if (g_logEnabled)
            Log::info("DODurodozi upload to {}: {}", Log::safeURL(ZRACommonNetwork::collectorAddress()), *payload);
        long status = ZRACommonNetwork::requestURLByPost_param_alertBool("", *payload, false);
        if (g_logEnabled)
            Log::info("DODurodozi upload answered {}", status);
        // A batch the log cannot let go of would go out again and again.
        if (status != 200 || !log->removeSent(batch))
            return;
    }
}

} // namespace

DODurodozi& DODurodozi::sharedInstance()
{
    // The instance is not deleted, so timer and notification callbacks can still reach it while
    // the process exits.
    static auto* instance = new DODurodozi;
    return *instance;
}

DODurodozi::DODurodozi()
{
    // One cycle at a time, otherwise two queued cycles could read the same batch and post it
    // twice.
    m_queue.setMaxConcurrentOperationCount(1);
}

void DODurodozi::startWithAppkey_channelId(const std::string& appKey, const std::string& channelId)
{
    startWithAppkey_channelId_reportPolicy(appKey, channelId, 0);
}

void DODurodozi::startWithAppkey_channelId_reportPolicy(const std::string& appKey, const std::string& channelId, long reportPolicy)
{
    if (g_logEnabled)
        Log::info("DODurodozi {} started for channel {}", version, channelId);
    auto& library = sharedInstance();
    // The order matters: records read the session id and policy from the defaults, and the
    // observers' actions write to the log, so both must exist before the observers are added.
    library.registerDefaults_channelId_reportPolicy(appKey, channelId, reportPolicy);
    library.initLogFile();
    library.observeApplication();
    library.initTimerWithInterval(reportPolicy);
}

void DODurodozi::setLogEnabled(bool enabled)
{
    g_logEnabled = enabled;
}

void DODurodozi::registerDefaults_channelId_reportPolicy(const std::string& appKey, const std::string& channelId, long reportPolicy)
{
    auto settings = defaults();
    // This id covers records made before the application becomes active; startAction then replaces
    // it.
    settings->setObject_forKey(ZRACommonUtils::zraMd5HexDigest(appKey + ZRACommonUtils::currentDate()), kSessionIdKey);
    settings->setObject_forKey(appKey, kAppKeyKey);
    settings->setInteger_forKey(reportPolicy, kReportPolicyKey);
    settings->setObject_forKey(channelId, kChannelIdKey);
    settings->setObject_forKey(ZRACommonUtils::deviceIPAdress(), kDeviceIPKey);
}

void DODurodozi::initLogFile()
{
    m_logFile = std::make_shared<ZRALogFile>(Sandbox::cachesDirectory() + "/" + logFileName);
    m_logFile->createIfMissing();
}

void DODurodozi::observeApplication()
{
    auto& center = NSNotificationCenter::defaultCenter();
    // The platform also posts this at launch and after a brief interruption, so a start record can
    // follow another with no stop between them.
    m_activeObserver = center.addObserver(UIApplicationDidBecomeActiveNotification, nullptr, entryForegroundAction);
    m_backgroundObserver = center.addObserver(UIApplicationDidEnterBackgroundNotification, nullptr, entryBackgroundAction);
}

void DODurodozi::initTimerWithInterval(long minutes)
{
    // The run loop keeps a scheduled timer alive, so dropping the pointer without invalidating it
    // would leave the old timer firing beside the new one.
    if (m_timer)
        m_timer->invalidate();
    m_timer = nullptr;
    if (minutes <= 0)
        return;
    // The policy is in minutes, cut to maxReportPolicy before the conversion: 5 gives 300 seconds,
    // if the limit allows it.
    double interval = std::min(minutes, maxReportPolicy) * 60.0;
    m_timer = Timer::scheduledTimer(interval, true, [](Timer&) {
        if (g_logEnabled)
            Log::info("DODurodozi timed send");
        sharedInstance().queueSendCycle();
    });
}

void DODurodozi::entryForegroundAction(const NSNotification&)
{
    sharedInstance().startAction();
}

void DODurodozi::entryBackgroundAction(const NSNotification&)
{
    sharedInstance().endAction();
}

void DODurodozi::startAction()
{
    auto settings = defaults();
    std::string appKey = settings->stringForKey(kAppKeyKey).value_or("");
    // The new id is stored before the start record is made, so that record already belongs to the
    // new session. The start time saved next is what endAction measures from.
    settings->setObject_forKey(ZRACommonUtils::zraMd5HexDigest(getDeviceUUID() + appKey + ZRACommonUtils::currentDate()), kSessionIdKey);
    settings->setDouble_forKey(now(), kSessionStartKey);
    bool isFirst = settings->objectForKey(kIsFirstKey).isNull();
    if (isFirst)
        settings->setObject_forKey("1", kIsFirstKey);
    // Uses saveDataToFile, not saveAndReport, because a cycle is queued here whatever the policy;
    // with a policy of 0 the other call would queue two.
    saveDataToFile(makeRecord("start", { { "isfirst", isFirst ? "1" : "0" }, { "duration", "" }, { "defineid", "" }, { "params", "" },
                                           { "pageid", "" }, { "pagedur", "" }, { "prepageid", "" } }));
    queueSendCycle();
}

void DODurodozi::endAction()
{
    // A session begun at second 1000 and ended at 1090 is stored as 90.
    std::string duration = NumberText::whole(now() - defaults()->doubleForKey(kSessionStartKey));
    saveDataToFile(makeRecord("stop", { { "duration", duration }, { "defineid", "" }, { "isfirst", "" }, { "params", "" }, { "pageid", "" },
                                          { "pagedur", "" }, { "prepageid", "" } }));
    queueSendCycle();
    // The open page stays open into the next session.
    if (!m_pageId.empty())
        eventPrePage_currentPage_duarition(m_pageId, "", 0);
}

void DODurodozi::event(const std::string& eventName)
{
    sharedInstance().recordEvent("define", eventName, std::nullopt);
}

void DODurodozi::eventAction_params(const std::string& eventName, const Dictionary& params)
{
    sharedInstance().recordEvent("define", eventName, params);
}

void DODurodozi::eventActivity(const std::string&)
{
    sharedInstance().recordEvent("activity", "", std::nullopt);
}

void DODurodozi::recordEvent(const std::string& kind, const std::string& defineId, const std::optional<Dictionary>& params)
{
    Dictionary record = makeRecord(kind.c_str(), { { "defineid", defineId }, { "isfirst", "" }, { "duration", "" }, { "pageid", "" },
                                                     { "pagedur", "" }, { "prepageid", "" } });
    // Null params leave the key out, an empty dictionary is stored as empty text, and a filled one
    // is stored as an object.
    if (params)
        record.set("params", params->empty() ? Value("") : Value(*params));
    saveAndReport(record);
}

void DODurodozi::eventModuleId_moduleContent(const std::string& moduleId, const std::string& moduleContent)
{
    sharedInstance().saveAndReport(makeRecord("module", { { "moduleid", moduleId }, { "modulecnt", moduleContent } }));
}

void DODurodozi::enterPage(const std::string& pageName)
{
    auto& library = sharedInstance();
    // One page is open at a time. Entering B while A is open replaces A without a record, and a
    // later quitPage for A is ignored because the names differ.
    library.m_pageId = pageName;
    library.m_enterPageTime = now();
}

void DODurodozi::quitPage(const std::string& pageName)
{
    auto& library = sharedInstance();
    if (pageName.empty() || pageName != library.m_pageId)
        return;
    // The record needs the old m_prePageId, so it is made before the update. Entering Home at 100,
    // leaving at 130, then staying on Detail from 130 to 175 gives Home with 30 and no previous
    // page, then Detail with 45 and Home as the previous page.
    library.eventPrePage_currentPage_duarition(library.m_prePageId, pageName, now() - library.m_enterPageTime);
    library.m_prePageId = pageName;
    library.m_pageId.clear();
    library.m_enterPageTime = 0;
}

void DODurodozi::eventPrePage_currentPage_duarition(const std::string& prePage, const std::string& currentPage, double duration)
{
    saveAndReport(makeRecord("page", { { "defineid", "" }, { "isfirst", "" }, { "duration", "" }, { "pageid", currentPage },
                                         { "pagedur", NumberText::whole(duration) }, { "prepageid", prePage } }));
}

std::string DODurodozi::getDeviceUUID()
{
    return ZRACommonUtils::deviceUUID();
}

bool DODurodozi::saveDataToFile(const Dictionary& record)
{
    // Records made before the start have nowhere to go.
    if (!m_logFile)
        return false;
    bool kept = m_logFile->append(record);
    if (g_logEnabled)
        Log::info("DODurodozi {} record {}", kept ? "stored" : "dropped", JSON::write(Value(record)).value_or(""));
    return kept;
}

void DODurodozi::saveAndReport(const Dictionary& record)
{
    // A record that was not stored starts no upload. A missing policy reads as 0, which means send
    // at once.
    if (saveDataToFile(record) && defaults()->integerForKey(kReportPolicyKey) <= 0)
        queueSendCycle();
}

void DODurodozi::queueSendCycle()
{
    // The closure takes its own share of the log, so a cycle already queued keeps a valid log even
    // if a new start replaces m_logFile.
    m_queue.addOperationWithBlock([log = m_logFile](Operation&) { sendCycle(log); });
}

void DODurodozi::sendAction()
{
    // Runs on the calling thread and returns when the cycle ends, outside the order that m_queue
    // keeps.
    sendCycle(m_logFile);
}

void DODurodozi::waitUntilSendCyclesFinished()
{
    // Must not be called from an operation on this queue, which would then wait for itself.
    m_queue.waitUntilAllOperationsAreFinished();
}

std::optional<std::string> DODurodozi::packageDataAction(const Array& records)
{
    // Client information is gathered at upload time, so it describes the device when the batch is
    // sent, not when its events happened.
    Dictionary payload { { "events", Value(records) }, { "client", Value(ZRACommonUtils::getClientInfo()) } };
    auto text = JSON::write(Value(payload), true);
    // Without JSON text there is no payload, and the send cycle stops with the batch still in the
    // log.
    if (!text)
        return std::nullopt;
    return Base64::encode(*text);
}
