/*
 * Moves each request through two lists: m_cacheEntries while the cache is asked, then
 * m_downloadEntries when the cache misses. Requests for one address share the downloader that
 * m_downloaderForURL holds for it. A cache answer counts only while its entry is still listed, so
 * withdrawing a request means erasing its entry. Delegates and blocks run in the middle of this
 * work and may request or withdraw again, so positions in the lists are looked up anew after such
 * calls. When a download ends, its waiters are answered first, then the result is stored or the
 * address marked as failed, and the downloader is forgotten last.
 */
#include "foundation/imageloader/KVWebImageManager.h"

#include "foundation/imageloader/KVImageCache.h"
#include "foundation/imageloader/KVWebImageDownloader.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"

#include <algorithm>

// The instance must be owned by a shared_ptr, since weak_from_this() hands it to the cache and the
// downloaders. It is built with plain new because the private constructor is out of reach for
// make_shared.
std::shared_ptr<KVWebImageManager> KVWebImageManager::sharedManager()
{
    // Never destroyed, like the cache and the transfers it answers for.
    static auto* shared = new std::shared_ptr<KVWebImageManager>(new KVWebImageManager);
    return *shared;
}

std::string KVWebImageManager::cacheKeyForURL(const std::string& url) const
{
    return m_cacheKeyFilter ? m_cacheKeyFilter(url) : url;
}

std::shared_ptr<UIImage> KVWebImageManager::imageWithURL(const std::string& url)
{
    return KVImageCache::sharedImageCache()->imageFromKey(cacheKeyForURL(url));
}

void KVWebImageManager::downloadWithURL_delegate(const std::string& url, const std::shared_ptr<KVWebImageManagerDelegate>& delegate)
{
    downloadWithURL_delegate_options(url, delegate, 0);
}

void KVWebImageManager::downloadWithURL_delegate_options(const std::string& url, const std::shared_ptr<KVWebImageManagerDelegate>& delegate, int options)
{
    downloadWithURL_delegate_options_userInfo(url, delegate, options, Value());
}

void KVWebImageManager::downloadWithURL_delegate_retryFailed(const std::string& url, const std::shared_ptr<KVWebImageManagerDelegate>& delegate, bool retryFailed)
{
    downloadWithURL_delegate_options(url, delegate, retryFailed ? KVWebImageRetryFailed : 0);
}

void KVWebImageManager::downloadWithURL_delegate_retryFailed_lowPriority(const std::string& url,
    const std::shared_ptr<KVWebImageManagerDelegate>& delegate, bool retryFailed, bool lowPriority)
{
    // Both flags set give 0x1 | 0x2 = 0x3; neither gives 0, the same as the plain form.
    int options = (retryFailed ? KVWebImageRetryFailed : 0) | (lowPriority ? KVWebImageLowPriority : 0);
    downloadWithURL_delegate_options(url, delegate, options);
}

void KVWebImageManager::downloadWithURL_delegate_options_userInfo(const std::string& url, const std::shared_ptr<KVWebImageManagerDelegate>& delegate,
    int options, Value userInfo)
{
    request(url, delegate, options, std::move(userInfo), nullptr, nullptr);
}

void KVWebImageManager::downloadWithURL_delegate_options_success_failure(const std::string& url,
    const std::shared_ptr<KVWebImageManagerDelegate>& delegate, int options, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure)
{
    request(url, delegate, options, Value(), std::move(success), std::move(failure));
}

void KVWebImageManager::downloadWithURL_delegate_options_userInfo_success_failure(const std::string& url,
    const std::shared_ptr<KVWebImageManagerDelegate>& delegate, int options, Value userInfo, KVWebImageSuccessBlock success,
    KVWebImageFailureBlock failure)
{
    request(url, delegate, options, std::move(userInfo), std::move(success), std::move(failure));
}

// Looks in memory only (fromDisk is false) and also counts a write still pending for the key. On
// true the caller queries the cache again instead of downloading.
bool KVWebImageManager::hasArrivedSinceQuery(const KVWebImageRequestInfo& info)
{
    // The address's download may have ended while the query looked on disk;
    // asking the cache again then finds the picture rather than starting a
    // second transfer of it.
    auto& cache = *KVImageCache::sharedImageCache();
    auto key = cacheKeyForURL(info.url);
    return cache.imageFromKey_fromDisk(key, false) || cache.hasPendingWriteForKey(key);
}

void KVWebImageManager::askCache(const std::shared_ptr<KVWebImageRequestInfo>& info)
{
    // Entered before the query is made: a memory hit calls back before the query returns, and an
    // answer without an entry is ignored.
    m_cacheEntries.push_back({ info->delegateIdentity, info->url });
    KVImageCache::sharedImageCache()->queryDiskCacheForKey_delegate_userInfo(cacheKeyForURL(info->url), weak_from_this(), info);
}

void KVWebImageManager::request(const std::string& url, const std::shared_ptr<KVWebImageManagerDelegate>& delegate, int options, Value userInfo,
    KVWebImageSuccessBlock success, KVWebImageFailureBlock failure)
{
    URL address(url);
    if (url.empty() || !address.isValid() || !delegate)
        return;
    // Failed addresses are stored in the absoluteString() form, because downloaders are created
    // with info->url. The lookup has to use the same form to match.
    if (!(options & KVWebImageRetryFailed) && m_failedURLs.contains(address.absoluteString()))
        return;

    auto info = std::make_shared<KVWebImageRequestInfo>();
    info->delegate = delegate;
    info->delegateIdentity = delegate.get();
    info->url = address.absoluteString();
    info->options = options;
    info->userInfo = std::move(userInfo);
    info->success = std::move(success);
    info->failure = std::move(failure);

    askCache(info);
}

void KVWebImageManager::imageCache_didFindImage_forKey_userInfo(KVImageCache&, const std::shared_ptr<UIImage>& image, const std::string&,
    const std::shared_ptr<KVWebImageRequestInfo>& info)
{
    // No entry means the delegate withdrew while the query was open, so the late answer is
    // dropped.
    if (!info || indexOfDelegate_waitingForURL(info->delegateIdentity, info->url) < 0)
        return;
    tellFinished(*info, image, true);
    // The callbacks may have changed the lists.
    long index = indexOfDelegate_waitingForURL(info->delegateIdentity, info->url);
    // Entries hold just delegate and address, so when the same delegate asked twice for one
    // address the two are interchangeable, and each answer removes one of them.
    if (index >= 0)
        m_cacheEntries.erase(m_cacheEntries.begin() + index);
}

void KVWebImageManager::imageCache_didNotFindImageForKey_userInfo(KVImageCache&, const std::string&, const std::shared_ptr<KVWebImageRequestInfo>& info)
{
    if (!info)
        return;
    long index = indexOfDelegate_waitingForURL(info->delegateIdentity, info->url);
    if (index < 0)
        return;
    // Erased before the second look at the cache, because askCache() enters the request afresh;
    // otherwise it would be listed twice.
    m_cacheEntries.erase(m_cacheEntries.begin() + index);
    if (hasArrivedSinceQuery(*info)) {
        askCache(info);
        return;
    }

    bool lowPriority = info->options & KVWebImageLowPriority;
    std::shared_ptr<KVWebImageDownloader> downloader;
    // A download stays in the map until it ends or is cancelled, so a second request for the
    // address joins it here rather than opening another transfer.
    if (auto running = m_downloaderForURL.find(info->url); running != m_downloaderForURL.end()) {
        downloader = running->second;
        downloader->setLowPriority(lowPriority);
    } else {
        downloader = KVWebImageDownloader::downloaderWithURL_delegate_userInfo_lowPriority(info->url, weak_from_this(), info, lowPriority);
        m_downloaderForURL[info->url] = downloader;
    }
    // Switched on but not off: one request with the bit is enough, and a later one without it does
    // not stop the partial pictures. These then go to all requests waiting for the download,
    // whatever their own bits.
    if (info->options & KVWebImageProgressiveDownload)
        downloader->setProgressive(true);
    m_downloadEntries.push_back({ info, downloader });
}

void KVWebImageManager::imageDownloader_didUpdatePartialImage(KVWebImageDownloader& downloader, const std::shared_ptr<UIImage>& image)
{
    // Copied first: a delegate may withdraw while it is told.
    std::vector<std::shared_ptr<KVWebImageRequestInfo>> waiting;
    for (auto entry = m_downloadEntries.rbegin(); entry != m_downloadEntries.rend(); ++entry) {
        if (entry->downloader.get() == &downloader)
            waiting.push_back(entry->info);
    }
    std::set<const KVWebImageManagerDelegate*> told;
    for (const auto& info : waiting) {
        // A delegate hears of each partial picture once, through its latest request. With entries
        // A1, B1, A2 for delegates A and B, A is told with the userInfo of A2, then B, and A1 is
        // skipped.
        if (!told.insert(info->delegateIdentity).second)
            continue;
        if (auto delegate = info->delegate.lock()) {
            delegate->webImageManager_didProgressWithPartialImage_forURL(*this, image, info->url);
            delegate->webImageManager_didProgressWithPartialImage_forURL_userInfo(*this, image, info->url, info->userInfo);
        }
    }
}

void KVWebImageManager::imageDownloader_didFinishWithImage(KVWebImageDownloader& downloader, const std::shared_ptr<UIImage>& image)
{
    // The entries and the map may hold the last references to the downloader, and both are dropped
    // below. This one keeps it alive until the method returns.
    auto hold = downloader.shared_from_this();
    // The download keeps the options of the request that started it.
    int options = downloader.userInfo() ? downloader.userInfo()->options : 0;
    answerDownloadRequests(downloader, [&](const KVWebImageRequestInfo& info) {
        if (image)
            tellFinished(info, image, false);
        else
            tellFailed(info, std::nullopt);
    });
    if (image) {
        // Options of requests that joined later have no say in storing. If the first asked with
        // 0x4 and a second joined with 0, the picture is not written to disk.
        bool toDisk = !(options & KVWebImageCacheMemoryOnly);
        bool permanent = options & KVWebImagePermanentStore;
        KVImageCache::sharedImageCache()->storeImage_imageData_forKey_toDisk_isPermanentStore(image, downloader.imageData(),
            cacheKeyForURL(downloader.url()), toDisk, permanent);
    } else if (!(options & KVWebImageRetryFailed)) {
        // Reached only when the transfer ended but its bytes gave no picture. A transfer that
        // failed with an error leaves the address free to be asked for again.
        m_failedURLs.insert(downloader.url());
    }
    forgetDownloader(downloader);
}

void KVWebImageManager::imageDownloader_didFailWithError(KVWebImageDownloader& downloader, const std::optional<NSError>& error)
{
    auto hold = downloader.shared_from_this();
    answerDownloadRequests(downloader, [&](const KVWebImageRequestInfo& info) { tellFailed(info, error); });
    forgetDownloader(downloader);
}

void KVWebImageManager::answerDownloadRequests(KVWebImageDownloader& downloader, const std::function<void(const KVWebImageRequestInfo&)>& answer)
{
    // Searches from the end in every round instead of keeping an index, since a callback may add
    // or remove entries. Each round removes the entry it answered, if a callback has not done so
    // already.
    for (long index = lastIndexOfDownloader(downloader); index >= 0; index = lastIndexOfDownloader(downloader)) {
        // A shared copy, so the request outlives its entry if the callback withdraws it.
        auto info = m_downloadEntries[static_cast<size_t>(index)].info;
        answer(*info);
        long still = indexOfDownloadEntry(*info);
        if (still >= 0)
            m_downloadEntries.erase(m_downloadEntries.begin() + still);
    }
}

void KVWebImageManager::tellFinished(const KVWebImageRequestInfo& info, const std::shared_ptr<UIImage>& image, bool cached)
{
    // The strong reference lasts through the three calls and the block, so the delegate cannot be
    // destroyed between them even if the first call drops its last owner.
    auto delegate = info.delegate.lock();
    if (!delegate)
        return;
    delegate->webImageManager_didFinishWithImage(*this, image);
    delegate->webImageManager_didFinishWithImage_forURL(*this, image, info.url);
    delegate->webImageManager_didFinishWithImage_forURL_userInfo(*this, image, info.url, info.userInfo);
    if (info.success)
        info.success(image, cached);
}

void KVWebImageManager::tellFailed(const KVWebImageRequestInfo& info, const std::optional<NSError>& error)
{
    auto delegate = info.delegate.lock();
    if (!delegate)
        return;
    delegate->webImageManager_didFailWithError(*this, error);
    delegate->webImageManager_didFailWithError_forURL(*this, error, info.url);
    delegate->webImageManager_didFailWithError_forURL_userInfo(*this, error, info.url, info.userInfo);
    if (info.failure)
        info.failure(error);
}

void KVWebImageManager::cancelForDelegate(const KVWebImageManagerDelegate* delegate)
{
    // The pointer is compared and not dereferenced. The cache query itself runs on, but its answer
    // then finds no entry and is dropped.
    std::erase_if(m_cacheEntries, [&](const CacheEntry& entry) { return entry.delegate == delegate; });
    removeObjectsForDelegate(delegate);
}

void KVWebImageManager::removeObjectsForDelegate(const KVWebImageManagerDelegate* delegate)
{
    std::vector<std::shared_ptr<KVWebImageDownloader>> left;
    std::erase_if(m_downloadEntries, [&](const DownloadEntry& entry) {
        if (entry.info->delegateIdentity != delegate)
            return false;
        left.push_back(entry.downloader);
        return true;
    });
    // Runs after all the delegate's entries are gone, so its own requests no longer count as
    // waiting. A downloader may be in the list twice; the second posted check then finds it
    // forgotten and does nothing.
    for (const auto& downloader : left) {
        if (!hasDownloadEntries(*downloader))
            cancelUnlessAskedAgain(downloader);
    }
}

// A list reloading its rows withdraws a cell's picture and asks for it
// again, in that cell or another, within the same turn of the run loop: a
// download cancelled at once would be sent again. It is cancelled once the
// turn is over, when no request waits for it nor is looking for its
// address in the cache (and so about to join it).
void KVWebImageManager::cancelUnlessAskedAgain(const std::shared_ptr<KVWebImageDownloader>& downloader)
{
    // Holding the downloader keeps its address from being reused, so the pointer comparisons
    // inside stay meaningful. The manager is held weakly and may be gone by then.
    RunLoop::main().post([weakSelf = weak_from_this(), downloader] {
        auto self = weakSelf.lock();
        if (!self || self->hasDownloadEntries(*downloader) || self->isQueryingCache(downloader->url()))
            return;
        // If the download ended meanwhile, or another took its place for the address, there is
        // nothing left to cancel.
        auto running = self->m_downloaderForURL.find(downloader->url());
        if (running == self->m_downloaderForURL.end() || running->second != downloader)
            return;
        downloader->cancel();
        // A cancelled downloader tells its delegate nothing more, so no callback would remove it
        // from the map.
        self->forgetDownloader(*downloader);
    });
}

bool KVWebImageManager::isQueryingCache(const std::string& url) const
{
    return std::any_of(m_cacheEntries.begin(), m_cacheEntries.end(), [&](const CacheEntry& entry) { return entry.url == url; });
}

void KVWebImageManager::cancelAll()
{
    // The map is moved out and all lists emptied before the first cancel, so code that runs in
    // response to a cancel meets a manager without requests and cannot disturb this loop.
    auto downloaders = std::move(m_downloaderForURL);
    m_downloaderForURL.clear();
    m_downloadEntries.clear();
    m_cacheEntries.clear();
    for (const auto& [url, downloader] : downloaders)
        downloader->cancel();
}

long KVWebImageManager::indexOfDelegate_waitingForURL(const KVWebImageManagerDelegate* delegate, const std::string& url) const
{
    for (size_t index = 0; index < m_cacheEntries.size(); ++index) {
        if (m_cacheEntries[index].delegate == delegate && m_cacheEntries[index].url == url)
            return static_cast<long>(index);
    }
    return -1;
}

long KVWebImageManager::lastIndexOfDownloader(const KVWebImageDownloader& downloader) const
{
    // The index is tested, then lowered, which keeps the unsigned value from wrapping inside the
    // body: size 3 visits 2, 1, 0, and size 0 visits nothing.
    for (size_t index = m_downloadEntries.size(); index-- > 0;) {
        if (m_downloadEntries[index].downloader.get() == &downloader)
            return static_cast<long>(index);
    }
    return -1;
}

long KVWebImageManager::indexOfDownloadEntry(const KVWebImageRequestInfo& info) const
{
    for (size_t index = 0; index < m_downloadEntries.size(); ++index) {
        // Compared by identity, because one delegate can have several requests for the same
        // address and only the answered one may go.
        if (m_downloadEntries[index].info.get() == &info)
            return static_cast<long>(index);
    }
    return -1;
}

bool KVWebImageManager::hasDownloadEntries(const KVWebImageDownloader& downloader) const
{
    return lastIndexOfDownloader(downloader) >= 0;
}

void KVWebImageManager::forgetDownloader(const KVWebImageDownloader& downloader)
{
    // Only this very download: a later one for the address may have taken its place.
    auto running = m_downloaderForURL.find(downloader.url());
    if (running != m_downloaderForURL.end() && running->second.get() == &downloader)
        m_downloaderForURL.erase(running);
}
