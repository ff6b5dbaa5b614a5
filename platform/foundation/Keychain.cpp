/*
 * Keeps each keychain item in a file of its own, a keyed archive holding the service, the account
 * and a dictionary of slots. The public calls take one lock and then use the helpers, which find
 * the file by hashing both names. Changing a slot reads the item, alters the dictionary and writes
 * the whole item back, so the lock has to cover all three steps.
 */
#include "platform/foundation/Keychain.h"

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Sandbox.h"

#include <filesystem>
#include <mutex>
#include <openssl/evp.h>

namespace {

constexpr unsigned kItemMode = 0600;
constexpr std::string_view kItemSuffix = ".item";
// Hex digits of the SHA-256 of each identity string kept in a file name.
constexpr size_t kHashDigits = 32;

// Serialises the read-modify-write of items between threads.
std::mutex g_lock;

std::string hashName(std::string_view text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string name;
    // Each byte gives two digits, so the first 16 bytes of the digest make the 32 digits.
    for (size_t i = 0; i < kHashDigits / 2; ++i) {
        name += hex[digest[i] >> 4];
        name += hex[digest[i] & 0xf];
    }
    return name;
}

// Items of one service share the first half of their file names.
std::string servicePrefix(std::string_view service)
{
    return hashName(service) + "-";
}

std::string itemPath(std::string_view service, std::string_view account)
{
    // The name has 32 digits, a dash, 32 digits and ".item", 70 characters in all. Changing any
    // part leaves existing items unfound.
    return Sandbox::keychainDirectory() + "/" + servicePrefix(service) + hashName(account) + std::string(kItemSuffix);
}

std::optional<Dictionary> readItem(std::string_view service, std::string_view account)
{
    auto root = KeyedArchive::readFile(itemPath(service, account));
    // The file names its own identity, which must match the one asked for.
    if (!root || (*root)["service"].asString() != service || (*root)["account"].asString() != account)
        return std::nullopt;
    const Value& slots = (*root)["slots"];
    if (!slots.isDictionary())
        return std::nullopt;
    return slots.asDictionary();
}

bool writeItem(std::string_view service, std::string_view account, const Dictionary& slots)
{
    Dictionary root {
        { "service", std::string(service) },
        { "account", std::string(account) },
        { "slots", slots },
    };
    return KeyedArchive::writeFile(itemPath(service, account), root, kItemMode);
}

// Deletes the item files whose names start with prefix; answers how many.
size_t deleteFiles(std::string_view prefix)
{
    size_t count = 0;
    std::error_code error;
    std::filesystem::directory_iterator it(Sandbox::keychainDirectory(), error);
    // A folder that cannot be opened gives 0, and an error on the way ends the loop with the count
    // so far. Removal has an error code of its own, so one file that stays does not stop the rest.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        std::error_code removeError;
        if (name.starts_with(prefix) && name.ends_with(kItemSuffix) && std::filesystem::remove(it->path(), removeError))
            ++count;
    }
    return count;
}

} // namespace

std::optional<Dictionary> Keychain::item(std::string_view service, std::string_view account)
{
    std::lock_guard lock(g_lock);
    return readItem(service, account);
}

bool Keychain::setItem(std::string_view service, std::string_view account, const Dictionary& slots)
{
    std::lock_guard lock(g_lock);
    return writeItem(service, account, slots);
}

Value Keychain::attribute(std::string_view service, std::string_view account, std::string_view slot)
{
    std::lock_guard lock(g_lock);
    auto slots = readItem(service, account);
    return slots ? (*slots)[slot] : Value();
}

bool Keychain::setAttribute(std::string_view service, std::string_view account, std::string_view slot, Value value)
{
    std::lock_guard lock(g_lock);
    // A missing or unreadable item starts as an empty dictionary. Clearing a slot therefore also
    // writes an item, even one without slots.
    Dictionary slots = readItem(service, account).value_or(Dictionary());
    if (value.isNull())
        slots.remove(slot);
    else
        slots.set(std::string(slot), std::move(value));
    return writeItem(service, account, slots);
}

bool Keychain::deleteItem(std::string_view service, std::string_view account)
{
    std::lock_guard lock(g_lock);
    std::error_code error;
    // False covers both an item that was not there and one that could not be removed.
    return std::filesystem::remove(itemPath(service, account), error);
}

size_t Keychain::deleteItems(std::string_view service)
{
    std::lock_guard lock(g_lock);
    return deleteFiles(servicePrefix(service));
}

void Keychain::reset()
{
    std::lock_guard lock(g_lock);
    // The suffix test in deleteFiles applies here as well, so files with other endings stay.
    deleteFiles("");
}
