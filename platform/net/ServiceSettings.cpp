/*
 * Keeps the settings as one JSON dictionary and builds service addresses from it. Loading reads
 * the defaults, merges the override file into them and then swaps the result in as a whole. The
 * portal address is held apart from the dictionary, so loading again does not drop it, and it is
 * applied when an address or the cookie domain is asked for. One mutex covers both, and readers
 * return copies.
 */
#include "platform/net/ServiceSettings.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"

#include <algorithm>
#include <filesystem>

namespace {

std::optional<Value> readSettingsFile(const std::string& path, std::string& error)
{
    auto text = FileSystem::readTextFile(path);
    if (!text) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    auto parsed = JSON::parse(*text);
    if (!parsed.ok() || !parsed.value.isDictionary()) {
        error = path + ": not a settings object (" + parsed.message + ")";
        return std::nullopt;
    }
    return std::move(parsed.value);
}

// Objects merge key by key, one level deep ("hosts", "services"); anything
// else replaces.
void merge(Value& into, const Value& overrides)
{
    for (const auto& [key, value] : overrides.asDictionary()) {
        auto* existing = into.dictionaryPtr() ? into.dictionaryPtr()->find(key) : nullptr;
        // With defaults "hosts": {"a": "x", "b": "y"} and an override "hosts": {"b": "z"}, "a"
        // stays "x" and "b" becomes "z". Dictionaries nested deeper are replaced whole.
        if (existing && existing->isDictionary() && value.isDictionary()) {
            for (const auto& [innerKey, innerValue] : value.asDictionary())
                existing->set(innerKey, innerValue);
            continue;
        }
        into.set(key, value);
    }
}

}

ServiceSettings& ServiceSettings::shared()
{
    // Allocated and never deleted, so it stays usable while other static objects are destroyed at
    // exit. A failed load is not reported here; the settings are then empty.
    static ServiceSettings* settings = [] {
        auto* created = new ServiceSettings;
        std::string ignored;
        created->loadStandardFiles(ignored);
        return created;
    }();
    return *settings;
}

bool ServiceSettings::loadStandardFiles(std::string& error)
{
    return load(Sandbox::resourcesDirectory() + "/settings.json", Sandbox::homeDirectory() + "/settings.json", error);
}

bool ServiceSettings::load(const std::string& defaultsPath, const std::string& overridePath, std::string& error)
{
    auto settings = readSettingsFile(defaultsPath, error);
    if (!settings)
        return false;
    std::error_code ignored;
    // A missing override file is normal, but one that exists and cannot be read or parsed fails
    // the whole load.
    if (std::filesystem::exists(overridePath, ignored)) {
        auto overrides = readSettingsFile(overridePath, error);
        if (!overrides)
            return false;
        merge(*settings, *overrides);
    }
    // Locked only for the swap: the files are read and merged without holding up readers, and the
    // old settings stay in force until both files have proved good.
    std::lock_guard lock(m_mutex);
    m_settings = std::move(*settings);
    return true;
}

bool ServiceSettings::setPortal(std::string_view baseURL)
{
    std::string base(baseURL);
    while (base.ends_with('/'))
        base.pop_back();
    if (!base.empty()) {
        URL url(base);
        bool web = TextUtil::equalsIgnoringASCIICase(url.scheme(), "http") || TextUtil::equalsIgnoringASCIICase(url.scheme(), "https");
        // A query or fragment is refused because host name and path are appended to the base and
        // would end up inside it.
        if (!url.isValid() || !web || url.host().empty() || url.query() || url.fragment())
            return false;
    }
    std::lock_guard lock(m_mutex);
    m_portal = std::move(base);
    return true;
}

std::string ServiceSettings::portal() const
{
    std::lock_guard lock(m_mutex);
    return m_portal;
}

std::string ServiceSettings::serviceAddress(std::string_view service) const
{
    std::lock_guard lock(m_mutex);
    const auto& address = m_settings["services"][service];
    if (!address.isString())
        return {};
    auto text = address.asString();
    auto open = text.find("://{");
    auto close = text.find('}', open);
    // An address without a {host} placeholder is returned as it stands, whether or not a portal is
    // set.
    if (open == std::string::npos || close == std::string::npos)
        return text;
    auto hostName = text.substr(open + 4, close - open - 4);
    auto rest = text.substr(close + 1);
    if (!m_portal.empty())
        return m_portal + "/" + hostName + rest;
    return text.substr(0, open + 3) + m_settings["hosts"][hostName].stringValue() + rest;
}

std::string ServiceSettings::cookieDomain() const
{
    std::lock_guard lock(m_mutex);
    if (!m_portal.empty())
        return URL(m_portal).host();
    return m_settings["cookieDomain"].stringValue();
}

Value ServiceSettings::value(std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    return m_settings[key];
}

bool ServiceSettings::isSecret(std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    const auto& secrets = m_settings["secrets"].asArray();
    return std::any_of(secrets.begin(), secrets.end(), [&](const Value& name) { return name.asString() == key; });
}

std::string ServiceSettings::describe() const
{
    std::lock_guard lock(m_mutex);
    // The masking works on a copy; the stored values stay intact.
    Value shown = m_settings;
    for (const auto& name : m_settings["secrets"].asArray()) {
        // A secret that is not set is not added, so "***" also tells that a value is there.
        if (shown.contains(name.asString()))
            shown.set(name.asString(), "***");
    }
    if (!m_portal.empty())
        shown.set("portal", m_portal);
    return JSON::write(shown, true).value_or("{}");
}
