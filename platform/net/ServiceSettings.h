#pragma once

#include "platform/foundation/Value.h"

#include <mutex>
#include <string>
#include <string_view>

// The program's settings: service addresses, ids and keys. Defaults come
// from resources/settings.json; a settings.json in the sandbox's home folder
// overrides any of them (objects merge key by key).
//
// A service address is a template over named hosts: "http://{content}/cms/v3/"
// with "hosts": {"content": "cms.example"}. A portal base address (the
// command line's --portal) replaces the scheme and host of every service by
// that base followed by the host's name, "http://127.0.0.1:8080/content/cms/v3/",
// which is how the local stand-in answers every service on one port; the
// cookie domain then becomes the portal's host.
//
// Keys listed under "secrets" are never shown: describe() masks them.
// Thread-safe.
class ServiceSettings {
public:
    static ServiceSettings& shared();

    // Reads the defaults and, when it exists, the override file. On a bad
    // file nothing changes and `error` says why.
    bool load(const std::string& defaultsPath, const std::string& overridePath, std::string& error);
    // load() with the bundle's and the sandbox's files.
    bool loadStandardFiles(std::string& error);

    // An http or https base address, or "" to use the configured hosts.
    // False (and nothing changes) for anything else.
    bool setPortal(std::string_view baseURL);
    std::string portal() const;

    // The address of a named service, ending in "/"; "" for an unknown name.
    std::string serviceAddress(std::string_view service) const;
    std::string cookieDomain() const;

    // Top-level settings by key.
    Value value(std::string_view key) const;
    std::string string(std::string_view key) const { return value(key).stringValue(); }
    long integer(std::string_view key) const { return value(key).longValue(); }
    bool boolean(std::string_view key) const { return value(key).boolValue(); }
    bool isSecret(std::string_view key) const;

    // Every setting as JSON text with the secrets masked, for logs and
    // `orvik --settings`.
    std::string describe() const;

private:
    mutable std::mutex m_mutex;
    Value m_settings;
    std::string m_portal;
};
