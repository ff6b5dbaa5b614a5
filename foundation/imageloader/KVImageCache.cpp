/*
 * Keeps pictures in memory and in two folders on disk, found again by key. Storing fills memory at
 * once and leaves the file to the write queue, with the bytes held in m_pendingWrites until the
 * file is there. A query answers from memory or goes through queryDiskCacheOperation() on the read
 * queue and then notifyDelegate() on the main thread. The callers and both queues share
 * m_pendingWrites, so m_pendingLock guards it. An entry is recorded before its write is queued and
 * erased after the file is written; in another order a reader could miss the picture.
 */
#include "foundation/imageloader/KVImageCache.h"

#include "foundation/ApplicationNotifications.h"
#include "foundation/imageloader/ImageScaledForAddress.h"
#include "foundation/imageloader/KVWebImageRequestInfo.h"
#include "foundation/imageloader/NSData+GIF.h"
#include "foundation/imageloader/UIImage+ForceDecode.h"
#include "foundation/imageloader/UIImage+GIF.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/UIImage.h"

#include <atomic>

namespace {

// Not among the shared application notices yet; the application object
// posts it on the main thread when the app goes to the background.
constexpr const char* kApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";

// Shared by all callers and read afresh by each cleanDisk(); atomic because the setter may run on
// another thread.
std::atomic<int64_t> g_maxCacheAge { KVImageCache::defaultMaxCacheAge };

// The fraction is cut off: a picture of 100 x 50 points at scale 2 costs 10,000.
size_t costOf(const UIImage& image)
{
    CGSize size = image.size();
    return static_cast<size_t>(size.height * size.width * image.scale());
}

}

// The object must be owned by a shared_ptr, since queued blocks call shared_from_this().
std::shared_ptr<KVImageCache> KVImageCache::sharedImageCache()
{
    // Never destroyed: queued writes and queries may still run at exit.
    static auto* shared = new std::shared_ptr<KVImageCache>(new KVImageCache);
    return *shared;
}

void KVImageCache::setMaxCacheAge(int64_t seconds)
{
    g_maxCacheAge = seconds;
}

KVImageCache::KVImageCache()
    : m_diskCachePath(Sandbox::cachesDirectory() + "/ImageCache")
    , m_permanentStorePath(Sandbox::cachesDirectory() + "/ImagePermanentStore")
{
    m_memCache.setName("ImageCache");
    m_memCache.setCountLimit(memoryCountLimit);
    m_memCache.setTotalCostLimit(memoryCostLimit);
    FileSystem::createDirectory(m_diskCachePath);
    FileSystem::createDirectory(m_permanentStorePath);
    // One operation at a time keeps two writes to the same file in the order they were asked for.
    m_cacheInQueue.setMaxConcurrentOperationCount(1);
    m_cacheOutQueue.setMaxConcurrentOperationCount(1);

    // The shared instance lives as long as the process, so `this` stays valid.
    auto& center = NSNotificationCenter::defaultCenter();
    m_memoryWarningObserver = center.addObserver(kApplicationMemoryWarningNotification, nullptr, [this](const NSNotification&) { clearMemory(); });
    m_terminationObserver = center.addObserver(kApplicationWillTerminateNotification, nullptr, [this](const NSNotification&) { cleanDisk(); });
    m_backgroundObserver = center.addObserver(kApplicationDidEnterBackgroundNotification, nullptr, [this](const NSNotification&) { clearMemory(); });
}

KVImageCache::~KVImageCache() = default;

std::string KVImageCache::cacheFileNameForKey(std::string_view key) const
{
    return Crypto::md5Hex(key);
}

std::string KVImageCache::cachePathForKey(std::string_view key) const
{
    return m_diskCachePath + "/" + cacheFileNameForKey(key);
}

// The file name is the one cachePathForKey() uses, so a picture can lie in both folders at once.
std::string KVImageCache::permanentStorePathForKey(std::string_view key) const
{
    return m_permanentStorePath + "/" + cacheFileNameForKey(key);
}

void KVImageCache::storeImage_forKey(const std::shared_ptr<UIImage>& image, std::string_view key)
{
    storeImage_forKey_toDisk(image, key, true);
}

void KVImageCache::storeImage_forKey_toDisk(const std::shared_ptr<UIImage>& image, std::string_view key, bool toDisk)
{
    storeImage_imageData_forKey_toDisk_isPermanentStore(image, nullptr, key, toDisk, false);
}

void KVImageCache::storeImage_imageData_forKey_toDisk_isPermanentStore(const std::shared_ptr<UIImage>& image,
    std::shared_ptr<const Bytes> data, std::string_view key, bool toDisk, bool isPermanentStore)
{
    if (!image || key.empty())
        return;
    // The view may end with the caller's string, while the queued write needs the key later.
    std::string ownKey(key);
    storeInMemory(image, ownKey);
    if (!toDisk)
        return;
    // Only writes with bytes are recorded. A second store to the same path replaces the entry, so
    // readers get the newer bytes.
    if (data) {
        std::lock_guard lock(m_pendingLock);
        m_pendingWrites[isPermanentStore ? permanentStorePathForKey(key) : cachePathForKey(key)] = data;
    }
    m_cacheInQueue.addOperationWithBlock([self = shared_from_this(), ownKey, isPermanentStore, data = std::move(data)](Operation&) {
        self->storeKeyWithDataToDisk(ownKey, isPermanentStore, data);
    });
}

// Runs on the write queue. With bytes it writes them as they are; without, it looks the picture up
// by key when its turn comes and writes a JPEG of it.
void KVImageCache::storeKeyWithDataToDisk(const std::string& key, bool isPermanentStore, const std::shared_ptr<const Bytes>& data)
{
    std::string target = isPermanentStore ? permanentStorePathForKey(key) : cachePathForKey(key);
    if (data) {
        FileSystem::writeFileAtomically(target, *data);
        // Erased only after the file is written, and only if the entry still holds this write's
        // own bytes: when a newer store has replaced it, that entry stays for the newer write.
        std::lock_guard lock(m_pendingLock);
        if (auto pending = m_pendingWrites.find(target); pending != m_pendingWrites.end() && pending->second == data)
            m_pendingWrites.erase(pending);
        return;
    }
    // Memory first, then disk. A picture that has left memory meanwhile and has no file is not
    // written.
    auto image = imageFromKey_fromDisk(key, true);
    if (!image)
        return;
    auto jpeg = UIImageJPEGRepresentation(image, 1.0);
    // An empty result must not replace a file that is already there.
    if (!jpeg.empty())
        FileSystem::writeFileAtomically(target, jpeg);
}

// Looks at both folders' paths. A write queued without bytes has no entry and is not reported.
bool KVImageCache::hasPendingWriteForKey(std::string_view key) const
{
    std::lock_guard lock(m_pendingLock);
    return m_pendingWrites.contains(cachePathForKey(key)) || m_pendingWrites.contains(permanentStorePathForKey(key));
}

// A write already running holds its own reference to the bytes, so it can still finish; its erase
// then finds nothing to do.
void KVImageCache::forgetPendingWrites()
{
    std::lock_guard lock(m_pendingLock);
    m_pendingWrites.clear();
}

void KVImageCache::copyImageToPermanentStoreForKey(std::string_view key)
{
    if (key.empty())
        return;
    auto data = storedBytes(cachePathForKey(key));
    if (!data)
        return;
    // Bytes that are no picture give nullptr here, which the store call below ignores. Passing no
    // data makes the queued write produce the JPEG.
    auto image = imageScaledForAddress(key, *data);
    storeImage_imageData_forKey_toDisk_isPermanentStore(image, nullptr, key, true, true);
}

std::shared_ptr<UIImage> KVImageCache::imageFromKey(std::string_view key)
{
    return imageFromKey_fromDisk(key, true);
}

std::shared_ptr<UIImage> KVImageCache::imageFromKey_fromDisk(std::string_view key, bool fromDisk)
{
    if (key.empty())
        return nullptr;
    std::string ownKey(key);
    if (auto image = m_memCache.objectForKey(ownKey))
        return image;
    if (!fromDisk)
        return nullptr;
    // The disk cache first here, unlike the queued query.
    auto image = imageFromFile(cachePathForKey(key), key);
    if (!image)
        image = imageFromFile(permanentStorePathForKey(key), key);
    // Kept so that the next lookup needs no disk read.
    if (image)
        storeInMemory(image, ownKey);
    return image;
}

void KVImageCache::queryDiskCacheForKey_delegate_userInfo(std::string_view key, const std::weak_ptr<KVImageCacheDelegate>& delegate,
    std::shared_ptr<KVWebImageRequestInfo> userInfo)
{
    // Without a living delegate nobody would hear the answer, so no disk read is queued.
    auto listener = delegate.lock();
    if (!listener)
        return;
    if (key.empty()) {
        listener->imageCache_didNotFindImageForKey_userInfo(*this, {}, userInfo);
        return;
    }
    std::string ownKey(key);
    if (auto image = m_memCache.objectForKey(ownKey)) {
        listener->imageCache_didFindImage_forKey_userInfo(*this, image, ownKey, userInfo);
        return;
    }
    // Holds its own copy of the key but only a weak delegate, so a waiting query does not keep its
    // asker alive.
    Query query { std::move(ownKey), delegate, std::move(userInfo), nullptr };
    m_cacheOutQueue.addOperationWithBlock([self = shared_from_this(), query = std::move(query)](Operation&) mutable {
        self->queryDiskCacheOperation(std::move(query));
    });
}

// Runs on the read queue: reads, decodes, then hands the finished query to the main thread.
void KVImageCache::queryDiskCacheOperation(Query query)
{
    auto image = imageFromFile(permanentStorePathForKey(query.key), query.key);
    if (!image) {
        image = imageFromFile(cachePathForKey(query.key), query.key);
        // This also puts the picture in memory and leaves the JPEG to the write queue, so the
        // query does not wait for it.
        if (image && wantsPermanentCopy(query))
            storeImage_imageData_forKey_toDisk_isPermanentStore(image, nullptr, query.key, true, true);
    }
    // An animated picture goes on as it is. If the forced decoding gives nothing, the picture as
    // read is used.
    if (image && !image->isAnimated()) {
        if (auto decoded = decodedImageWithImage(image))
            image = std::move(decoded);
    }
    query.image = std::move(image);
    RunLoop::main().post([self = shared_from_this(), query = std::move(query)] { self->notifyDelegate(query); });
}

// A query without userInfo asks for no options, hence no copy.
bool KVImageCache::wantsPermanentCopy(const Query& query) const
{
    return query.userInfo && (query.userInfo->options & KVWebImagePermanentStore);
}

// The picture is kept in memory even when the delegate has gone meanwhile, so the reading and
// decoding still serve the next lookup.
void KVImageCache::notifyDelegate(const Query& query)
{
    if (query.image)
        storeInMemory(query.image, query.key);
    auto delegate = query.delegate.lock();
    if (!delegate)
        return;
    if (query.image)
        delegate->imageCache_didFindImage_forKey_userInfo(*this, query.image, query.key, query.userInfo);
    else
        delegate->imageCache_didNotFindImageForKey_userInfo(*this, query.key, query.userInfo);
}

void KVImageCache::removeImageForKey(std::string_view key)
{
    removeImageForKey_fromDisk(key, true);
}

// The permanent-store file stays, so a later lookup that reads the disk can still find the picture
// there.
void KVImageCache::removeImageForKey_fromDisk(std::string_view key, bool fromDisk)
{
    if (key.empty())
        return;
    m_memCache.removeObjectForKey(std::string(key));
    if (fromDisk)
        FileSystem::remove(cachePathForKey(key));
}

// The counterpart for the other folder: a disk-cache file of the same key stays and can still be
// found.
void KVImageCache::removeImageFromPermanentStoreForKey(std::string_view key)
{
    if (key.empty())
        return;
    m_memCache.removeObjectForKey(std::string(key));
    FileSystem::remove(permanentStorePathForKey(key));
}

void KVImageCache::clearMemory()
{
    m_cacheInQueue.cancelAllOperations();
    // A cancelled write never reaches the erase in storeKeyWithDataToDisk(); left in place, its
    // entry would go on answering reads with bytes that are not on disk.
    forgetPendingWrites();
    m_memCache.removeAllObjects();
}

void KVImageCache::clearDisk()
{
    m_cacheInQueue.cancelAllOperations();
    // A write under way would put its file back, or make the removal stop
    // half-way when its temporary file vanishes under it.
    m_cacheInQueue.waitUntilAllOperationsAreFinished();
    forgetPendingWrites();
    FileSystem::remove(m_diskCachePath);
    // The folder itself was removed too, and later writes need it.
    FileSystem::createDirectory(m_diskCachePath);
}

void KVImageCache::cleanDisk()
{
    // With the default age of 604,800 and a clock at 1,000,000, expiry is 395,200: a file modified
    // at 395,200 goes, one modified at 395,201 stays. Reading a file does not prolong its life, as
    // the modification date decides.
    double expiry = Clock::current()->wallTime() - static_cast<double>(g_maxCacheAge.load());
    // A folder that cannot be listed counts as empty.
    for (const auto& name : FileSystem::contentsOfDirectory(m_diskCachePath).value_or(std::vector<std::string> {})) {
        std::string path = m_diskCachePath + "/" + name;
        auto attributes = FileSystem::attributes(path);
        if (attributes && attributes->modificationDate <= expiry)
            FileSystem::remove(path);
    }
}

int64_t KVImageCache::getSize() const
{
    return static_cast<int64_t>(FileSystem::folderSize(m_diskCachePath));
}

// Counts files only, not writes still waiting; 0 when the folder cannot be listed.
int KVImageCache::getDiskCount() const
{
    return static_cast<int>(FileSystem::contentsOfDirectory(m_diskCachePath).value_or(std::vector<std::string> {}).size());
}

// `image` must not be null, as its cost is taken from it; the callers check first.
void KVImageCache::storeInMemory(const std::shared_ptr<UIImage>& image, const std::string& key)
{
    m_memCache.setObject_forKey_cost(image, key, costOf(*image));
}

// The waiting writes are looked up before the file. A write that ends between the two steps has
// its file in place already, so one of them finds the bytes. The lock is let go before the slow
// file read.
std::shared_ptr<const Bytes> KVImageCache::storedBytes(const std::string& path) const
{
    {
        std::lock_guard lock(m_pendingLock);
        if (auto pending = m_pendingWrites.find(path); pending != m_pendingWrites.end())
            return pending->second;
    }
    auto data = FileSystem::readFile(path);
    return data ? std::make_shared<const Bytes>(std::move(*data)) : nullptr;
}

std::shared_ptr<UIImage> KVImageCache::imageFromFile(const std::string& path, std::string_view key) const
{
    auto data = storedBytes(path);
    if (!data)
        return nullptr;
    // Tested first because the plain way would keep only a GIF's first frame.
    if (isDataForGIF(*data))
        return imageScaledForAddress(key, kv_ImageWithData(*data));
    return imageScaledForAddress(key, *data);
}
