/*
 * Drives the queue with one request at a time. startDownload picks an item, marks it Preparing and
 * starts a request; the callbacks carry no item and look it up by status. requestFinished and
 * requestFailed settle the item and call startDownload again, which keeps the queue moving.
 * isPauseDownload tells requestFailed a pause from a failure, so it has to be set before the
 * cancel. The queue is made only when the first item is added, hence the null checks.
 */
#include "Model/Video/VideoDownloader.h"

#include "Model/Video/Video.h"
#include "Model/Video/VideoDownloadDelegate.h"
#include "Model/Video/VideoDownloadItem.h"
#include "foundation/ToastPresenter.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/Utility.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Reachability.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"

#include <algorithm>

namespace {

std::shared_ptr<VideoDownloader>& sharedInstance()
{
    static std::shared_ptr<VideoDownloader> instance;
    return instance;
}

int64_t percentOf(VideoDownloadItem& item)
{
    // Cuts off the fraction: progress 0.379 gives 37.
    return static_cast<int64_t>(item.progress() * 100);
}

} // namespace

std::shared_ptr<VideoDownloader> VideoDownloader::downloader()
{
    auto& instance = sharedInstance();
    if (!instance) {
        // Has to be owned by a shared_ptr: startDownload's callbacks hold weak_from_this(), which
        // would otherwise be empty and leave them doing nothing.
        instance = std::make_shared<VideoDownloader>();
        instance->initializeDownloader();
        instance->m_reachability = Reachability::forInternetConnection();
    }
    return instance;
}

void VideoDownloader::dispose()
{
    sharedInstance().reset();
}

VideoDownloader::VideoDownloader() = default;

VideoDownloader::~VideoDownloader()
{
    stopDownload();
}

void VideoDownloader::initializeDownloader()
{
    for (const auto& video : Video::downloadVideosWithUnComplete(true)) {
        std::string url = video->downloadURLString().value_or("");
        if (url.empty())
            url = video->urlStringWithDefinition(0).value_or("");
        addToDownloadQueueWithVideo_downloadURL_isPause(video, url, true);
    }
}

void VideoDownloader::downloadVideo_videoDefinition_isPause(const std::shared_ptr<Video>& video, int definition, bool pause)
{
    if (!video)
        return;
    std::string url = video->urlStringWithDefinition(definition).value_or("");
    addToDownloadQueueWithVideo_downloadURL_isPause(video, url, pause || !isAutoDownload);
    startDownload();
}

void VideoDownloader::addToDownloadQueueWithVideo_downloadURL_isPause(const std::shared_ptr<Video>& video, const std::string& url,
    bool pause)
{
    // A video already queued keeps its URL, status and place; asking for it again changes nothing
    // here.
    if (!video || (m_downloadQueue && m_downloadQueue->containDownloadItemWithItemID(video->videoID)))
        return;
    if (!m_downloadQueue)
        m_downloadQueue = std::make_unique<VideoDownloadQueue>();
    auto item = std::make_shared<VideoDownloadItem>();
    item->setItemID(video->videoID);
    item->setDownloadURL(url);
    video->addToDownloadDBWithIsPause(pause);
    video->updateDownloadURL(url);
    m_downloadQueue->addItem(item);
    m_downloadQueue->updateItemDownloadStatus_item(pause ? VideoDownloadItem::Paused : VideoDownloadItem::Waiting, item);
}

void VideoDownloader::startDownload()
{
    if (!isAutoDownload || (m_reachability && !m_reachability->isReachable()))
        return;
    // An item at Preparing or Receiving turns the call away, which keeps it to one transfer
    // however often this is called. Paused and failed items count in neither total.
    if (!m_downloadQueue || m_downloadQueue->count() == 0 || m_downloadQueue->downloadingCount() > 0
        || m_downloadQueue->waitingCount() == 0)
        return;
    VideoDownloadQueue::Item item = m_downloadQueue->nextDownloadItem();
    if (!item)
        return;
    // Marked before the request exists: the callbacks find their item through currentDownloadItem,
    // and a further startDownload call now sees a download under way.
    m_downloadQueue->updateItemDownloadStatus_item(VideoDownloadItem::Preparing, item);

    auto request = HttpRequest::create(item->downloadURL());
    request->setQueuePriority(Operation::QueuePriority::VeryLow);
    // The transfer's own file lands among the temporary files; the item
    // writes the bytes it is handed into its folder.
    request->setDownloadDestination(item->videoTemporaryPath());
    // The downloader owns the request, so a strong capture would make the two keep each other
    // alive.
    std::weak_ptr<VideoDownloader> weakSelf = weak_from_this();
    request->setOnStarted([weakSelf](HttpRequest&) {
        if (auto self = weakSelf.lock())
            self->requestStarted();
    });
    request->setOnData([weakSelf](HttpRequest&, const Bytes& chunk) {
        if (auto self = weakSelf.lock())
            self->requestReceivedData(chunk);
    });
    request->setOnFinished([weakSelf](HttpRequest&) {
        if (auto self = weakSelf.lock())
            self->requestFinished();
    });
    request->setOnFailed([weakSelf](HttpRequest&) {
        if (auto self = weakSelf.lock())
            self->requestFailed();
    });
    // The previous request is still held after it finished; retiring it here keeps a late report
    // from being taken for one about the new item.
    cancelRequest();
    m_downloadRequest = request;
    request->start();
}

void VideoDownloader::requestStarted()
{
    VideoDownloadQueue::Item item = m_downloadQueue ? m_downloadQueue->currentDownloadItem() : nullptr;
    if (!item)
        return;
    // Progress may start above zero, for a resumed video or a later part, so the baseline comes
    // from the item.
    m_lastDownloadProgress = percentOf(*item);
    m_downloadQueue->updateItemDownloadStatus_item(VideoDownloadItem::Receiving, item);
    if (auto listener = delegate.lock())
        listener->downloadStartWithVideoID(item->itemID());
}

void VideoDownloader::requestReceivedData(const std::vector<uint8_t>& chunk)
{
    VideoDownloadQueue::Item item = m_downloadQueue ? m_downloadQueue->currentDownloadItem() : nullptr;
    if (!item)
        return;
    // Taken before the chunk is stored, so the listener hears of a step one chunk later, with the
    // newest progress. With the last mark at 10, a chunk going from 10 to 12 is silent; the next,
    // from 12 to 13, reports 0.13 and moves the mark to 12.
    int64_t before = percentOf(*item);
    m_downloadQueue->handleDownloadingItemWithReceiveData(chunk);
    // A chunk that could not be stored (a full disk) fails the video now,
    // rather than after fetching the rest of the segment for nothing.
    if (item->writeFailed()) {
        // cancelRequest drops the callbacks, so requestFailed is called by hand. The flag is
        // cleared first, or a pending pause would have the item recorded as Paused.
        cancelRequest();
        isPauseDownload = false;
        requestFailed();
        return;
    }
    if (before <= m_lastDownloadProgress)
        return;
    if (auto listener = delegate.lock())
        listener->downloadWithProgress_videoID(item->progress(), item->itemID());
    m_lastDownloadProgress = before;
}

void VideoDownloader::requestFinished()
{
    VideoDownloadQueue::Item item = m_downloadQueue ? m_downloadQueue->currentDownloadItem() : nullptr;
    if (!item)
        return;
    m_downloadQueue->updateDownloadingItemStatus(VideoDownloadItem::Finished);
    // The transfer's own copy is not needed once the item has taken it.
    item->clearTemporaryFiles();
    auto listener = delegate.lock();
    // Branches on the status the item holds now, not on the Finished just passed in. At
    // MoreToFetch it takes the default case, and startDownload below picks it again ahead of
    // waiting items.
    switch (item->downloadStatus()) {
    case VideoDownloadItem::Failed:
        if (listener)
            listener->downloadFailedWithVideoID(item->itemID());
        isPauseDownload = false;
        break;
    case VideoDownloadItem::Finished:
        forgetKeptForWifi(item->itemID());
        // Pausing the rest leaves nothing waiting, so the startDownload at the end of this method
        // starts nothing.
        if (isLowOnSpace()) {
            pauseAllDownload();
            ToastPresenter::showMessage(NSLocalizedString(lowSpaceKey));
        }
        tipVideoDownloadFinish();
        if (listener)
            listener->downloadFinishedWithVideoID(item->itemID());
        storeProgress(item);
        break;
    default:
        if (listener)
            listener->downloadVideoSliceFinishedWithVideoID(item->itemID());
        storeProgress(item);
        break;
    }
    startDownload();
}

// A segment the server refused or that did not arrive fails the video:
// its line stays pending in the stored playlist, so a resume fetches it
// again instead of finishing the video with a hole.
void VideoDownloader::requestFailed()
{
    VideoDownloadQueue::Item item = m_downloadQueue ? m_downloadQueue->currentDownloadItem() : nullptr;
    if (item) {
        // A pause arrives here too, through pauseDownload's cancel with a report, and only the
        // flag tells it from a failure.
        m_downloadQueue->updateItemDownloadStatus_item(isPauseDownload ? VideoDownloadItem::Paused : VideoDownloadItem::Failed, item);
        storeProgress(item);
        item->clearTemporaryFiles();
        if (auto listener = delegate.lock()) {
            if (isPauseDownload)
                listener->downloadPausedWithVideoID(item->itemID());
            else
                listener->downloadFailedWithVideoID(item->itemID());
        }
    }
    // Cleared before the next start, so that a failure of the next item is not taken for a pause.
    isPauseDownload = false;
    startDownload();
}

void VideoDownloader::storeProgress(const VideoDownloadQueue::Item& item)
{
    Video::updateDownloadProgress_videoID(item->progress(), static_cast<int32_t>(item->itemID()));
}

bool VideoDownloader::isLowOnSpace()
{
    return Utility::freeDiskSize() < minimumFreeBytes;
}

void VideoDownloader::pauseDownload()
{
    if (VideoDownloadQueue::Item item = m_downloadQueue ? m_downloadQueue->currentDownloadItem() : nullptr)
        storeProgress(item);
    // Set before the cancel because requestFailed reads it. cancelRequest would not do here: it
    // drops the callbacks, and the item would never become Paused.
    isPauseDownload = true;
    if (m_downloadRequest)
        m_downloadRequest->cancelWithReport();
}

void VideoDownloader::pauseDownloadWithVideo(const std::shared_ptr<Video>& video)
{
    isPauseDownload = true;
    if (!video || !m_downloadQueue)
        return;
    VideoDownloadQueue::Item item = m_downloadQueue->childItemWithItemID(video->videoID);
    if (!item)
        return;
    // Only the current item can have a request to end, and its Paused status follows from the
    // report; others just change status.
    if (item == m_downloadQueue->currentDownloadItem())
        pauseDownload();
    else
        m_downloadQueue->updateItemDownloadStatus_item(VideoDownloadItem::Paused, item);
}

void VideoDownloader::pauseAllDownload()
{
    isPauseDownload = true;
    // Runs before the loop because it finds the current item by status; once all are Paused there
    // would be none whose progress to store.
    pauseDownload();
    if (!m_downloadQueue)
        return;
    for (const auto& item : m_downloadQueue->downloadArray())
        m_downloadQueue->updateItemDownloadStatus_item(VideoDownloadItem::Paused, item);
}

void VideoDownloader::stopDownload()
{
    // The current item keeps its status and the delegate hears nothing. The callers in this class
    // then drop the item, the queue or the downloader itself; an item left at Receiving would
    // block startDownload.
    isPauseDownload = true;
    cancelRequest();
}

// Ends the running request without a report.
void VideoDownloader::cancelRequest()
{
    if (!m_downloadRequest)
        return;
    // Callbacks go first, so that the cancel itself cannot come back as requestFailed.
    m_downloadRequest->clearCallbacks();
    m_downloadRequest->cancel();
    m_downloadRequest.reset();
}

void VideoDownloader::resumeDownloadWithVideo(const std::shared_ptr<Video>& video)
{
    if (video)
        resumeDownloadVideo(video->videoID);
}

void VideoDownloader::resumeDownloadVideo(int64_t videoId)
{
    VideoDownloadQueue::Item item = m_downloadQueue ? m_downloadQueue->childItemWithItemID(videoId) : nullptr;
    if (!item)
        return;
    int32_t status = item->downloadStatus();
    // A running item is left alone: set to Waiting, it would bring downloadingCount to 0 and
    // startDownload would replace its request with a new one.
    if (status != VideoDownloadItem::Preparing && status != VideoDownloadItem::Receiving)
        m_downloadQueue->updateItemDownloadStatus_item(VideoDownloadItem::Waiting, item);
    startDownload();
}

void VideoDownloader::resumeCurrentDownloadQueue()
{
    if (inQueueCount() > 0)
        startDownload();
}

void VideoDownloader::deleteDownloadWithVideo(const std::shared_ptr<Video>& video)
{
    if (video)
        deleteDownloadWithVideoid(video->videoID);
}

void VideoDownloader::deleteDownloadWithVideoid(int64_t videoId)
{
    VideoDownloadQueue::Item item = m_downloadQueue ? m_downloadQueue->childItemWithItemID(videoId) : nullptr;
    if (!item)
        return;
    // Checked before deleteItem: once out of the queue the item is no longer current, and its
    // transfer would run on.
    if (item == m_downloadQueue->currentDownloadItem())
        stopDownload();
    m_downloadQueue->deleteItem(item);
    forgetKeptForWifi(videoId);
}

std::optional<int64_t> VideoDownloader::currentDownloadVideoId() const
{
    VideoDownloadQueue::Item item = m_downloadQueue ? m_downloadQueue->currentDownloadItem() : nullptr;
    // Narrower than currentDownloadItem: between two parts, at MoreToFetch, there is no current
    // id.
    if (!item || (item->downloadStatus() != VideoDownloadItem::Preparing && item->downloadStatus() != VideoDownloadItem::Receiving))
        return std::nullopt;
    return item->itemID();
}

namespace {

bool holdsVideo(const Array& ids, int64_t videoId)
{
    return std::any_of(ids.begin(), ids.end(), [&](const Value& id) { return id.longValue() == videoId; });
}

} // namespace

void VideoDownloader::keepForWifi(int64_t videoId)
{
    Array kept = Config::getVideoFromWifiDownLoadForKey(wifiVideosKey).value_or(Array {});
    if (holdsVideo(kept, videoId))
        return;
    kept.emplace_back(videoId);
    Config::setAutoDownLoadVideo_forKey(kept, wifiVideosKey);
}

void VideoDownloader::forgetKeptForWifi(int64_t videoId)
{
    auto kept = Config::getVideoFromWifiDownLoadForKey(wifiVideosKey);
    if (!kept || !holdsVideo(*kept, videoId))
        return;
    Array rest;
    for (const Value& id : *kept) {
        if (id.longValue() != videoId)
            rest.push_back(id);
    }
    // The list is replaced as a whole: forgetting 8 in [5, 8, 9] stores [5, 9], while forgetting
    // it in [8] ends with the removal.
    Config::removeWifiVideoArray_forKey(*kept, wifiVideosKey);
    if (!rest.empty())
        Config::setAutoDownLoadVideo_forKey(rest, wifiVideosKey);
}

void VideoDownloader::clearAllDownload()
{
    stopDownload();
    if (m_downloadQueue)
        m_downloadQueue->clearQueue();
    Video::clearDownloadVideos();
}

void VideoDownloader::downloadFromButtonWithVideo_videoDefinition(const std::shared_ptr<Video>& video, int definition)
{
    if (!video)
        return;
    // Checked before the network, so a user short of space on cellular gets the toast and no
    // cellular prompt.
    if (isLowOnSpace()) {
        ToastPresenter::showMessage(NSLocalizedString(lowSpaceKey));
        downloadVideo_videoDefinition_isPause(video, definition, true);
        return;
    }
    if (Reachability::forInternetConnection()->currentStatus() == Reachability::Status::ReachableViaWWAN) {
        // Queued before the shell is told, because resumeDownloadVideo only finds ids that are in
        // the queue.
        downloadVideo_videoDefinition_isPause(video, definition, true);
        if (auto app = AppDelegate::getAppDelegate())
            app->promotNetWarn(video->videoID);
        return;
    }
    downloadVideo_videoDefinition_isPause(video, definition, false);
    ToastPresenter::showMessage(startToast);
}

void VideoDownloader::tipVideoDownloadFinish()
{
    ToastPresenter::showMessage(finishedToast);
}
