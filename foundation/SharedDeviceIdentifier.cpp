/*
 * Reads the identifier from the keychain and makes and stores one when none fits.
 */
#include "foundation/SharedDeviceIdentifier.h"

#include "foundation/RandomBytes.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Keychain.h"

#include <mutex>

namespace {

constexpr const char* kService = "shared.device-identifier";
constexpr const char* kAccount = "value";

std::string makeIdentifier()
{
    uint8_t seed[32] = {};
    RandomBytes::fill(seed, sizeof seed);
    return Crypto::sha1Hex(ByteView(seed, sizeof seed));
}

} // namespace

std::string SharedDeviceIdentifier::value()
{
    static std::mutex lock;
    // Covers both the read and the write, so that two first callers in this process cannot each
    // make an identifier.
    std::lock_guard guard(lock);
    Value stored = Keychain::attribute(kService, kAccount, Keychain::valueData);
    // Text of any length but SHA-1's 40 hex digits is replaced.
    if (stored.isString() && stored.asString().size() == 40)
        return stored.asString();
    std::string identifier = makeIdentifier();
    Keychain::setAttribute(kService, kAccount, Keychain::valueData, identifier);
    return identifier;
}
