#pragma once

#include <string>

// The persistent identifier of this device that the group's apps share: 40
// lower-case hex digits, made once from random bytes and kept in the
// keychain, so that it survives the app's files. Safe from any thread.
class SharedDeviceIdentifier {
public:
    static std::string value();
};
