#pragma once

#include <optional>
#include <string>

// The app's settings hub, used through class methods only: the device's
// identity and request credentials, the user's local settings and the app's
// state in user defaults, and the server-driven feature flags. Setters
// write the user defaults through at once. Main thread.
class Config {
public:
    Config() = delete;

    // --- Device identity, request credentials and user agent ---

    // The device user id (keychain slot 0): the device UUID once the server
    // accepted it, "" before.
    static std::string currentUid();
    // Stores the id and marks it accepted.
    static void setCurrentUid(const std::string& uid);
    // Whether the server accepted the stored id; NO is written the first
    // time it is read while missing.
    static bool isActivateSuccess();
    static void setIsActivateSuccess(bool success);
    // The device UUID: the persistent device identifier, copied into
    // keychain slot 1 the first time and read from there afterwards.
    static std::string generateUUID();
    // The request credentials for `uid` (the device UUID when empty): "k",
    // the RSA-encrypted one-time key and id digest, and "c", the id
    // DES-encrypted under that key, both Base64. Every call makes a new
    // one-time key. Answers the id used. Without the certificate "k" is "".
    static std::string generateUidWithKey_encryptString_Uid(std::string& key, std::string& encryptString, const std::string& uid);
    // "orvik_<version>_<channel>_<ID>(<model>; <system> <version>; <locale>)",
    // built anew on every call.
    static std::string connectionUserAgent();
    // The first 11 characters of the bundle's "channel.txt"; nothing when
    // the resource is missing or unreadable.
    static std::optional<std::string> appChannelID();
    // Makes these the request layer's credentials (at launch).
    static void installRequestCredentials();
};
