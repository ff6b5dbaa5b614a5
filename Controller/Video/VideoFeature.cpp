#include "Controller/Video/VideoFeature.h"

#include "Controller/Personal/PassportCheck/PassprotUserInfoManager.h"
#include "Controller/Video/LivePlayingViewController.h"
#include "Controller/Video/NetWarnView.h"
#include "Model/Video/VideoDownloader.h"
#include "Protocol/Video/LiveSiteRequest.h"
#include "Model/Video/Video.h"
#include "shell/Config.h"
#include "shell/FeatureHooks.h"
#include "shell/RouteScreenRegistry.h"

namespace {

// The live rooms the router opens by id, and the login's passport values
// for the live site's requests.
void registerLiveRooms()
{
    RouteScreenRegistry& routes = RouteScreenRegistry::shared();
    routes.registerFactory(RouteScreen::LivePlayingViewController, [](const RouteScreenRequest& request) {
        auto room = std::make_shared<LivePlayingViewController>();
        room->playLiveWithLiveID_andSourceType(request.contentId, request.sourceType);
        return room;
    });
    routes.registerScreenClass<LivePlayingViewController>(RouteScreen::LivePlayingViewController);
    LiveSiteRequest::setPassportCookieProvider([] { return PassprotUserInfoManager::sharedPassprotUserInfoManager().currentTokenDictionary(); });
}

} // namespace

void registerVideoFeature()
{
    Config::setVideoHistoryClearer([] { Video::clearVideoHistory(); });
    FeatureHooks& hooks = FeatureHooks::shared();
    hooks.pauseAllDownload = [] { VideoDownloader::downloader()->pauseAllDownload(); };
    hooks.resumeDownloadVideo = [](int64_t videoId) { VideoDownloader::downloader()->resumeDownloadVideo(videoId); };
    hooks.resumeCurrentDownloadQueue = [] { VideoDownloader::downloader()->resumeCurrentDownloadQueue(); };
    hooks.downloadingCount = [] { return VideoDownloader::downloader()->downloadingCount(); };
    hooks.currentDownloadVideoId = [] { return VideoDownloader::downloader()->currentDownloadVideoId(); };
    hooks.makeNetWarnView = [](const CGRect& frame, std::optional<int64_t> videoId) -> std::shared_ptr<UIView> {
        auto warning = NetWarnView::loadFromXib(frame);
        warning->setVideoId(static_cast<int32_t>(videoId.value_or(0)));
        warning->setIsShowNetWarn(true);
        return warning;
    };
    hooks.cancelNetWarn = [](UIView& view) {
        if (auto* warning = dynamic_cast<NetWarnView*>(&view); warning && warning->isShowNetWarn())
            warning->cancel();
    };

    registerLiveRooms();
}
