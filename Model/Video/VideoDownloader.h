#pragma once

#include "Model/Video/VideoDownloadQueue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class HttpRequest;
class Reachability;
class Video;
class VideoDownloadDelegate;

// Offline download of videos: the shared queue, one HTTP request at a time
// (the playlist of a video, then each of its segments), every status
// change mirrored into the Download table and told to one listener.
// Unfinished downloads come back paused at creation. Main thread.
class VideoDownloader : public std::enable_shared_from_this<VideoDownloader> {
public:
    // Below this many free bytes in Caches nothing more is downloaded.
    static constexpr double minimumFreeBytes = 125829120;
    static constexpr const char* lowSpaceKey = "Disable download";
    static constexpr const char* finishedToast = "视频下载完成";
    static constexpr const char* startToast = "开始下载当前视频…";

    static std::shared_ptr<VideoDownloader> downloader();
    static void dispose();

    VideoDownloader();
    ~VideoDownloader();
    VideoDownloader(const VideoDownloader&) = delete;
    VideoDownloader& operator=(const VideoDownloader&) = delete;

    void initializeDownloader();
    // `definition`: 0 standard, 1 high, 2 super.
    void downloadVideo_videoDefinition_isPause(const std::shared_ptr<Video>& video, int definition, bool pause);
    void addToDownloadQueueWithVideo_downloadURL_isPause(const std::shared_ptr<Video>& video, const std::string& url, bool pause);
    void startDownload();
    void pauseDownloadWithVideo(const std::shared_ptr<Video>& video);
    void pauseDownload();
    void pauseAllDownload();
    void stopDownload();
    void resumeDownloadWithVideo(const std::shared_ptr<Video>& video);
    void resumeDownloadVideo(int64_t videoId);
    void resumeCurrentDownloadQueue();
    void deleteDownloadWithVideo(const std::shared_ptr<Video>& video);
    void deleteDownloadWithVideoid(int64_t videoId);
    void clearAllDownload();
    static void tipVideoDownloadFinish();
    // What every download button does: short of space, queue it paused with
    // the "Disable download" toast; on a cellular network, queue it paused
    // and let the shell offer the cellular warning; otherwise queue it to
    // start with the toast "开始下载当前视频…".
    void downloadFromButtonWithVideo_videoDefinition(const std::shared_ptr<Video>& video, int definition);
    // Free space under the 120 MB a download needs.
    static bool isLowOnSpace();

    long totalCount() const { return m_downloadQueue ? m_downloadQueue->count() : 0; }
    long downloadingCount() const { return m_downloadQueue ? m_downloadQueue->downloadingCount() : 0; }
    long waitingCount() const { return m_downloadQueue ? m_downloadQueue->waitingCount() : 0; }
    long inQueueCount() const { return downloadingCount() + waitingCount(); }
    // The video being prepared or received.
    std::optional<int64_t> currentDownloadVideoId() const;
    // The video ids kept for downloading on Wi-Fi ("kWifiVideoArray"): each
    // id once, until it is resumed, deleted or finished.
    static constexpr const char* wifiVideosKey = "kWifiVideoArray";
    static void keepForWifi(int64_t videoId);
    static void forgetKeptForWifi(int64_t videoId);
    const std::unique_ptr<VideoDownloadQueue>& downloadQueue() const { return m_downloadQueue; }

    bool isAutoDownload = true;
    bool isPauseDownload = false;
    std::weak_ptr<VideoDownloadDelegate> delegate;

private:
    void requestStarted();
    void requestReceivedData(const std::vector<uint8_t>& chunk);
    void requestFinished();
    void requestFailed();
    void cancelRequest();
    void storeProgress(const VideoDownloadQueue::Item& item);

    std::unique_ptr<VideoDownloadQueue> m_downloadQueue;
    std::shared_ptr<HttpRequest> m_downloadRequest;
    std::shared_ptr<Reachability> m_reachability;
    int64_t m_lastDownloadProgress = 0;
};
