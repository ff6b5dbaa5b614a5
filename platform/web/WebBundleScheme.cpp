/*
 * Translates between file addresses in the app's bundle and addresses of a private scheme, and
 * answers the engine's requests for that scheme. A request enters at serve, which has servedFile
 * turn the address back into a path, check that it lies inside the bundle and look up its type;
 * serve then reads the file and hands over its bytes. An address that fails a check gets the same
 * error as a file that cannot be read.
 */
#include "platform/web/WebBundleScheme.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/TextUtil.h"

#include <webkit2/webkit2.h>

#include <array>
#include <filesystem>
#include <utility>

namespace {

constexpr std::string_view kPrefix = "orvik-bundle://app/";

// Both the MIME table and the list of what may be served: an extension not here is refused. The
// array size must equal the number of entries, as spare pairs would be empty and match files
// without an extension.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kContentTypes { {
    { ".html", "text/html" },
    { ".htm", "text/html" },
    { ".css", "text/css" },
    { ".js", "text/javascript" },
    { ".png", "image/png" },
    { ".jpg", "image/jpeg" },
    { ".jpeg", "image/jpeg" },
    { ".gif", "image/gif" },
    { ".webp", "image/webp" },
    { ".svg", "image/svg+xml" },
    { ".ico", "image/x-icon" },
    { ".woff", "font/woff" },
    { ".woff2", "font/woff2" },
    { ".ttf", "font/ttf" },
    { ".otf", "font/otf" },
} };

std::optional<std::string_view> contentTypeForPath(const std::filesystem::path& path)
{
    std::string extension = TextUtil::toLowerASCII(path.extension().string());
    for (const auto& [known, type] : kContentTypes) {
        if (extension == known)
            return type;
    }
    return std::nullopt;
}

// `path` when it lies inside `directory` once links and ".." are resolved.
std::optional<std::filesystem::path> insideDirectory(const std::filesystem::path& directory, const std::filesystem::path& path)
{
    std::error_code error;
    auto root = std::filesystem::weakly_canonical(directory, error);
    if (error)
        return std::nullopt;
    auto resolved = std::filesystem::weakly_canonical(path, error);
    if (error)
        return std::nullopt;
    // Compares whole path components, so /app/res does not count /app/res2/a.css as inside. The
    // directory itself is refused too: all its components match and nothing is left over.
    auto [rootEnd, resolvedAt] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    if (rootEnd != root.end() || resolvedAt == resolved.end())
        return std::nullopt;
    return resolved;
}

void serve(WebKitURISchemeRequest* request, gpointer)
{
    auto file = WebBundleScheme::servedFile(webkit_uri_scheme_request_get_uri(request));
    std::optional<Bytes> content;
    if (file)
        content = FileSystem::readFile(file->first);
    if (!content) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not in the app's web content");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    // g_bytes_new copies the content, and the stream and the request take their own references, so
    // both objects are released here.
    GBytes* bytes = g_bytes_new(content->data(), content->size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(content->size()), file->second.c_str());
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

}

void WebBundleScheme::registerWith(WebKitWebContext* context)
{
    webkit_web_context_register_uri_scheme(context, kScheme, serve, nullptr, nullptr);
}

std::string WebBundleScheme::bundleDirectory()
{
    return NSBundle::mainBundle()->resourcePath();
}

std::optional<std::string> WebBundleScheme::engineAddressForFileURL(const URL& url)
{
    if (!url.isValid() || !url.isFileURL())
        return std::nullopt;
    std::filesystem::path directory = bundleDirectory();
    auto inside = insideDirectory(directory, url.path());
    if (!inside)
        return std::nullopt;
    // The inside path is already resolved, so the root must be resolved the same way; measured
    // from a linked directory, the relative path would climb out through "..".
    auto root = std::filesystem::weakly_canonical(directory);
    std::string relative = inside->lexically_relative(root).generic_string();
    std::string address = std::string(kPrefix) + URLEncoding::encodePath(relative);
    if (url.query())
        address += "?" + *url.query();
    if (url.fragment())
        address += "#" + *url.fragment();
    return address;
}

std::optional<URL> WebBundleScheme::fileURLForEngineAddress(std::string_view address)
{
    if (!address.starts_with(kPrefix))
        return std::nullopt;
    URL engine(address);
    if (!engine.isValid())
        return std::nullopt;
    // The leading slash is cut off because joining a path that starts with one would replace the
    // bundle directory instead of extending it. This step only translates; servedFile checks where
    // the result lies.
    URL file = URL::fileURLWithPath((std::filesystem::path(bundleDirectory()) / engine.path().substr(1)).string());
    std::string text = file.absoluteString();
    if (engine.query())
        text += "?" + *engine.query();
    if (engine.fragment())
        text += "#" + *engine.fragment();
    return URL(text);
}

std::optional<std::pair<std::string, std::string>> WebBundleScheme::servedFile(std::string_view address)
{
    auto file = fileURLForEngineAddress(address);
    if (!file)
        return std::nullopt;
    auto inside = insideDirectory(bundleDirectory(), file->path());
    if (!inside)
        return std::nullopt;
    // Judged by the resolved path, so a link named a.html that points to b.db is refused for its
    // target's extension.
    auto type = contentTypeForPath(*inside);
    if (!type)
        return std::nullopt;
    return std::make_pair(inside->string(), std::string(*type));
}
