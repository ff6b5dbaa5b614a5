/*
 * Looks a key up in the bundle's JSON table, reading and parsing the file on each call.
 */
#include "foundation/NSLocalizedString.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/NSBundle.h"

std::string NSLocalizedString(std::string_view key)
{
    auto path = NSBundle::mainBundle()->pathForResource_ofType("Localizable", "json");
    auto text = path ? FileSystem::readTextFile(*path) : std::nullopt;
    const Value table = text ? JSON::parseOrNull(*text) : Value();
    const Value& entry = table[key];
    // A missing file, unreadable JSON or an entry that is not text all fall back to the key.
    return entry.isString() ? entry.asString() : std::string(key);
}
