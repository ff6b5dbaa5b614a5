/*
 * Implements StatsService as an in-memory log that can be read back and compared. The public
 * overrides go through the private record, which appends to m_calls; calls() shows that list and
 * clearCalls() empties it.
 */
#pragma once

#include "shell/Analytics/StatsService.h"

#include <string>
#include <vector>

// Stands in for the outside analytics service: keeps every call, in order,
// and sends nothing anywhere. Main thread.
class StatsRecorder : public StatsService {
public:
    struct Call {
        // The operation's name as declared ("trackEvent_label").
        std::string operation;
        std::vector<std::string> arguments;
        Dictionary parameters;

        // Two calls are equal only when the operation, the arguments in order and the parameters
        // all match.
        bool operator==(const Call&) const = default;
    };

    // A reference to the live list: later calls and clearCalls() change it, so copy it to keep a
    // snapshot.
    const std::vector<Call>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    void setLogEnabled(bool enabled) override;
    void setCrashReportEnabled(bool enabled) override;
    void startWithAppId_channelId(const std::string& appId, const std::string& channelId) override;
    void startAdTrackingWithAppId_channelId(const std::string& appId, const std::string& channelId) override;
    void trackEvent(const std::string& eventId) override;
    void trackEvent_label(const std::string& eventId, const std::string& label) override;
    void trackEvent_label_parameters(const std::string& eventId, const std::string& label, const Dictionary& parameters) override;
    void trackPageBegin(const std::string& pageName) override;
    void trackPageEnd(const std::string& pageName) override;

private:
    void record(std::string operation, std::vector<std::string> arguments, Dictionary parameters = {});

    std::vector<Call> m_calls;
};
