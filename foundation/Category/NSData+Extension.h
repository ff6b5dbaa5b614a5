#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>

// The data-cache folder (Library/Caches/DataCache/, ending in "/"), created
// when first asked for.
std::string cacheDirectory();
// Deletes the folder with everything in it and makes it again, empty.
void clearDataCache();
// The bytes at the address, fetched synchronously (blocking the caller).
// With `useCache` a copy is kept in the data-cache folder under the MD5 of
// the address and answered from there next time. Nothing when neither the
// cache nor the network gives any bytes.
std::optional<Bytes> dataWithContentsOfURL_userCache(const std::string& url, bool useCache);
