#pragma once

#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A bundle of read-only resources: a folder with the app's files and its
// property file "Info.json" (the bundle's info dictionary). The main bundle
// is the sandbox's resources folder; it is read again when that folder
// changes (tests point it elsewhere). Immutable, so safe from any thread.
class NSBundle {
public:
    explicit NSBundle(std::string resourcePath);

    static std::shared_ptr<const NSBundle> mainBundle();

    const std::string& resourcePath() const { return m_resourcePath; }

    // The file "name.type" (or "name" alone when the type is empty) at the
    // top of the resource folder or in the given sub-folder; nullopt when
    // there is none. No other folders are searched and names are taken as
    // they are.
    std::optional<std::string> pathForResource_ofType(std::string_view name, std::string_view type) const;
    std::optional<std::string> pathForResource_ofType_inDirectory(std::string_view name, std::string_view type,
        std::string_view subdirectory) const;

    // A dictionary; empty when Info.json is missing or not a JSON object.
    const Value& infoDictionary() const { return m_info; }
    const Value& objectForInfoDictionaryKey(std::string_view key) const { return m_info[key]; }
    // "CFBundleIdentifier", "CFBundleVersion", "CFBundleShortVersionString",
    // "CFBundleDisplayName"; "" when missing.
    std::string bundleIdentifier() const;
    std::string bundleVersion() const;
    std::string shortVersionString() const;
    std::string displayName() const;

private:
    std::string m_resourcePath;
    Value m_info;
};
