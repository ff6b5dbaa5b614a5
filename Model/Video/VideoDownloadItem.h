#pragma once

#include "Model/Video/DownloadItem.h"
#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The offline copy of one HLS video while and after it downloads. The
// playlist goes to Caches/Videos/<id>/<id>.m3u8, its segment lines made
// absolute; each segment is stored beside it under its place in the
// playlist ("00003.ts"). As a segment arrives its own line in the stored
// playlist becomes an address of the loopback server, and when the last
// one is in the loopback play address is recorded as the video's local
// path. A child item stands for one pending segment. A playlist naming
// files a stored copy cannot hold (keys, initialisation sections, other
// playlists) or segments off the web is refused.
//
// The downloader sets the states; setting one runs its step: 3 prepares a
// transfer, 5 takes a finished one and leaves the item in 5 (done), 2 (more
// segments) or 7 (failed: a segment that was not stored stays pending for
// a resume; a refused playlist resets everything). Main thread.
class VideoDownloadItem : public ModelBase, public DownloadItem {
public:
    enum Status : int32_t {
        Paused = 0,
        Waiting = 1,
        MoreToFetch = 2,
        Preparing = 3,
        Receiving = 4,
        Finished = 5,
        Cancelled = 6,
        Failed = 7,
    };

    // Playlist bytes per second of video, before any segment was measured.
    static constexpr double bytesPerSecond = 104448;

    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    VideoDownloadItem();

    void receiveData(const Bytes& data) override;
    std::string videoSavePath() override;
    std::string videoTemporaryPath() override;
    void clearTemporaryFiles() override;
    int64_t itemID() const override { return m_itemID; }
    void setItemID(int64_t itemId) override { m_itemID = itemId; }
    int32_t downloadStatus() const override { return m_downloadStatus; }
    void setDownloadStatus(int32_t status) override;
    // The first pending segment's address, else the item's own.
    std::string downloadURL() const override;
    void setDownloadURL(const std::string& url) override { m_downloadURL = url; }
    const std::string& localPath() const override { return m_localPath; }
    void setLocalPath(const std::string& path) override { m_localPath = path; }
    // Never goes down within one item; above 1 reads 0.99.
    double progress() override;
    // A fraction of the estimate as progress: a fraction past the whole
    // (the estimate fell short) is shown as 0.99 until the video is stored.
    static double shownProgress(double fraction);
    double currentFileSize() override;

    void removeCurrentDownloadingFile();
    // Where the bytes of a running transfer to `path` wait until it ends.
    static std::string partialPathFor(const std::string& path);
    // A received chunk could not be written (the disk is full, the folder
    // unwritable) since the last preparation.
    bool writeFailed() const { return m_writeFailed; }
    static std::string segmentFileName(long place);
    const std::vector<std::shared_ptr<VideoDownloadItem>>& childItems() const { return m_childItems; }

    std::string cacheDirectoryForVideoID(int64_t videoId) const;
    std::string temporaryCacheDirectoryForVideoID(int64_t videoId) const;
    std::string m3u8CacheFilePathForVideoID(int64_t videoId) const;
    std::string m3u8TemporaryCacheFilePathForVideoID(int64_t videoId) const;
    std::string videoCacheFilePathForVideoName_videoID(const std::string& name, int64_t videoId) const;
    std::string videoTemporaryCacheFilePathForVideoName_videoID(const std::string& name, int64_t videoId) const;
    static std::string videoM3U8URLWithVideoName_videoID(const std::string& name, int64_t videoId);
    static std::string playURLWithVideoID(int64_t videoId);
    static std::string loopbackBase();
    // The loopback base with the port: "http://127.0.0.1:<port>/".
    static std::string loopbackPrefix();

    static std::string videoCacheDirectory();
    static std::string videoTemporaryCacheDirectory();
    // Not created.
    static std::string videoDirectoryForVideoID(int64_t videoId);

    double currentTotalSize = 0;
    double estimateTotalSize = 0;
    double lastProgress = 0;
    int64_t currentTotalSeconds = 0;
    int64_t totalSconds = 0;
    bool shouldCoverFile = false;
    int64_t seconds = 0;
    // A child's place among the playlist's segments, from 0.
    long place = 0;

private:
    int32_t videoId() const { return static_cast<int32_t>(m_itemID); }
    bool hasRecordedPlaylist() const;
    std::string firstChildFileName() const;
    void prepareDownload();
    void handleM3U8Data();
    void addSegment(const std::string& address, int64_t duration, long place);
    bool storeArrivedPlaylist();
    void handleDownloadFinishData();
    void handleVideoData();
    void recordFinishedCopy();
    bool commitReceivedFile();
    void giveUp();
    void updateEstimateFileSize();

    std::string m_downloadURL;
    int32_t m_downloadStatus = Waiting;
    int64_t m_itemID = 0;
    std::string m_localPath;
    std::vector<std::shared_ptr<VideoDownloadItem>> m_childItems;
    bool m_writeFailed = false;
};
