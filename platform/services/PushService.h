#pragma once

#include "platform/foundation/Value.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The push-notification service the app registers with: it binds the
// device's token to the app's access id, keeps the device's tags (the
// portal pushes to the devices that carry a tag), and is told of the
// launches and payloads that it sent.
//
// No such service is reachable here. This stand-in records what the app
// asks of it and answers each call-back on a later turn of the main run
// loop, as a real binding's call-backs would arrive; it can be told to
// refuse tags or registrations. A binding to a real service installs a
// subclass at launch. Main thread.
class PushService {
public:
    using Callback = std::function<void()>;

    // The payload key the service marks its own notifications with; its
    // value is a non-zero integer.
    static constexpr const char* kServiceMarkerKey = "pushservice";

    virtual ~PushService() = default;

    // The installed service; the stand-in until one is installed. nullptr
    // installs a fresh stand-in.
    static PushService& shared();
    static void install(std::shared_ptr<PushService> service);

    virtual void startApp(const std::string& accessId, const std::string& accessKey);
    virtual void registerDevice(const Bytes& token);
    // Exactly one of the call-backs runs, later.
    virtual void registerDevice(const Bytes& token, Callback success, Callback failure);
    virtual void handleLaunching(const Value& launchOptions);
    virtual void handleReceiveNotification(const Value& payload);
    // Exactly one of the call-backs runs, later.
    virtual void setTag(const std::string& tag, Callback success, Callback failure);
    // Exactly one of the call-backs runs, later; a tag the service refuses
    // stays.
    virtual void delTag(const std::string& tag, Callback success = {}, Callback failure = {});

    // What the stand-in recorded.
    const std::string& accessId() const { return m_accessId; }
    bool isStarted() const { return m_started; }
    const std::vector<Bytes>& registeredTokens() const { return m_registeredTokens; }
    const std::vector<Value>& launches() const { return m_launches; }
    const std::vector<Value>& receivedPayloads() const { return m_payloads; }
    const std::set<std::string>& tags() const { return m_tags; }

    // Faults: tags that the service refuses to set or delete, and refused
    // registrations.
    void setRefusedTags(std::set<std::string> tags) { m_refusedTags = std::move(tags); }
    void setRefusesRegistration(bool refuses) { m_refusesRegistration = refuses; }

private:
    static void answer(bool succeeded, Callback success, Callback failure);

    std::string m_accessId;
    bool m_started { false };
    std::vector<Bytes> m_registeredTokens;
    std::vector<Value> m_launches;
    std::vector<Value> m_payloads;
    std::set<std::string> m_tags;
    std::set<std::string> m_refusedTags;
    bool m_refusesRegistration { false };
};
