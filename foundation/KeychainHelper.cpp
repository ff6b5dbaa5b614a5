/*
 * Reads and writes the attributes of one keychain item. The slot functions turn a number into an
 * attribute name through secAttrForType and then use the keyed functions, so a slot without an
 * attribute reads as the empty text and ignores writes.
 */
#include "foundation/KeychainHelper.h"

#include "platform/foundation/Keychain.h"
#include "platform/foundation/NSBundle.h"
#include "platform/net/ServiceSettings.h"

KeychainHelper& KeychainHelper::shareKeychainHelper()
{
    static KeychainHelper* helper = new KeychainHelper;
    return *helper;
}

// The team prefix is read once, when the shared helper is made, so a later change of the setting
// does not move the item.
KeychainHelper::KeychainHelper()
    : m_accessGroup(ServiceSettings::shared().string("keychainTeamPrefix") + "." + NSBundle::mainBundle()->bundleIdentifier())
    , m_identifier("userSecret")
{
}

const char* KeychainHelper::secAttrForType(long type)
{
    switch (type) {
    case 0:
        return Keychain::attrAccount;
    case 1:
        return Keychain::valueData;
    case 2:
    case 3:
        return Keychain::attrDescription;
    default:
        return nullptr;
    }
}

void KeychainHelper::setObject_forKey(const Value& object, std::string_view key)
{
    if (object.isNull() || key.empty())
        return;
    Keychain::setAttribute(m_accessGroup, m_identifier, key, object);
}

Value KeychainHelper::objectForKey(std::string_view key) const
{
    // A caller cannot tell an attribute that was not stored from one that holds the empty text.
    Value stored = Keychain::attribute(m_accessGroup, m_identifier, key);
    return stored.isNull() ? Value("") : stored;
}

void KeychainHelper::resetKeychain()
{
    Keychain::deleteItem(m_accessGroup, m_identifier);
}

std::string KeychainHelper::stringForType(long type) const
{
    const char* key = secAttrForType(type);
    return key ? objectForKey(key).stringValue() : std::string();
}

void KeychainHelper::setStringForType(const std::string& text, long type)
{
    if (const char* key = secAttrForType(type))
        setObject_forKey(text, key);
}
