#pragma once

#include "platform/foundation/Value.h"

#include <string>
#include <string_view>

// The app's one keychain item ("userSecret" in the app's access group),
// whose attributes are numbered slots: 0 the device user id, 1 the device
// UUID, 2 the mobile-game site's archived user record (3 is the same
// attribute as 2). The item outlives the app's files; only resetKeychain
// empties it. Main thread; the shared instance is made once from any thread.
class KeychainHelper {
public:
    static KeychainHelper& shareKeychainHelper();

    // The attribute of a slot, or nullptr for a slot that has none.
    static const char* secAttrForType(long type);

    // Writes through at once; a null value is ignored.
    void setObject_forKey(const Value& object, std::string_view key);
    // The stored value; the empty text when nothing is stored.
    Value objectForKey(std::string_view key) const;
    void resetKeychain();

    // Convenience for the text slots: the stored text, or "".
    std::string stringForType(long type) const;
    void setStringForType(const std::string& text, long type);

private:
    KeychainHelper();

    // The item's identity: the access group (team prefix and bundle id) and
    // the item's generic attribute.
    std::string m_accessGroup;
    std::string m_identifier;
};
