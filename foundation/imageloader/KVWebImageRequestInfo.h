#pragma once

#include "platform/foundation/NSError.h"
#include "platform/foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class KVWebImageManagerDelegate;
class UIImage;

// Option bits of a picture request (an int, as callers pass them).
enum KVWebImageOptions : int {
    // Ask even for an address that gave no picture before, and do not
    // remember it when it gives none again.
    KVWebImageRetryFailed = 0x1,
    // A new transfer waits behind the others.
    KVWebImageLowPriority = 0x2,
    // A downloaded picture is not written to disk.
    KVWebImageCacheMemoryOnly = 0x4,
    // Partial pictures are reported while bytes arrive.
    KVWebImageProgressiveDownload = 0x8,
    // Downloads go to the permanent store, and a picture found only in the
    // disk cache is copied there.
    KVWebImagePermanentStore = 0x10,
    // An answer from another address than the one asked is used.
    KVWebImageAcceptRedirects = 0x20,
};

// cached: whether the picture came from the cache rather than a download.
using KVWebImageSuccessBlock = std::function<void(const std::shared_ptr<UIImage>& image, bool cached)>;
// No error when the bytes were no picture.
using KVWebImageFailureBlock = std::function<void(const std::optional<NSError>& error)>;

// One picture request as the image manager keeps it. The cache and the
// downloader carry it along as their caller's object and read only its
// option bits.
struct KVWebImageRequestInfo {
    std::weak_ptr<KVWebImageManagerDelegate> delegate;
    // Whom the request belongs to, compared by address: still valid for
    // bookkeeping after the delegate is gone.
    const KVWebImageManagerDelegate* delegateIdentity = nullptr;
    std::string url;
    int options = 0;
    // The caller's object; null when it gave none.
    Value userInfo;
    KVWebImageSuccessBlock success;
    KVWebImageFailureBlock failure;
};
