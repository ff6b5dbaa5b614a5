#pragma once

#include "foundation/imageloader/KVImageCacheDelegate.h"
#include "foundation/imageloader/KVWebImageDownloaderDelegate.h"
#include "foundation/imageloader/KVWebImageManagerDelegate.h"
#include "foundation/imageloader/KVWebImageRequestInfo.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class KVWebImageDownloader;

// The image loader's entry point. A request (address, delegate, option bits
// of KVWebImageOptions, optional object and blocks) asks the image cache
// (memory, then permanent store, then disk cache); on a miss it starts or
// joins the one download of that address; then the delegate is told and the
// blocks are called, and a downloaded picture is stored for next time.
// Addresses whose bytes gave no picture are remembered and not asked for
// again unless bit 0x1 says so.
//
// Main thread only. Delegates are not retained: a delegate that is gone
// gets no call, nor do its blocks. A requester withdraws with
// cancelForDelegate() (a view reused for another address), which cancels a
// download only when no other request waits for it once the current turn
// of the run loop is over.
class KVWebImageManager : public KVImageCacheDelegate, public KVWebImageDownloaderDelegate, public std::enable_shared_from_this<KVWebImageManager> {
public:
    using CacheKeyFilter = std::function<std::string(const std::string& url)>;

    static std::shared_ptr<KVWebImageManager> sharedManager();

    // Makes the cache keys when set; otherwise the key is the address.
    void setCacheKeyFilter(CacheKeyFilter filter) { m_cacheKeyFilter = std::move(filter); }
    std::string cacheKeyForURL(const std::string& url) const;
    // The cache's synchronous answer for the address.
    std::shared_ptr<UIImage> imageWithURL(const std::string& url);

    // Requests. Without a valid address or a delegate, or for a failed
    // address without bit 0x1, nothing happens and nothing is called back.
    // A memory hit answers before the call returns.
    void downloadWithURL_delegate(const std::string& url, const std::shared_ptr<KVWebImageManagerDelegate>& delegate);
    void downloadWithURL_delegate_options(const std::string& url, const std::shared_ptr<KVWebImageManagerDelegate>& delegate, int options);
    void downloadWithURL_delegate_retryFailed(const std::string& url, const std::shared_ptr<KVWebImageManagerDelegate>& delegate, bool retryFailed);
    void downloadWithURL_delegate_retryFailed_lowPriority(const std::string& url, const std::shared_ptr<KVWebImageManagerDelegate>& delegate,
        bool retryFailed, bool lowPriority);
    void downloadWithURL_delegate_options_userInfo(const std::string& url, const std::shared_ptr<KVWebImageManagerDelegate>& delegate,
        int options, Value userInfo);
    void downloadWithURL_delegate_options_success_failure(const std::string& url, const std::shared_ptr<KVWebImageManagerDelegate>& delegate,
        int options, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure);
    void downloadWithURL_delegate_options_userInfo_success_failure(const std::string& url,
        const std::shared_ptr<KVWebImageManagerDelegate>& delegate, int options, Value userInfo, KVWebImageSuccessBlock success,
        KVWebImageFailureBlock failure);

    // Withdraws everything the delegate asked for: open cache answers are
    // dropped, and its downloads that nobody else waits for are cancelled
    // when the run loop's current turn is over.
    void cancelForDelegate(const KVWebImageManagerDelegate* delegate);
    // Cancels every download and forgets every request.
    void cancelAll();

    // The delegate's download entries, cancelling downloads left without any
    // (as cancelForDelegate does).
    void removeObjectsForDelegate(const KVWebImageManagerDelegate* delegate);
    // The first open cache query of the delegate for the address; -1 if none.
    long indexOfDelegate_waitingForURL(const KVWebImageManagerDelegate* delegate, const std::string& url) const;

    bool isFailedURL(const std::string& url) const { return m_failedURLs.contains(url); }
    size_t downloadCount() const { return m_downloaderForURL.size(); }
    size_t waitingRequestCount() const { return m_cacheEntries.size() + m_downloadEntries.size(); }
    // Requests still asking the cache, before they join a download.
    size_t cacheQueryCount() const { return m_cacheEntries.size(); }

    void imageCache_didFindImage_forKey_userInfo(KVImageCache&, const std::shared_ptr<UIImage>& image, const std::string& key,
        const std::shared_ptr<KVWebImageRequestInfo>& userInfo) override;
    void imageCache_didNotFindImageForKey_userInfo(KVImageCache&, const std::string& key, const std::shared_ptr<KVWebImageRequestInfo>& userInfo) override;
    void imageDownloader_didUpdatePartialImage(KVWebImageDownloader& downloader, const std::shared_ptr<UIImage>& image) override;
    void imageDownloader_didFinishWithImage(KVWebImageDownloader& downloader, const std::shared_ptr<UIImage>& image) override;
    void imageDownloader_didFailWithError(KVWebImageDownloader& downloader, const std::optional<NSError>& error) override;

private:
    // A request whose cache query is open.
    struct CacheEntry {
        const KVWebImageManagerDelegate* delegate;
        std::string url;
    };
    // A request waiting for a download.
    struct DownloadEntry {
        std::shared_ptr<KVWebImageRequestInfo> info;
        std::shared_ptr<KVWebImageDownloader> downloader;
    };

    KVWebImageManager() = default;

    void request(const std::string& url, const std::shared_ptr<KVWebImageManagerDelegate>& delegate, int options, Value userInfo,
        KVWebImageSuccessBlock success, KVWebImageFailureBlock failure);
    // Enters the request in the cache group and asks the cache.
    void askCache(const std::shared_ptr<KVWebImageRequestInfo>& info);
    bool hasArrivedSinceQuery(const KVWebImageRequestInfo& info);
    void tellFinished(const KVWebImageRequestInfo& info, const std::shared_ptr<UIImage>& image, bool cached);
    void tellFailed(const KVWebImageRequestInfo& info, const std::optional<NSError>& error);
    // Answers every request waiting for `downloader`, the latest first, and
    // lets go of each entry unless its callbacks withdrew it already.
    void answerDownloadRequests(KVWebImageDownloader& downloader, const std::function<void(const KVWebImageRequestInfo&)>& answer);
    long lastIndexOfDownloader(const KVWebImageDownloader& downloader) const;
    long indexOfDownloadEntry(const KVWebImageRequestInfo& info) const;
    bool hasDownloadEntries(const KVWebImageDownloader& downloader) const;
    bool isQueryingCache(const std::string& url) const;
    void cancelUnlessAskedAgain(const std::shared_ptr<KVWebImageDownloader>& downloader);
    void forgetDownloader(const KVWebImageDownloader& downloader);

    std::vector<DownloadEntry> m_downloadEntries;
    std::vector<CacheEntry> m_cacheEntries;
    std::map<std::string, std::shared_ptr<KVWebImageDownloader>> m_downloaderForURL;
    std::set<std::string> m_failedURLs;
    CacheKeyFilter m_cacheKeyFilter;
};
