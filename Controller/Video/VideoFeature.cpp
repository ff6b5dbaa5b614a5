/*
 * Connects the video and live screens to the rest of the app by registering factories and
 * callbacks, so the shell can open them without knowing their classes. Screens are built when a
 * factory is called, and the downloader is looked up when a hook runs, not at registration. A
 * route request carries the id, address or live detail from which the factory fills the new
 * screen. The registration has to run before the shell uses these routes and hooks.
 */
#include "Controller/Video/VideoFeature.h"

#include "Controller/News/NewsDetialViewController.h"
#include "Controller/Personal/PassportCheck/PassprotUserInfoManager.h"
#include "Controller/Video/DownLoadViewController.h"
#include "Controller/Video/LiveAndHotViewController.h"
#include "Controller/Video/LivePlayingViewController.h"
#include "Controller/Video/NetWarnView.h"
#include "Controller/Video/NewsVideoViewController.h"
#include "Controller/Video/ShowViewController.h"
#include "Controller/Video/VideoPlayerViewController.h"
#include "Model/Video/Video.h"
#include "Model/Video/VideoDownloader.h"
#include "Protocol/Video/LiveSiteRequest.h"
#include "shell/CodeTabbar.h"
#include "shell/Config.h"
#include "shell/FeatureHooks.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/TabScreenRegistry.h"

namespace {

// The live rooms the router opens by id, and the login's passport values
// for the live site's requests.
void registerLiveRooms()
{
    RouteScreenRegistry& routes = RouteScreenRegistry::shared();
    routes.registerFactory(RouteScreen::LivePlayingViewController, [](const RouteScreenRequest& request) {
        auto room = std::make_shared<LivePlayingViewController>();
        // A caller that already holds the room's detail hands it over together with the source
        // type; otherwise the room is started from its id.
        if (request.liveDetail) {
            room->setLiveDetail(request.liveDetail);
            room->setLiveSourceType(request.sourceType);
        } else {
            room->playLiveWithLiveID_andSourceType(request.contentId, request.sourceType);
        }
        // The flag is optional: left unset, the screen keeps its own default.
        if (request.needGetGameRelate)
            room->setIsNeedGetGameRelate(*request.needGetGameRelate);
        return room;
    });
    routes.registerScreenClass<LivePlayingViewController>(RouteScreen::LivePlayingViewController);
    // A function is registered instead of a value, so the token dictionary is read at the time of
    // asking and a later login is picked up.
    LiveSiteRequest::setPassportCookieProvider([] { return PassprotUserInfoManager::sharedPassprotUserInfoManager().currentTokenDictionary(); });
}

} // namespace

void registerVideoFeature()
{
    Config::setVideoHistoryClearer([] { Video::clearVideoHistory(); });
    auto& routes = RouteScreenRegistry::shared();
    routes.registerFactory(RouteScreen::VideoPlayerViewController, [](const RouteScreenRequest& request) {
        auto screen = std::make_shared<VideoPlayerViewController>();
        screen->playVideoWithVideoID_sourceType(request.contentId, static_cast<int32_t>(request.sourceType));
        if (request.needGetGameRelate)
            screen->setIsNeedGetGameRelate(*request.needGetGameRelate);
        return screen;
    });
    routes.registerFactory(RouteScreen::LiveAndHotViewController, [](const RouteScreenRequest&) {
        return std::make_shared<LiveAndHotViewController>();
    });
    TabScreenRegistry::registerMaker(CodeTabbar::showKey, [] { return std::make_shared<ShowViewController>(); });
    routes.registerFactory(RouteScreen::DownLoadViewController, [](const RouteScreenRequest&) {
        return std::make_shared<DownLoadViewController>();
    });
    // The router leaves a playing video alone.
    routes.registerScreenClass<VideoPlayerViewController>(RouteScreen::VideoPlayerViewController);
    routes.registerScreenClass<NewsVideoViewController>(RouteScreen::NewsVideoViewController);
    // A favourite or download that belongs to no game: its own address.
    routes.registerFactory(RouteScreen::NewsVideoViewController, [](const RouteScreenRequest& request) {
        auto page = std::make_shared<NewsVideoViewController>();
        // The page takes its id as text, so the route's number is converted.
        page->setVedioID(std::to_string(request.contentId));
        page->playVideoWithUrl_Title_AndDefinitions(request.address, request.title, "");
        return page;
    });
    // Articles open the same page class through their own maker, since they also pass a picture
    // and a list of definitions.
    NewsDetialViewController::setVideoScreenMaker([](const NewsDetialViewController::VideoRequest& request) {
        auto page = std::make_shared<NewsVideoViewController>();
        page->setVedioID(request.videoId);
        page->setPicUrl(request.picUrl);
        page->playVideoWithUrl_Title_AndDefinitions(request.link, request.title, request.definitions);
        return page;
    });
    // The hooks are plain function members, so registering again replaces them and does not add a
    // second call.
    FeatureHooks& hooks = FeatureHooks::shared();
    hooks.pauseAllDownload = [] { VideoDownloader::downloader()->pauseAllDownload(); };
    hooks.resumeDownloadVideo = [](int64_t videoId) { VideoDownloader::downloader()->resumeDownloadVideo(videoId); };
    hooks.resumeCurrentDownloadQueue = [] { VideoDownloader::downloader()->resumeCurrentDownloadQueue(); };
    hooks.downloadingCount = [] { return VideoDownloader::downloader()->downloadingCount(); };
    hooks.currentDownloadVideoId = [] { return VideoDownloader::downloader()->currentDownloadVideoId(); };
    hooks.makeNetWarnView = [](const CGRect& frame, std::optional<int64_t> videoId) -> std::shared_ptr<UIView> {
        auto warning = NetWarnView::loadFromXib(frame);
        // A warning that belongs to no video gets the id 0.
        warning->setVideoId(static_cast<int32_t>(videoId.value_or(0)));
        // This flag is what cancelNetWarn tests below, so a warning made here can later be
        // cancelled through that hook.
        warning->setIsShowNetWarn(true);
        return warning;
    };
    hooks.cancelNetWarn = [](UIView& view) {
        // The shell knows the warning as a plain view. The cast gives null for another kind of
        // view, which is then left alone, as is a warning that is not showing.
        if (auto* warning = dynamic_cast<NetWarnView*>(&view); warning && warning->isShowNetWarn())
            warning->cancel();
    };

    registerLiveRooms();
}
