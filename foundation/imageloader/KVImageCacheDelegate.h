#pragma once

#include <memory>
#include <string>

class KVImageCache;
struct KVWebImageRequestInfo;
class UIImage;

// Answers of KVImageCache's queries, on the main thread (or at once on the
// asking thread for a memory hit or a query without key). `userInfo` is the
// query's object, handed back unchanged.
class KVImageCacheDelegate {
public:
    virtual ~KVImageCacheDelegate() = default;

    virtual void imageCache_didFindImage_forKey_userInfo(KVImageCache&, const std::shared_ptr<UIImage>&, const std::string& /*key*/,
        const std::shared_ptr<KVWebImageRequestInfo>& /*userInfo*/) { }
    // An empty key for a query that had none.
    virtual void imageCache_didNotFindImageForKey_userInfo(KVImageCache&, const std::string& /*key*/,
        const std::shared_ptr<KVWebImageRequestInfo>& /*userInfo*/) { }
};
