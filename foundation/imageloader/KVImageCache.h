#pragma once

#include "foundation/imageloader/KVImageCacheDelegate.h"
#include "platform/foundation/NSCache.h"
#include "platform/foundation/NotificationObserver.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

class UIImage;

// The image loader's stores: pictures in memory (at most 20, at most a cost
// of 4,096,000, a picture costing its height x width in points x its
// scale), a disk cache ("ImageCache" in Caches) whose files expire after a
// week, and a permanent store ("ImagePermanentStore") whose files stay until
// removed. A key (the picture's address) maps to the same file name in both
// folders: the MD5 of the key in 32 lower-case hex digits, never the address
// itself. A file holds the picture's bytes as downloaded, or a JPEG of the
// picture when it was stored without bytes.
//
// Writes run one at a time on a write queue and disk queries one at a time
// on a read queue that also decodes, so the main thread gets ready pictures;
// the two queues run side by side, and reads see the bytes of writes still
// waiting, so a picture just downloaded is never missed on disk. Query
// answers come on the main thread.
// The memory store may be used from any thread; the rest is meant for the
// main thread. A memory warning and entering the background empty the
// memory store (dropping writes still waiting); termination cleans the disk.
class KVImageCache : public std::enable_shared_from_this<KVImageCache> {
public:
    static constexpr size_t memoryCountLimit = 20;
    static constexpr size_t memoryCostLimit = 4'096'000;
    static constexpr int64_t defaultMaxCacheAge = 604800;

    // Created on first use; lives as long as the process.
    static std::shared_ptr<KVImageCache> sharedImageCache();
    // The age in seconds beyond which cleanDisk() deletes disk-cache files.
    static void setMaxCacheAge(int64_t seconds);

    ~KVImageCache();

    const std::string& diskCachePath() const { return m_diskCachePath; }
    const std::string& permanentStorePath() const { return m_permanentStorePath; }
    std::string cacheFileNameForKey(std::string_view key) const;
    // The disk-cache file of a picture, for screens that share or save it.
    std::string cachePathForKey(std::string_view key) const;
    std::string permanentStorePathForKey(std::string_view key) const;

    // Storing puts the picture in memory and, with `toDisk`, queues the write
    // of `data` (or, without data, of a JPEG of the picture at quality 1.0)
    // to the disk cache or the permanent store. Nothing happens without a
    // picture or a key.
    void storeImage_forKey(const std::shared_ptr<UIImage>& image, std::string_view key);
    void storeImage_forKey_toDisk(const std::shared_ptr<UIImage>& image, std::string_view key, bool toDisk);
    void storeImage_imageData_forKey_toDisk_isPermanentStore(const std::shared_ptr<UIImage>& image, std::shared_ptr<const Bytes> data,
        std::string_view key, bool toDisk, bool isPermanentStore);
    // The queued write itself: replaces the file; failures are ignored.
    void storeKeyWithDataToDisk(const std::string& key, bool isPermanentStore, const std::shared_ptr<const Bytes>& data);
    // Whether bytes for the key are on their way to disk.
    bool hasPendingWriteForKey(std::string_view key) const;
    // Copies the disk-cache picture into the permanent store as a JPEG (a
    // GIF as its first frame); nothing without a disk-cache file.
    void copyImageToPermanentStoreForKey(std::string_view key);

    // At once, on the calling thread: memory, then (with `fromDisk`) the
    // disk-cache file, then the permanent-store file. Found on disk, the
    // picture is kept in memory.
    std::shared_ptr<UIImage> imageFromKey(std::string_view key);
    std::shared_ptr<UIImage> imageFromKey_fromDisk(std::string_view key, bool fromDisk);
    // Answers through `delegate`: at once for a memory hit or without key,
    // else later on the main thread after reading the permanent store first,
    // then the disk cache. With option bit 0x10 in `userInfo`, a picture
    // found only in the disk cache is copied into the permanent store.
    // Nothing happens without a delegate.
    void queryDiskCacheForKey_delegate_userInfo(std::string_view key, const std::weak_ptr<KVImageCacheDelegate>& delegate,
        std::shared_ptr<KVWebImageRequestInfo> userInfo);

    void removeImageForKey(std::string_view key);
    void removeImageForKey_fromDisk(std::string_view key, bool fromDisk);
    void removeImageFromPermanentStoreForKey(std::string_view key);
    // Drops the writes still waiting and empties the memory store.
    void clearMemory();
    // Drops the waiting writes (waiting for one being written) and empties
    // the disk cache folder; the permanent store stays.
    void clearDisk();
    // Deletes the disk-cache files modified at or before now minus the
    // maximum age; the permanent store is never cleaned.
    void cleanDisk();
    // Bytes in the disk cache folder (64-bit: a cache may pass 2 GB).
    int64_t getSize() const;
    int getDiskCount() const;

    size_t memoryCount() const { return m_memCache.count(); }
    size_t memoryCost() const { return m_memCache.totalCost(); }

private:
    struct Query {
        std::string key;
        std::weak_ptr<KVImageCacheDelegate> delegate;
        std::shared_ptr<KVWebImageRequestInfo> userInfo;
        std::shared_ptr<UIImage> image;
    };

    KVImageCache();

    void queryDiskCacheOperation(Query query);
    void notifyDelegate(const Query& query);
    void storeInMemory(const std::shared_ptr<UIImage>& image, const std::string& key);
    // A stored file (or the bytes of its waiting write) as a picture at the
    // key's scale: GIF bytes animated, others plain. nullptr when missing or
    // no picture.
    std::shared_ptr<UIImage> imageFromFile(const std::string& path, std::string_view key) const;
    // The bytes of a waiting write to `path`, else of the file there.
    std::shared_ptr<const Bytes> storedBytes(const std::string& path) const;
    void forgetPendingWrites();
    bool wantsPermanentCopy(const Query& query) const;

    NSCache<std::string, std::shared_ptr<UIImage>> m_memCache;
    const std::string m_diskCachePath;
    const std::string m_permanentStorePath;
    OperationQueue m_cacheInQueue;
    // Target path -> bytes of the writes not done yet.
    mutable std::mutex m_pendingLock;
    std::unordered_map<std::string, std::shared_ptr<const Bytes>> m_pendingWrites;
    OperationQueue m_cacheOutQueue;
    NotificationObserver m_memoryWarningObserver;
    NotificationObserver m_terminationObserver;
    NotificationObserver m_backgroundObserver;
};
