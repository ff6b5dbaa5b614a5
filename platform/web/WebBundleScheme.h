#pragma once

#include "platform/foundation/URL.h"

#include <optional>
#include <string>
#include <string_view>

typedef struct _WebKitWebContext WebKitWebContext;

// The app's bundle as web pages see it, in place of file addresses (which
// web views never load). A file address inside the bundle, given to a web
// view as a page's base or as an address to load, becomes
// "orvik-bundle://app/<path in the bundle>", so a page built from the
// bundle's templates finds its style sheets, scripts and pictures beside
// it. Only web content is served (pages, style sheets, scripts, pictures,
// fonts): never the bundle's settings, databases or text files, and nothing
// outside the bundle.
class WebBundleScheme {
public:
    static constexpr const char* kScheme = "orvik-bundle";

    static void registerWith(WebKitWebContext* context);

    // The engine's address for a file address inside the bundle; nothing for
    // any other address.
    static std::optional<std::string> engineAddressForFileURL(const URL& url);
    // The file address that an engine address of the scheme stands for.
    static std::optional<URL> fileURLForEngineAddress(std::string_view address);
    // The file a request for an engine address may read: inside the bundle
    // and of a web content type. Answers its path and MIME type.
    static std::optional<std::pair<std::string, std::string>> servedFile(std::string_view address);

private:
    static std::string bundleDirectory();
};
