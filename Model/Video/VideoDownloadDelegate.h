#pragma once

#include <cstdint>

// The one listener of the downloader (the download screen); every call
// names the video.
class VideoDownloadDelegate {
public:
    virtual ~VideoDownloadDelegate() = default;

    virtual void downloadStartWithVideoID(int64_t) { }
    virtual void downloadWithProgress_videoID(double, int64_t) { }
    virtual void downloadVideoSliceFinishedWithVideoID(int64_t) { }
    virtual void downloadFinishedWithVideoID(int64_t) { }
    virtual void downloadPausedWithVideoID(int64_t) { }
    virtual void downloadFailedWithVideoID(int64_t) { }
};
