#pragma once

#include "platform/foundation/Value.h"

#include <memory>
#include <string>

// The outside app-analytics service with its ad-tracking companion, as far
// as the reporting facade uses them. No such service is linked into this
// program: the shared one is a StatsRecorder, which keeps the calls and
// sends nothing. Main thread.
class StatsService {
public:
    virtual ~StatsService() = default;

    static std::shared_ptr<StatsService> shared();
    // nullptr returns to a fresh StatsRecorder.
    static void setShared(std::shared_ptr<StatsService> service);

    virtual void setLogEnabled(bool enabled) = 0;
    virtual void setCrashReportEnabled(bool enabled) = 0;
    virtual void startWithAppId_channelId(const std::string& appId, const std::string& channelId) = 0;
    // The ad-tracking companion.
    virtual void startAdTrackingWithAppId_channelId(const std::string& appId, const std::string& channelId) = 0;

    virtual void trackEvent(const std::string& eventId) = 0;
    virtual void trackEvent_label(const std::string& eventId, const std::string& label) = 0;
    virtual void trackEvent_label_parameters(const std::string& eventId, const std::string& label, const Dictionary& parameters) = 0;
    virtual void trackPageBegin(const std::string& pageName) = 0;
    virtual void trackPageEnd(const std::string& pageName) = 0;
};
