#pragma once

#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCPassportLib.h"
#include "ZRUserCenter/ZRUCUtil.h"
#include "devportal/PortalTest.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIPasteboard.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Tests of the user-centre library against the stand-in's passport,
// avatar and pay services (which check the signatures as the services do).
// The library is set up as the host app sets it up, with the product id and
// key of the settings, and the test waits until its start-up road has its
// session id.
class PassportTest : public PortalTest {
protected:
    static constexpr const char* sessionId = "sid-5f2a9c";
    static constexpr const char* validPpinf = "ppinf-valid-77";

    void SetUp() override
    {
        PortalTest::SetUp();
        Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
        m_logPath = Sandbox::temporaryDirectory() + "/usercenter.log";
        ASSERT_TRUE(Log::attachFile(m_logPath, Log::Level::Info));
    }

    void TearDown() override
    {
        drainLibraryQueue();
        Log::detachAll();
        Reachability::setStatusOverride(std::nullopt);
        PortalTest::TearDown();
    }

    // The library's set-up, then its start-up road up to the session id
    // (and whatever follows from a stored token).
    void setUpLibrary()
    {
        auto& settings = ServiceSettings::shared();
        ZRUCManager::sharedInstance().setEnableLog(true);
        ZRUCManager::sharedInstance().setPassportId_key(settings.string("passportAppId"), settings.string("passportKey"));
        ASSERT_TRUE(runUntil([] { return !ZRUCManager::sharedInstance().sessionId().empty(); }));
        // The road goes on from the session id (a stored token's check):
        // it must be over before a test puts a token of its own in place.
        drainLibraryQueue();
    }

    // The library with an id and key but without its start-up road.
    static void setCredentials()
    {
        auto& settings = ServiceSettings::shared();
        ZRUCManager::sharedInstance().setPassportId_key(settings.string("passportAppId"), settings.string("passportKey"));
        drainLibraryQueue();
    }

    // Runs the main loop until the library's queue has nothing left: its
    // answers may wait for the main thread, so the main thread must not
    // simply block on the queue.
    static void drainLibraryQueue()
    {
        ASSERT_TRUE(runUntil([] { return ZRUCManager::sharedInstance().operationQueue().operationCount() == 0; }));
    }

    // The token the stand-in's login hands out.
    static Value validToken()
    {
        return Value::dictionary({ { "uid", "100200" }, { "ppinforvik", validPpinf }, { "pprdigorvik", "pprdig-valid-77" },
            { "ppmdigorvik", "ppmdig-valid-77" }, { "client_key", "ck-valid-77" }, { "expires_in", "2592000" } });
    }

    // Runs a synchronous operation and answers what it answered, or nothing.
    template<typename Call>
    static std::optional<Value> answerOf(Call call)
    {
        std::optional<Value> result;
        call([&](const Value& answer) {
            EXPECT_FALSE(result) << "answered twice";
            result = answer;
        });
        return result;
    }

    // What the library wrote to the console so far.
    std::string logText() const { return FileSystem::readTextFile(m_logPath).value_or(""); }

    std::vector<RecordedRequest> passportRequests(const std::string& path) { return portal().requestsTo("/passport" + path); }

    // A reply of the stand-in that comes before its fixtures.
    void addReply(const std::string& method, const std::string& path, Value body)
    {
        std::string error;
        ASSERT_TRUE(portal().addRoute(Value::dictionary({ { "name", method + " " + path }, { "method", method }, { "path", path }, { "body", std::move(body) } }), error)) << error;
    }

    // A shared record as another app of the maker leaves it.
    static void writeOtherAppsRecord(Value record)
    {
        auto pasteboard = UIPasteboard::pasteboardWithName_create(ZRUCUtil::pasteboardName, true);
        pasteboard->setPersistent(true);
        auto text = *JSON::write(record);
        pasteboard->setData_forPasteboardType(Bytes(text.begin(), text.end()), ZRUCUtil::pasteboardType);
    }

    static Value pasteboardRecord()
    {
        auto pasteboard = UIPasteboard::pasteboardWithName_create(ZRUCUtil::pasteboardName, false);
        if (!pasteboard)
            return {};
        auto data = pasteboard->dataForPasteboardType(ZRUCUtil::pasteboardType);
        if (!data)
            return {};
        return JSON::parseOrNull(std::string(data->begin(), data->end()));
    }

private:
    std::string m_logPath;
};

// The notifications of one name, as they arrive (from any thread).
class NotificationRecorder {
public:
    explicit NotificationRecorder(std::vector<std::string> names)
    {
        for (auto& name : names) {
            m_observers.push_back(NSNotificationCenter::defaultCenter().addObserver(name, nullptr, [this](const NSNotification& notification) {
                std::lock_guard lock(m_mutex);
                m_received.push_back(notification);
                m_allOnMainThread = m_allOnMainThread && RunLoop::isMainThread();
            }));
        }
    }

    std::vector<NSNotification> received() const
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

    size_t count() const { return received().size(); }

    // Whether every notification so far came on the main thread.
    bool allOnMainThread() const
    {
        std::lock_guard lock(m_mutex);
        return m_allOnMainThread;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<NSNotification> m_received;
    bool m_allOnMainThread = true;
    std::vector<NotificationObserver> m_observers;
};
