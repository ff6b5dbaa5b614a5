/*
 * Reads a folder's Info.json once, at construction, and answers property lookups from that copy,
 * while each path lookup asks the file system anew. The main bundle is shared and rebuilt only
 * when the sandbox names another folder, so an edit to Info.json under the same path goes unseen.
 */
#include "platform/foundation/NSBundle.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/Sandbox.h"

#include <mutex>

namespace {

Value readInfoDictionary(const std::string& resourcePath)
{
    auto text = FileSystem::readTextFile(resourcePath + "/Info.json");
    if (!text)
        return Value(Dictionary());
    Value info = JSON::parseOrNull(*text);
    return info.isDictionary() ? info : Value(Dictionary());
}

} // namespace

// The parameter is already moved from when the dictionary is read, hence the member as argument;
// m_resourcePath must stay declared before m_info.
NSBundle::NSBundle(std::string resourcePath)
    : m_resourcePath(std::move(resourcePath))
    , m_info(readInfoDictionary(m_resourcePath))
{
}

std::shared_ptr<const NSBundle> NSBundle::mainBundle()
{
    static std::mutex lock;
    static std::shared_ptr<const NSBundle> bundle;
    std::string path = Sandbox::resourcesDirectory();
    std::lock_guard guard(lock);
    // Callers holding the former bundle keep it alive, unchanged.
    if (!bundle || bundle->resourcePath() != path)
        bundle = std::make_shared<const NSBundle>(path);
    return bundle;
}

std::optional<std::string> NSBundle::pathForResource_ofType(std::string_view name, std::string_view type) const
{
    return pathForResource_ofType_inDirectory(name, type, {});
}

std::optional<std::string> NSBundle::pathForResource_ofType_inDirectory(std::string_view name,
    std::string_view type, std::string_view subdirectory) const
{
    // With an empty type too, the path would name the folder itself.
    if (name.empty())
        return std::nullopt;
    std::string path = m_resourcePath + "/";
    if (!subdirectory.empty())
        path += std::string(subdirectory) + "/";
    path += name;
    // "a", "png" in "icons" ends as "/icons/a.png".
    if (!type.empty())
        path += "." + std::string(type);
    if (!FileSystem::exists(path))
        return std::nullopt;
    return path;
}

std::string NSBundle::bundleIdentifier() const
{
    return m_info["CFBundleIdentifier"].asString();
}

std::string NSBundle::bundleVersion() const
{
    return m_info["CFBundleVersion"].asString();
}

std::string NSBundle::shortVersionString() const
{
    return m_info["CFBundleShortVersionString"].asString();
}

std::string NSBundle::displayName() const
{
    return m_info["CFBundleDisplayName"].asString();
}
