/*
 * Plays one article video full screen in landscape. The caller hands over id, picture, address and
 * definitions first; they are only stored, and viewDidLoad creates the player and starts it with
 * them. From then on the player reports back through its delegate methods, which close the page,
 * replay, or change the favorite and download state. Appearing and disappearing mirror each other:
 * navigation bar, orientation, player state and page tracking are switched on the way in and
 * switched back on the way out.
 */
#include "Controller/Video/NewsVideoViewController.h"

#include "Controller/Video/MiscHelper.h"
#include "Controller/Video/VideoPlayerController.h"
#include "Model/Video/Video.h"
#include "Model/Video/VideoDownloader.h"
#include "Model/Video/VideoInfo.h"
#include "Model/Video/VideoInfoList.h"
#include "UIHelper/ToastView.h"
#include "platform/foundation/TextUtil.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

#include <cstdlib>

namespace {

// Shared by the start and end events, which must carry the same name to be matched as one visit.
constexpr const char* newsVideoPageName = "横屏播放页";

} // namespace

NewsVideoViewController::NewsVideoViewController()
{
    setDisableGesturesSwiple(true);
}

NewsVideoViewController::~NewsVideoViewController()
{
    if (m_playerControl) {
        // The delegate is dropped before exit, so nothing the player does while shutting down can
        // call into a controller that is being destroyed.
        m_playerControl->delegate.reset();
        m_playerControl->exit();
    }
}

std::string NewsVideoViewController::addressForDefinition(const std::string& address, const std::string& code)
{
    // Finds the extension in the path alone, so a dot in the query is not mistaken for it. As path
    // is a prefix of address, the positions hold for both strings.
    std::string path = address.substr(0, address.find_first_of("?#"));
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    // Without a dot after the last slash there is no file extension, only perhaps a dot in a
    // folder or host name, and the address is returned unchanged.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot < 1)
        return address;
    // Swaps the one character before the extension for the code and keeps the query:
    // "a/clip1.mp4?k=v" with code "4" becomes "a/clip4.mp4?k=v".
    return address.substr(0, dot - 1) + code + address.substr(dot);
}

// Only stores what to play, despite the name; startPlaying reads it from viewDidLoad, so call this
// before the view is loaded.
void NewsVideoViewController::playVideoWithUrl_Title_AndDefinitions(const std::string& address, const std::string& title, const std::string& definitions)
{
    m_strTitle = title;
    m_videoUrl = address;
    m_definitionsArray.clear();
    // Blank entries are skipped and the order is kept: "1, 2,,4" gives "1", "2", "4".
    for (const auto& code : TextUtil::componentsSeparatedByString(definitions, ",")) {
        std::string trimmed = TextUtil::trimWhitespaceAndNewlines(code);
        if (!trimmed.empty())
            m_definitionsArray.push_back(trimmed);
    }
    // Keeps at least one definition in the array, so the info list built from it has an entry. The
    // fallback is the digit in the file name, or "2".
    if (m_definitionsArray.empty())
        m_definitionsArray.push_back(MiscHelper::getDefinitionByVideoUrl(address));
}

std::shared_ptr<VideoInfoList> NewsVideoViewController::createCurrentVideoInfoList() const
{
    auto list = std::make_shared<VideoInfoList>();
    for (const auto& code : m_definitionsArray) {
        auto info = std::make_shared<VideoInfo>();
        // Each entry's address is derived from the single stored one, which works only if the
        // streams differ in nothing but the code before the extension.
        info->url = addressForDefinition(m_videoUrl, code);
        info->storedQuality = code;
        list->array.push_back(info);
    }
    return list;
}

std::shared_ptr<Video> NewsVideoViewController::makeVideo() const
{
    auto video = std::make_shared<Video>();
    // atol never fails: it reads leading digits and gives 0 for text without any. startPlaying
    // converts the id the same way, so the two agree.
    video->videoID = static_cast<int32_t>(std::atol(m_vedioID.c_str()));
    video->title = m_strTitle;
    video->picUrl = m_picUrl;
    video->m3u8Info = createCurrentVideoInfoList();
    return video;
}

void NewsVideoViewController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    // The longer side becomes the width whichever way the screen reports its bounds: both 375 x
    // 667 and 667 x 375 give 667 x 375.
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, std::max(screen.size.width, screen.size.height), std::min(screen.size.width, screen.size.height)));
    root->setBackgroundColor(UIColor::blackColor());
    setView(root);
}

void NewsVideoViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    m_playerControl = std::make_shared<VideoPlayerController>();
    m_playerControl->owner = VideoPlayerController::Owner::ArticlePage;
    // Needs the controller to be owned by a shared pointer already. Owner and delegate are set
    // before playback starts, so the first events have a receiver.
    m_playerControl->delegate = std::static_pointer_cast<VideoPlayerControlDelegate>(
        std::static_pointer_cast<NewsVideoViewController>(shared_from_this()));
    m_playerControl->view()->setFrame(view()->bounds());
    m_playerControl->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(m_playerControl->view());
    // Comes last because it uses the player created above.
    startPlaying();
}

// Offline, only a finished download of the same video plays; without one
// the page stays empty.
void NewsVideoViewController::startPlaying()
{
    if (Reachability::forInternetConnection()->isReachable()) {
        m_video = makeVideo();
        m_playerControl->setLoadingImageURL(m_picUrl);
        m_playerControl->playVideo_fromAddress(m_video, m_videoUrl);
        return;
    }
    int32_t id = static_cast<int32_t>(std::atol(m_vedioID.c_str()));
    for (const auto& finished : Video::downloadVideosWithUnComplete(false)) {
        if (finished->videoID == id) {
            m_video = finished;
            // No address is passed here, unlike the online branch: the stored record itself is
            // handed to the player. m_video stays unset when no record matches.
            m_playerControl->playVideo(finished);
            return;
        }
    }
}

void NewsVideoViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    if (navigationController())
        navigationController()->setNavigationBarHidden(true);
    // The turn comes before the bounds are read, so that the player is sized from the view after
    // the request to turn. The player is used without a null check in this method, which relies on
    // viewDidLoad having run.
    MiscHelper::enterLandscapeOrietation();
    m_playerControl->view()->setFrame(view()->bounds());
    m_playerControl->setHorizontalFrame();
    m_playerControl->updateVideoPlayStatusForViewAppear();
    DataReporter::trackEventPageStartWithPageName(newsVideoPageName);
}

void NewsVideoViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    m_playerControl->updateVideoPlayStatusForViewDisappear();
    if (navigationController())
        navigationController()->setNavigationBarHidden(false);
    // Undoes the landscape turn made on appearing, so the page underneath does not inherit it.
    MiscHelper::enterPortraitOrietation();
    DataReporter::trackEventPageEndWithPageName(newsVideoPageName);
}

unsigned long NewsVideoViewController::supportedInterfaceOrientations() const
{
    return UIInterfaceOrientationMaskLandscape;
}

void NewsVideoViewController::close()
{
    // Stops playback before the pop, so the video does not run on during the transition. Both the
    // end of the video and the back button come through here.
    if (m_playerControl)
        m_playerControl->stopVideo();
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

void NewsVideoViewController::playBackCompleteWithPlayerControl(VideoPlayerController&)
{
    close();
}

void NewsVideoViewController::replayVideoWithPlayerControl(VideoPlayerController& control)
{
    control.replayVideo();
}

bool NewsVideoViewController::backWithPlayerControl(VideoPlayerController&)
{
    close();
    return true;
}

void NewsVideoViewController::favoriteVideoWithPlayerControl(VideoPlayerController& control)
{
    DataReporter::trackEventFavoriteWithContent("视频");
    // Built afresh from the stored fields rather than taken from m_video, which may be unset when
    // offline playback found nothing.
    auto video = makeVideo();
    // The new state is the opposite of what is recorded for this id. It is written before the
    // button is updated, and the same value picks the message.
    bool favorite = !Video::isFavoriteForVideoID(video->videoID);
    video->setFavorite_channelID(favorite, 0);
    control.updateFavoriteButton();
    ToastView::showMessage(favorite ? "收藏成功" : "已成功取消收藏");
}

void NewsVideoViewController::downloadVideoWithPlayerControl(VideoPlayerController& control)
{
    // Takes the definition of the stream now playing, or that of the page's address when the
    // player has no current info.
    std::string code = MiscHelper::getDefinitionByVideoUrl(control.curVideoInfo() ? control.curVideoInfo()->url : m_videoUrl);
    // Maps codes to the downloader's levels: "1" to 0, "2" to 1, "4" to 2. A stream named
    // "clip4.mp4" is therefore requested at level 2.
    int level = code == "2" ? 1 : code == "4" ? 2 : 0;
    VideoDownloader::downloader()->downloadFromButtonWithVideo_videoDefinition(makeVideo(), level);
    control.updateDownloadButton();
    DataReporter::trackEventdownloadVideoOrPictureWithTitle_withIsVideo(m_strTitle, false);
}

void NewsVideoViewController::refreshAfterResignActive()
{
    // The app can change state before viewDidLoad has created the player, hence the check here and
    // in refreshAfterBecomeActive.
    if (m_playerControl)
        m_playerControl->resignActive();
}

void NewsVideoViewController::refreshAfterBecomeActive()
{
    if (m_playerControl)
        m_playerControl->becomeActive();
}
