/*
 * Holds one replaceable service behind shared() and gives it a base implementation that only
 * records requests in memory. Requests with call-backs update the records at once, then go through
 * answer, which posts the outcome to the main run loop.
 */
#include "platform/services/PushService.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"

namespace {

// The holder is allocated once and never freed, so it stays usable while other statics are
// destroyed at exit.
std::shared_ptr<PushService>& installed()
{
    static auto* service = new std::shared_ptr<PushService>(std::make_shared<PushService>());
    return *service;
}

}

PushService& PushService::shared()
{
    return *installed();
}

void PushService::install(std::shared_ptr<PushService> service)
{
    // This releases the holder's share of the previous service, so callers should ask shared()
    // again rather than keep its reference across an install.
    installed() = service ? std::move(service) : std::make_shared<PushService>();
}

void PushService::answer(bool succeeded, Callback success, Callback failure)
{
    // Only the chosen call-back is posted; if that one is empty, nothing runs, even when the other
    // is set.
    Callback& callback = succeeded ? success : failure;
    if (callback)
        RunLoop::main().post(std::move(callback));
}

void PushService::startApp(const std::string& accessId, const std::string&)
{
    // The key is a secret: it is neither kept nor logged.
    m_accessId = accessId;
    m_started = true;
}

void PushService::registerDevice(const Bytes& token)
{
    m_registeredTokens.push_back(token);
}

void PushService::registerDevice(const Bytes& token, Callback success, Callback failure)
{
    // Recorded before the refusal is considered, so registeredTokens also holds refused tokens.
    registerDevice(token);
    if (m_refusesRegistration)
        Log::info("PushService: registration refused");
    answer(!m_refusesRegistration, std::move(success), std::move(failure));
}

void PushService::handleLaunching(const Value& launchOptions)
{
    m_launches.push_back(launchOptions);
}

void PushService::handleReceiveNotification(const Value& payload)
{
    m_payloads.push_back(payload);
}

void PushService::setTag(const std::string& tag, Callback success, Callback failure)
{
    bool refused = m_refusedTags.contains(tag);
    if (refused)
        Log::info("PushService: tag {} refused", tag);
    else
        m_tags.insert(tag);
    answer(!refused, std::move(success), std::move(failure));
}

void PushService::delTag(const std::string& tag, Callback success, Callback failure)
{
    // The refused set is the one setTag uses: with "news" refused, setTag never adds it, and
    // delTag leaves it in place if it was added earlier.
    bool refused = m_refusedTags.contains(tag);
    if (refused)
        Log::info("PushService: tag {} refused", tag);
    else
        m_tags.erase(tag);
    answer(!refused, std::move(success), std::move(failure));
}
