/*
 * Resolves the application's home and resources folders and creates the writable folders under
 * home when they are asked for. Both paths are cached in globals guarded by g_lock, where an empty
 * string means not resolved yet: a getter then fills it from the environment, and later changes of
 * the environment go unnoticed. The folder getters go through ensure(), which starts from
 * homeDirectory(), so a newly set home takes effect on their next call.
 */
#include "platform/foundation/Sandbox.h"

#include "platform/foundation/BuildLocations.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>

namespace {

std::mutex g_lock;
std::string g_home;
std::string g_resources;

std::string defaultHome()
{
    // A variable that is set but empty counts as unset.
    if (const char* home = std::getenv("ORVIK_HOME"); home && *home)
        return home;
    const char* user = std::getenv("HOME");
    return std::string(user && *user ? user : "/tmp") + "/.local/share/orvik";
}

std::string defaultResources()
{
    if (const char* resources = std::getenv("ORVIK_RESOURCES"); resources && *resources)
        return resources;
    return Sandbox::sourceDirectory() + "/resources";
}

} // namespace

std::string Sandbox::sourceDirectory()
{
    return BuildLocations::sourceDirectory();
}

std::string Sandbox::homeDirectory()
{
    std::lock_guard lock(g_lock);
    if (g_home.empty())
        g_home = defaultHome();
    return g_home;
}

void Sandbox::setHomeDirectory(const std::string& path)
{
    std::lock_guard lock(g_lock);
    // An empty path makes the next homeDirectory() call resolve the default again.
    g_home = path;
}

std::string Sandbox::resourcesDirectory()
{
    std::lock_guard lock(g_lock);
    if (g_resources.empty())
        g_resources = defaultResources();
    return g_resources;
}

void Sandbox::setResourcesDirectory(const std::string& path)
{
    std::lock_guard lock(g_lock);
    g_resources = path;
}

std::string Sandbox::ensure(const std::string& relative, unsigned mode)
{
    // homeDirectory() releases g_lock before returning, so the file system work below runs outside
    // the lock.
    std::string home = homeDirectory();
    // Passing an error code keeps create_directories from throwing; the path is returned whichever
    // way the calls end.
    std::error_code error;
    std::filesystem::create_directories(home, error);
    // The user's private data (caches, cookies, databases, replies): other
    // local users may not even look inside. A looser existing home is
    // tightened too.
    ::chmod(home.c_str(), 0700);
    std::string path = home + "/" + relative;
    std::filesystem::create_directories(path, error);
    ::chmod(path.c_str(), mode);
    return path;
}

std::string Sandbox::documentsDirectory() { return ensure("Documents"); }
std::string Sandbox::cachesDirectory() { return ensure("Library/Caches"); }
std::string Sandbox::preferencesDirectory() { return ensure("Library/Preferences"); }
// The mode is applied again on every call, so a folder that already exists is brought back to it
// as well.
std::string Sandbox::keychainDirectory() { return ensure("Library/Keychains", 0700); }
std::string Sandbox::temporaryDirectory() { return ensure("tmp"); }
