/*
 * Owns the shared client instance and the credentials, user operations and share operations it
 * holds. At launch setUpWithSettings builds the operation sets from the settings and then makes
 * sure a token is present. The lock guards only the shared pointer, not the members of the
 * instance.
 */
#include "Controller/ZRSDK/ZRSDK.h"

#include "Controller/ZRSDK/ZRAccessToken.h"
#include "Controller/ZRSDK/ZROAuthAPI.h"
#include "Controller/ZRSDK/ZRShareAPI.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/net/ServiceSettings.h"

#include <mutex>

namespace {

std::mutex g_instanceLock;
std::shared_ptr<ZRSDK> g_instance;

// The built-in token's lifetime as the service states it, in seconds.
constexpr int64_t builtInTokenLifetime = 315265429290;

}

std::shared_ptr<ZRSDK> ZRSDK::getInstance()
{
    // The instance is built while the lock is held, so nothing in its construction may call
    // getInstance: std::mutex is not recursive.
    std::lock_guard lock(g_instanceLock);
    if (!g_instance)
        g_instance = std::make_shared<ZRSDK>();
    return g_instance;
}

void ZRSDK::clearInstance()
{
    // Declared before the lock and therefore destroyed after it: if this was the last reference,
    // the destructor runs with the mutex already free.
    std::shared_ptr<ZRSDK> released;
    std::lock_guard lock(g_instanceLock);
    released = std::move(g_instance);
}

void ZRSDK::setUpWithSettings()
{
    auto& settings = ServiceSettings::shared();
    auto sdk = getInstance();
    sdk->initWithClientId_ClientSecret_RedirectUri(settings.string("commentClientId"), settings.string("commentClientSecret"), std::nullopt);
    // Must follow the initialisation, which replaces the user operations and with them any token
    // installed before.
    sdk->getStatus();
}

// Until the launch sets it up, the operation sets have no credentials: their
// requests go out and the service refuses them, which the callers handle as
// any failure.
ZRSDK::ZRSDK()
    : m_operationQueue(std::make_unique<OperationQueue>())
    , m_oauthApi(std::make_shared<ZROAuthAPI>(std::string(), std::string(), std::nullopt))
    , m_shareApi(std::make_shared<ZRShareAPI>(std::string(), std::string()))
{
}

ZRSDK::~ZRSDK()
{
    m_operationQueue->cancelAllOperations();
}

void ZRSDK::initWithClientId_ClientSecret_RedirectUri(std::string clientId, std::string clientSecret, std::optional<std::string> redirectUri)
{
    m_clientId = std::move(clientId);
    m_clientSecret = std::move(clientSecret);
    m_redirectUri = std::move(redirectUri);
    // Callers still holding the earlier sets keep using the old credentials, so fetch the sets
    // again after this call.
    m_oauthApi = std::make_shared<ZROAuthAPI>(m_clientId, m_clientSecret, m_redirectUri);
    m_shareApi = std::make_shared<ZRShareAPI>(m_clientId, m_clientSecret);
}

int32_t ZRSDK::getStatus()
{
    if (m_oauthApi->accessToken)
        return statusReady;
    auto token = std::make_shared<ZRAccessToken>(Value::dictionary({
        { "access_token", ServiceSettings::shared().string("commentAccessToken") },
        { "token_type", "ios" },
        { "expires_in", builtInTokenLifetime },
    }));
    m_oauthApi->accessToken = std::move(token);
    return statusReady;
}

void ZRSDK::startRequest(const std::shared_ptr<ZRBaseRequest>& request)
{
    if (request)
        m_operationQueue->addOperation(request);
}
