#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string_view>

// The app's keychain: items found by a service and an account name, each a
// dictionary of attribute slots (account, service, description, label,
// generic, value data) holding text or bytes. The identity strings are apart
// from the slots, so an item's "account" slot may change without moving the
// item. Items live in the sandbox's keychain folder (mode 0700), one file of
// mode 0600 per item, named by hashes of the service and the account, and
// are replaced atomically. Safe to use from any thread.
class Keychain {
public:
    // Slot names, after the platform's keychain attributes.
    static constexpr const char* attrAccount = "account";
    static constexpr const char* attrService = "service";
    static constexpr const char* attrDescription = "description";
    static constexpr const char* attrLabel = "label";
    static constexpr const char* attrGeneric = "generic";
    static constexpr const char* valueData = "valueData";

    // Nothing when the item does not exist or its file is damaged.
    static std::optional<Dictionary> item(std::string_view service, std::string_view account);
    // Replaces the item's slots.
    static bool setItem(std::string_view service, std::string_view account, const Dictionary& slots);

    // Null when the item or the slot is missing.
    static Value attribute(std::string_view service, std::string_view account, std::string_view slot);
    // Sets one slot, creating the item when needed; null clears the slot.
    static bool setAttribute(std::string_view service, std::string_view account, std::string_view slot, Value value);

    static bool deleteItem(std::string_view service, std::string_view account);
    // Deletes every item of the service; answers how many.
    static size_t deleteItems(std::string_view service);
    // Deletes every item of the app.
    static void reset();
};
