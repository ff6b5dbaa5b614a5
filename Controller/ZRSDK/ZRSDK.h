#pragma once

#include "Controller/ZRSDK/ZRBaseRequest.h"

#include <memory>
#include <optional>
#include <string>

class OperationQueue;
class ZROAuthAPI;
class ZRShareAPI;

// The comment-service client's one shared entry. Set up once at launch with
// the client id and secret (settings), it holds the two operation sets and
// installs the built-in access token when none is stored. Screens queue the
// operations they get from it on queues of their own; startRequest is for
// callers without one.
class ZRSDK {
public:
    static constexpr int32_t statusReady = 2;

    // Created on first use, once.
    static std::shared_ptr<ZRSDK> getInstance();
    // Forgets the shared instance; the next getInstance makes a new one.
    static void clearInstance();
    // The launch's set-up: the settings' client id and secret, no redirect
    // address, then getStatus.
    static void setUpWithSettings();

    ZRSDK();
    ~ZRSDK();
    ZRSDK(const ZRSDK&) = delete;
    ZRSDK& operator=(const ZRSDK&) = delete;

    // Replaces both operation sets with ones built from these values.
    void initWithClientId_ClientSecret_RedirectUri(std::string clientId, std::string clientSecret, std::optional<std::string> redirectUri);
    // Installs the built-in token (a setting; held, never stored) when the
    // user operations hold none. Always answers 2.
    int32_t getStatus();

    void startRequest(const std::shared_ptr<ZRBaseRequest>& request);

    std::shared_ptr<ZROAuthAPI> oauthApi() const { return m_oauthApi; }
    std::shared_ptr<ZRShareAPI> shareApi() const { return m_shareApi; }
    const std::string& clientId() const { return m_clientId; }
    const std::string& clientSecret() const { return m_clientSecret; }
    const std::optional<std::string>& redirectUri() const { return m_redirectUri; }

private:
    std::unique_ptr<OperationQueue> m_operationQueue;
    std::shared_ptr<ZROAuthAPI> m_oauthApi;
    std::shared_ptr<ZRShareAPI> m_shareApi;
    std::string m_clientId;
    std::string m_clientSecret;
    std::optional<std::string> m_redirectUri;
};
