#pragma once

#include <string>

// The application's sandbox: a home folder (ORVIK_HOME, by default
// ~/.local/share/orvik) holding Documents/, Library/Caches/,
// Library/Preferences/ and the private keychain folder, plus the read-only
// resources of the app bundle (ORVIK_RESOURCES, by default the resources/
// folder of the source tree). Folders are created when first asked for.
class Sandbox {
public:
    static std::string homeDirectory();
    static std::string documentsDirectory();
    static std::string cachesDirectory();
    static std::string preferencesDirectory();
    static std::string keychainDirectory();
    static std::string temporaryDirectory();
    static std::string resourcesDirectory();
    // The source tree the program was built from: the default home of the
    // resources and of the portal stand-in's fixtures.
    static std::string sourceDirectory();

    // Points the sandbox at another home folder (tests, `orvik --home`).
    static void setHomeDirectory(const std::string& path);
    static void setResourcesDirectory(const std::string& path);

private:
    static std::string ensure(const std::string& relative, unsigned mode = 0755);
};
