#include "Controller/Video/VideoFeature.h"

#include "Model/Video/VideoDownloader.h"
#include "shell/FeatureHooks.h"

void registerVideoFeature()
{
    FeatureHooks& hooks = FeatureHooks::shared();
    hooks.pauseAllDownload = [] { VideoDownloader::downloader()->pauseAllDownload(); };
    hooks.resumeDownloadVideo = [](int64_t videoId) { VideoDownloader::downloader()->resumeDownloadVideo(videoId); };
    hooks.resumeCurrentDownloadQueue = [] { VideoDownloader::downloader()->resumeCurrentDownloadQueue(); };
    hooks.downloadingCount = [] { return VideoDownloader::downloader()->downloadingCount(); };
}
