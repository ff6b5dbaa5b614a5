/*
 * Downloads data and keeps copies on disk, one file per address. A cached file is answered without
 * asking the network and has no expiry, so it stays in use until clearDataCache() or something
 * else removes it.
 */
#include "foundation/Category/NSData+Extension.h"

#include "foundation/Category/NSString+Extension.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpTransfer.h"

namespace {

std::optional<Bytes> fetch(const std::string& url)
{
    auto request = HttpRequest::create(url);
    HttpResponse response = HttpTransfer(*request).run();
    // An error page is no data, and must not land in the cache.
    bool ok = response.succeeded() && response.status >= 200 && response.status < 300;
    // An empty body counts as a failure, so no empty file is cached.
    if (!ok || response.body.empty())
        return std::nullopt;
    return std::move(response.body);
}

} // namespace

std::string cacheDirectory()
{
    std::string path = Sandbox::cachesDirectory() + "/DataCache/";
    FileSystem::createDirectory(path);
    return path;
}

void clearDataCache()
{
    std::string path = cacheDirectory();
    FileSystem::remove(path);
    FileSystem::createDirectory(path);
}

std::optional<Bytes> dataWithContentsOfURL_userCache(const std::string& url, bool useCache)
{
    if (!useCache)
        return fetch(url);
    // Relies on the "/" that ends the folder path. The hash gives any address a short file name
    // without slashes.
    std::string file = cacheDirectory() + md5DecodingString(url);
    if (auto cached = FileSystem::readFile(file))
        return cached;
    auto data = fetch(url);
    if (data)
        FileSystem::writeFileAtomically(file, *data);
    return data;
}
