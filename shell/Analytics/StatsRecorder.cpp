/*
 * Turns analytics calls into entries of one list: each override hands record its own name and its
 * arguments in their declared order, and record appends a Call to m_calls. Booleans become text
 * through flag, so setLogEnabled(true) leaves { "setLogEnabled", { "YES" }, {} }.
 */
#include "shell/Analytics/StatsRecorder.h"

namespace {

const char* flag(bool value)
{
    return value ? "YES" : "NO";
}

} // namespace

// Takes its arguments by value and moves them into the entry, so a stored call owns its text and
// outlives the caller's strings.
void StatsRecorder::record(std::string operation, std::vector<std::string> arguments, Dictionary parameters)
{
    m_calls.push_back({ std::move(operation), std::move(arguments), std::move(parameters) });
}

void StatsRecorder::setLogEnabled(bool enabled)
{
    record("setLogEnabled", { flag(enabled) });
}

void StatsRecorder::setCrashReportEnabled(bool enabled)
{
    record("setCrashReportEnabled", { flag(enabled) });
}

void StatsRecorder::startWithAppId_channelId(const std::string& appId, const std::string& channelId)
{
    record("startWithAppId_channelId", { appId, channelId });
}

void StatsRecorder::startAdTrackingWithAppId_channelId(const std::string& appId, const std::string& channelId)
{
    record("startAdTrackingWithAppId_channelId", { appId, channelId });
}

void StatsRecorder::trackEvent(const std::string& eventId)
{
    record("trackEvent", { eventId });
}

void StatsRecorder::trackEvent_label(const std::string& eventId, const std::string& label)
{
    record("trackEvent_label", { eventId, label });
}

void StatsRecorder::trackEvent_label_parameters(const std::string& eventId, const std::string& label, const Dictionary& parameters)
{
    // The dictionary stays apart from the text arguments; the other operations leave it empty.
    record("trackEvent_label_parameters", { eventId, label }, parameters);
}

void StatsRecorder::trackPageBegin(const std::string& pageName)
{
    record("trackPageBegin", { pageName });
}

void StatsRecorder::trackPageEnd(const std::string& pageName)
{
    record("trackPageEnd", { pageName });
}
