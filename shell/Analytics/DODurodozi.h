#pragma once

#include "platform/foundation/NotificationObserver.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

struct NSNotification;
class Timer;
class ZRALogFile;

// The group's own usage-analytics library. It records sessions, events,
// activity and module events and page visits as records in the log
// ".zranalyticlog.plist" under Caches, and uploads them in batches of at
// most 50, oldest first, to the group's collector with a description of the
// client. A batch leaves the log only when the collector answered 200; any
// other outcome leaves the log as it is for a later send cycle (the next
// record under report policy 0, the next timer tick, the next session start
// or end).
//
// Recording runs on the caller's thread, which is the main thread in this
// program; send cycles run one at a time on the library's own queue
// ("zraSDKQueue"), where the upload waits for its answer.
//
// Start-up calls startWithAppkey_channelId (the reporting facade does) while
// launching; the application's did-become-active and did-enter-background
// notifications then start and end the sessions.
class DODurodozi {
public:
    static constexpr const char* version = "1.1.3.idfa";
    static constexpr long maxRecordsPerUpload = 50;
    // Report policies above this many minutes send every 30 minutes.
    static constexpr long maxReportPolicy = 30;
    static constexpr const char* logFileName = ".zranalyticlog.plist";

    static DODurodozi& sharedInstance();

    // Report policy 0: every record is sent at once.
    static void startWithAppkey_channelId(const std::string& appKey, const std::string& channelId);
    // A policy of N above 0 sends every min(N, 30) minutes instead.
    static void startWithAppkey_channelId_reportPolicy(const std::string& appKey, const std::string& channelId, long reportPolicy);
    static void setLogEnabled(bool enabled);

    static void event(const std::string& eventName);
    // "params" is the dictionary, or the empty text for an empty one.
    static void eventAction_params(const std::string& eventName, const Dictionary& params);
    // The record carries no name: its "defineid" stays empty.
    static void eventActivity(const std::string& activityName);
    static void eventModuleId_moduleContent(const std::string& moduleId, const std::string& moduleContent);

    // Opens a page (the empty name opens none) and records nothing.
    static void enterPage(const std::string& pageName);
    // Records the visit of the open page when the name is the open page's.
    static void quitPage(const std::string& pageName);

    // Session start and end.
    static void entryForegroundAction(const NSNotification& notification);
    static void entryBackgroundAction(const NSNotification& notification);

    // The persistent device id shared by the group's apps.
    static std::string getDeviceUUID();

    // One send cycle, on the calling thread: batches go out until the log
    // is empty or an upload fails. Does nothing before the start or
    // without a network.
    void sendAction();
    // The upload payload of these records: Base64 of the pretty-printed
    // JSON {"events": records, "client": client information}; nothing when
    // the records cannot be written as JSON.
    static std::optional<std::string> packageDataAction(const Array& records);
    // Waits until no send cycle is queued or running (tests, shutdown).
    void waitUntilSendCyclesFinished();

    // The log; null before the start.
    std::shared_ptr<ZRALogFile> logFile() const { return m_logFile; }
    const std::string& pageId() const { return m_pageId; }
    const std::string& prePageId() const { return m_prePageId; }
    double enterPageTime() const { return m_enterPageTime; }

private:
    DODurodozi();

    void registerDefaults_channelId_reportPolicy(const std::string& appKey, const std::string& channelId, long reportPolicy);
    void initLogFile();
    void observeApplication();
    void initTimerWithInterval(long minutes);

    void startAction();
    void endAction();
    void eventPrePage_currentPage_duarition(const std::string& prePage, const std::string& currentPage, double duration);
    void recordEvent(const std::string& kind, const std::string& defineId, const std::optional<Dictionary>& params);
    // Stores the record; false when it is not kept.
    bool saveDataToFile(const Dictionary& record);
    // Stores the record and, under report policy 0, queues a send cycle.
    void saveAndReport(const Dictionary& record);
    void queueSendCycle();

    std::shared_ptr<ZRALogFile> m_logFile;
    std::string m_pageId;
    std::string m_prePageId;
    double m_enterPageTime = 0;

    OperationQueue m_queue;
    NotificationObserver m_activeObserver;
    NotificationObserver m_backgroundObserver;
    std::shared_ptr<Timer> m_timer;
};
