#pragma once

#include <memory>
#include <string>

// What the request layer needs to know about the device's identity: the
// device user id with its confirmation flag, the "k" and "c" credentials
// derived from an id, and the user agent. The settings hub of the app shell
// keeps all of these; it installs its implementation at start-up, since the
// request layer sits below it. Main thread.
class RequestCredentials {
public:
    virtual ~RequestCredentials() = default;

    // The stored device user id; "" when there is none.
    virtual std::string currentUid() = 0;
    // Stores the id and marks it confirmed.
    virtual void setCurrentUid(const std::string& uid) = 0;
    virtual bool isActivateSuccess() = 0;
    virtual void setIsActivateSuccess(bool success) = 0;
    // Fresh "k" and "c" values for `uid` (the device UUID when it is
    // empty); answers the id they were made for.
    virtual std::string generateUidWithKey_encryptString_Uid(std::string& key, std::string& encryptString, const std::string& uid) = 0;
    virtual std::string connectionUserAgent() = 0;

    static void install(std::shared_ptr<RequestCredentials> credentials);
    // The installed credentials; until one is installed, a device without
    // an id whose credentials are empty.
    static RequestCredentials& current();
};
