/*
 * Runs the screen that plays one video above a pane of related videos and comments. It starts from
 * a whole video or from a bare id; the detail reply supplies the full model and leads to the
 * request for the related list, and that reply may lead to a request for an ad placed among the
 * videos. Playback belongs to a separate player control, which reports taps and the end of a video
 * back here and gets rotation, appearance and application events from here. The current video and
 * its id are shared by all these steps, so replacing the video must be followed by refreshing the
 * pane. The related list is also the queue from which the next video is taken.
 */
#include "Controller/Video/VideoPlayerViewController.h"

#include "Controller/Comment/CommentViewController.h"
#include "Controller/Comment/SendCommentView.h"
#include "Controller/Gift/GiftMenuItems.h"
#include "Controller/Search/SearchResultViewController.h"
#include "Controller/Video/ListAdPlacement.h"
#include "Controller/Video/MiscHelper.h"
#include "Controller/Video/VideoPlayerController.h"
#include "Controller/Video/VideoRelativeAndCommentViewController.h"
#include "Controller/Video/VideoRelativeViewController.h"
#include "Model/Video/Column.h"
#include "Model/Video/Video.h"
#include "Model/Video/VideoDownloader.h"
#include "Model/Video/VideoInfo.h"
#include "Model/Video/VideoList.h"
#include "Protocol/Video/RelationVideo.h"
#include "Protocol/Video/VideoDetailRequest.h"
#include "UIHelper/LoadingView.h"
#include "UIHelper/ToastView.h"
#include "foundation/AnimationTools.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/KVWebImageManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/media/AVAudioSession.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"
#include "shell/Protocol/HYRequester.h"
#include "shell/ShareActinSheetView.h"
#include "shell/ShareFlow.h"

#include <algorithm>

namespace {

constexpr CGFloat bottomBarHeight = 44;
// Half of the comment button's height of 32, so its ends become full half circles.
constexpr CGFloat commentButtonRadius = 16;
// Handed to requestFailed_errorCode when a reply did arrive but holds nothing usable. The handler
// ignores the number and goes by the request alone.
constexpr int detailFailureCode = 600;
constexpr double inputFadeDuration = 0.3;
constexpr int32_t videoShareType = 1;

// Tells the outputs that let playback go on after a route change from the rest; audioRouteChanged
// pauses for everything not named here.
bool isHeadphoneRoute(AVAudioSessionPort port)
{
    return port == AVAudioSessionPort::Headphones || port == AVAudioSessionPort::BluetoothHFP || port == AVAudioSessionPort::BluetoothA2DP;
}

} // namespace

VideoPlayerViewController::VideoPlayerViewController()
{
    setDisableGesturesSwiple(true);
}

// The requests, the player control, the pane and the input view are shared objects that others may
// still hold, so their links back to this screen are cut before it goes.
VideoPlayerViewController::~VideoPlayerViewController()
{
    // The requests are made on demand and the detail request is dropped after its reply, so any of
    // the three can be null here.
    for (const auto& request : std::initializer_list<std::shared_ptr<RequestHelper>> { m_videoDetailRequest, m_relationVideoRequest, m_hyRequest }) {
        if (request)
            request->delegate.reset();
    }
    if (m_videoPlayerControl) {
        // The delegate goes before exit, so nothing that exit sets off is reported to a screen
        // that is being destroyed.
        m_videoPlayerControl->delegate.reset();
        m_videoPlayerControl->exit();
    }
    if (m_commentViewController) {
        m_commentViewController->setDelegate({});
        m_commentViewController->setViewDelegate({});
        m_commentViewController->relativeViewController()->setViewDelegate({});
        m_commentViewController->relativeViewController()->setDidTapVideo(nullptr);
    }
    if (m_sendCommentView)
        m_sendCommentView->setDelegate({});
}

// Needs a shared_ptr that already owns the screen. It therefore cannot be used in the constructor
// or the destructor, and the delegates are wired from viewDidLoad onwards.
std::shared_ptr<VideoPlayerViewController> VideoPlayerViewController::self()
{
    return std::static_pointer_cast<VideoPlayerViewController>(shared_from_this());
}

// Folds the source types into the three kinds of detail request; shareURL uses the same result to
// pick its path. For example 14 gives StrategyVideo, 13 gives PCGameVideo, and 9 or 12 falls
// through to ColumnVideoType.
int32_t VideoPlayerViewController::GetVideoType(int32_t sourceType)
{
    switch (sourceType) {
    case 6:
    case 11:
    case 14:
    case 15:
        return VideoDetailRequest::StrategyVideo;
    case 7:
    case 10:
    case 13:
        return VideoDetailRequest::PCGameVideo;
    default:
        return VideoDetailRequest::ColumnVideoType;
    }
}

// Works out a source type for a video that comes from the related list. The numbers fit
// GetVideoType: a strategy path gives 14 and so StrategyVideo, a popgame path gives 13 and so
// PCGameVideo, and any other address, an empty one included, gives 12 and so ColumnVideoType.
int32_t VideoPlayerViewController::sourceTypeOfUri(const std::string& uri)
{
    if (uri.find("/cont/strategy/video/") != std::string::npos)
        return 14;
    if (uri.find("/cont/popgame/video/") != std::string::npos)
        return 13;
    return 12;
}

// Keeps m_video and m_videoID in step. A null video clears only the pointer: the id stays, so a
// detail request can still be made for it.
void VideoPlayerViewController::setVideo(const std::shared_ptr<Video>& video)
{
    m_video = video;
    if (video)
        m_videoID = video->videoID;
}

// Records the video and how the screen was opened; the player itself is started by setUpVideo,
// from viewDidLoad or from the detail reply.
void VideoPlayerViewController::playVideo_channel_playerType_entranceType(const std::shared_ptr<Video>& video,
    const std::shared_ptr<Column>& channel, int32_t playerType, int32_t entranceType)
{
    m_playerType = playerType;
    m_entranceType = entranceType;
    setVideo(video);
    // The channel is written into the shared Video object, so other holders of that video see it
    // too, and a null channel replaces the one it had.
    if (video)
        video->channel = channel;
}

// Records the id alone. If no video has been set, viewDidLoad asks for the detail and the player
// is built when the reply comes.
void VideoPlayerViewController::playVideoWithVideoID_sourceType(int64_t videoId, int32_t sourceType)
{
    m_videoID = videoId;
    m_sourceType = sourceType;
    // Player type 1 makes supportedInterfaceOrientations allow landscape only.
    if (sourceType == 9)
        m_playerType = 1;
}

// Building the screen ------------------------------------------------------------

void VideoPlayerViewController::loadView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().applicationFrame());
    root->setBackgroundColor(UIColor::whiteColor());
    setView(root);
}

void VideoPlayerViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    // Vertical drags on the player change the brightness of the whole device, so the value found
    // at opening is kept for viewWillDisappear to put back.
    m_openingBrightness = UIScreen::mainScreen().brightness();
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector([this] { navigationBackItemPressed(); }));
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("视频"));

    CGRect bounds = view()->bounds();
    // The view may load in landscape, so the smaller side is taken as the portrait width: bounds
    // of 568 x 320 give a player 320 wide.
    CGFloat shortSide = std::min(bounds.size.width, bounds.size.height);
    m_playerView = std::make_shared<UIView>(CGRectMake(0, 0, shortSide, playerHeight));
    m_playerView->setBackgroundColor(UIColor::blackColor());
    view()->addSubview(m_playerView);
    m_contentView = std::make_shared<UIView>(CGRectMake(0, playerHeight, bounds.size.width, bounds.size.height - playerHeight - bottomBarHeight));
    m_contentView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(m_contentView);
    m_commentView = std::make_shared<UIView>(m_contentView->bounds());
    m_commentView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_contentView->addSubview(m_commentView);
    makeBottomBar(bounds);

    // With a video at hand the player is built at once and the detail reply merely replaces the
    // model. With an id alone setUpVideo has to wait for that reply.
    if (m_video) {
        startDetailRequest(m_video->videoID, m_video->channel ? m_video->channel->columnId : 0, m_sourceType, m_video->videoTimeStamp);
        setUpVideo();
    } else {
        startDetailRequest(m_videoID, 0, m_sourceType, 0);
    }
    m_menuWatch.start();
    // The observer is a member of this screen, so a strong capture would keep the screen alive
    // through its own member.
    std::weak_ptr<VideoPlayerViewController> weakSelf = self();
    m_audioRouteObserver = NSNotificationCenter::defaultCenter().addObserver(AVAudioSessionRouteChangeNotification, nullptr,
        [weakSelf](const NSNotification&) {
            // Posting to the main loop makes the handler run there whichever thread delivers the
            // notification. The weak pointer is locked inside the posted block, so a block that
            // runs after the screen has gone does nothing.
            RunLoop::main().post([weakSelf] {
                if (auto screen = weakSelf.lock())
                    screen->audioRouteChanged();
            });
        });
}

// The comment button (a rounded field), then favourite and share.
void VideoPlayerViewController::makeBottomBar(const CGRect& bounds)
{
    m_videoBottomView = std::make_shared<UIView>(CGRectMake(0, bounds.size.height - bottomBarHeight, bounds.size.width, bottomBarHeight));
    m_videoBottomView->setBackgroundColor(UIColor(0.96, 0.96, 0.96, 1));
    m_videoBottomView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    // Stays hidden until initializeVideoPlayer has a video for the buttons to act on.
    m_videoBottomView->setHidden(true);

    m_commentButton = UIButton::buttonWithType(UIButtonType::Custom);
    // The three controls share the width with 10 free at both edges. In a bar 320 wide the field
    // runs from 10 to 212, favourite from 222 to 266 and share from 266 to 310, so changing one
    // offset means changing its neighbours.
    m_commentButton->setFrame(CGRectMake(10, 6, bounds.size.width - 118, 32));
    m_commentButton->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_commentButton->setBackgroundColor(UIColor::whiteColor());
    m_commentButton->setCornerRadius(commentButtonRadius);
    m_commentButton->setClipsToBounds(true);
    m_commentButton->setTitle_forState("我来说两句...", UIControlStateNormal);
    m_commentButton->setTitleColor_forState(UIColor(0.6, 0.6, 0.6, 1), UIControlStateNormal);
    m_commentButton->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_commentButton->addTarget_action_forControlEvents(this, [this](UIControl&) { commentBtnClicked(); }, UIControlEventTouchUpInside);
    m_videoBottomView->addSubview(m_commentButton);

    // No image is set here: it depends on whether the current video is a favourite, and
    // updateFavoriteButton chooses it.
    m_favoriteButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_favoriteButton->setFrame(CGRectMake(bounds.size.width - 98, 0, 44, 44));
    m_favoriteButton->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    m_favoriteButton->addTarget_action_forControlEvents(this, [this](UIControl&) { favoriteButtonPressed(); }, UIControlEventTouchUpInside);
    m_videoBottomView->addSubview(m_favoriteButton);

    m_shareButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_shareButton->setFrame(CGRectMake(bounds.size.width - 54, 0, 44, 44));
    m_shareButton->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    m_shareButton->setImage_forState(UIImage::imageNamed("share_btn_normal"), UIControlStateNormal);
    m_shareButton->setImage_forState(UIImage::imageNamed("share_btn_highlight"), UIControlStateHighlighted);
    m_shareButton->addTarget_action_forControlEvents(this, [this](UIControl&) { goToShare(); }, UIControlEventTouchUpInside);
    m_videoBottomView->addSubview(m_shareButton);
    view()->addSubview(m_videoBottomView);
}

// The request object lives while a detail is outstanding; success and failure both drop it, so the
// next call makes a new one. A call made while one is pending reuses the same object. A column id
// of 0 is passed when the video has no channel.
void VideoPlayerViewController::startDetailRequest(int64_t videoId, int64_t columnId, int32_t sourceType, double timeStamp)
{
    if (!m_videoDetailRequest) {
        m_videoDetailRequest = std::make_shared<VideoDetailRequest>();
        m_videoDetailRequest->delegate = std::static_pointer_cast<RequestDelegate>(self());
    }
    m_videoDetailRequest->VideoDetailWithVideoID_columnID_videoType_videoTimeStamp(videoId, columnId, GetVideoType(sourceType), timeStamp);
}

// Builds the player control and the pane on the first call and reuses them later. Both must exist
// before initializeVideoPlayer, which hands the video to the control without checking it and fills
// the pane.
void VideoPlayerViewController::setUpVideo()
{
    if (!m_videoPlayerControl) {
        m_videoPlayerControl = std::make_shared<VideoPlayerController>();
        m_videoPlayerControl->delegate = std::static_pointer_cast<VideoPlayerControlDelegate>(self());
        m_videoPlayerControl->setCurrentChannel(m_currentChannel);
        m_videoPlayerControl->view()->setFrame(m_playerView->bounds());
        m_videoPlayerControl->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        m_playerView->addSubview(m_videoPlayerControl->view());
    }
    m_videoPlayerControl->view()->setFrame(m_playerView->bounds());
    setUpPane();
    initializeVideoPlayer();
    // This is a notice and holds nothing back: with auto-play on, the video has already been
    // started by the call above. Entrance type 1 gets no notice.
    if (m_entranceType != 1 && Config::isNetworkNotify() && Reachability::forInternetConnection()->isReachableViaWWAN())
        ToastView::showMessage(cellularToast);
}

// Points the existing control, pane and bars at m_video. setUpVideo uses it for the first video
// and playNextVideo for a following one, so it must not assume a fresh control.
void VideoPlayerViewController::initializeVideoPlayer()
{
    if (m_video) {
        updateNavigationRightItems();
        refreshPane();
        m_videoBottomView->setHidden(false);
        updateFavoriteButton();
        m_videoPlayerControl->setLoadingImageURL(m_video->picUrl);
        // Without auto-play the control just receives the video's details, and playback waits for
        // the user.
        if (Config::isAutoPlayVideo())
            playVideo();
        else
            m_videoPlayerControl->updateVideoInfo(m_video);
    }
    // Takes down an end-of-video view left by the previous video. Whether another one follows is
    // worked out again when this video finishes.
    m_videoPlayerControl->updateVideoFinishUIWithIsFinish_hasMoreVideo(false, true);
    downloadShareImage();
}

void VideoPlayerViewController::setUpPane()
{
    if (!m_commentViewController) {
        m_commentViewController = std::make_shared<VideoRelativeAndCommentViewController>();
        m_commentViewController->setDelegate(std::static_pointer_cast<VideoCommentListDelegate>(self()));
        m_commentViewController->setViewDelegate(std::static_pointer_cast<VideoPlayerViewDelegate>(self()));
        auto grid = m_commentViewController->relativeViewController();
        grid->setViewDelegate(std::static_pointer_cast<VideoPlayerViewDelegate>(self()));
        std::weak_ptr<VideoPlayerViewController> weakSelf = self();
        // The screen owns the pane, the pane holds the grid and the grid holds this callback, so a
        // strong capture would close a cycle and the screen would never be destroyed.
        grid->setDidTapVideo([weakSelf](const std::shared_ptr<Column>&, const std::shared_ptr<ModelBase>& item) {
            if (auto screen = weakSelf.lock())
                screen->didTapRelativeItem(item);
        });
        addChildViewController(m_commentViewController);
        m_commentViewController->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        m_commentView->addSubview(m_commentViewController->view());
    }
    m_commentViewController->view()->setFrame(m_commentView->bounds());
}

// Has to run after each replacement of m_video, even when the detail reply brings a new object for
// the same id, because the pane is given the video explicitly.
void VideoPlayerViewController::refreshPane()
{
    if (!m_commentViewController)
        return;
    m_commentViewController->setVideo(m_video);
    m_commentViewController->setIsShowAD(m_isNeedGetGameRelate);
    m_commentViewController->fetchComments();
}

// Transport --------------------------------------------------------------------

void VideoPlayerViewController::playVideo()
{
    // Both are missing while the screen knows only an id: the control is made by setUpVideo once
    // the detail has arrived.
    if (!m_videoPlayerControl || !m_video)
        return;
    m_videoPlayerControl->playVideo(m_video);
    refreshPane();
}

// Tolerates a missing control because audioRouteChanged calls it without a check, and the audio
// route can change before the detail reply has built the player.
void VideoPlayerViewController::pauseVideo()
{
    if (m_videoPlayerControl)
        m_videoPlayerControl->pauseVideo();
}

void VideoPlayerViewController::resumeVideo()
{
    if (m_videoPlayerControl)
        m_videoPlayerControl->resumeVideo();
}

void VideoPlayerViewController::stopVideo()
{
    if (m_videoPlayerControl)
        m_videoPlayerControl->stopVideo();
}

// Replies ------------------------------------------------------------------------

void VideoPlayerViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // One delegate serves three requests, so a reply is recognised by the address of its request.
    // A reply from a request that is no longer held matches none of the branches and is dropped.
    if (m_videoDetailRequest && &request == m_videoDetailRequest.get()) {
        auto detail = result.modelAs<Video>();
        // The related list needs only the id, so it is still asked for when the detail is
        // unusable. The rest is handled like a network failure.
        if (!detail) {
            sendRelationVideoRequest();
            requestFailed_errorCode(request, detailFailureCode);
            return;
        }
        // Must be read before setVideo, which makes m_video non-null in either case.
        bool hadVideo = m_video != nullptr;
        setVideo(detail);
        // A video that was there before may already be playing, so only the model and the pane are
        // renewed and playback is left alone. Otherwise this is the first video the screen has,
        // and the player is built now.
        if (hadVideo) {
            refreshPane();
        } else {
            playVideo_channel_playerType_entranceType(detail, detail->channel, 0, 0);
            setUpVideo();
            if (m_loadingView)
                m_loadingView->removeFromSuperview();
            m_loadingView.reset();
            m_playerView->setHidden(false);
            m_contentView->setHidden(false);
        }
        m_videoDetailRequest->delegate.reset();
        m_videoDetailRequest.reset();
        // Comes after setVideo because the list is requested for m_videoID, which the detail has
        // just set.
        sendRelationVideoRequest();
        return;
    }
    if (m_relationVideoRequest && &request == m_relationVideoRequest.get()) {
        const Value& items = result.value["result"];
        // The failure path still shows the list, which sendRelationVideoRequest emptied when it
        // asked.
        if (!items.isArray()) {
            requestFailed_errorCode(request, detailFailureCode);
            return;
        }
        // Has to be cleared before showRelativeList runs; while it is set, that method returns
        // without filling the grid.
        m_isRelativeVideoLoading = false;
        m_relativeVideos.clear();
        auto videos = ModelList::createWithArray<VideoList>(items);
        m_relativeVideos.assign(videos->array.begin(), videos->array.end());
        // With ads hidden for the column the list can be shown at once. Otherwise it waits for the
        // ad reply, and success and failure of that request both end in showRelativeList, so the
        // grid is filled once with the ad already in place.
        if (Config::HiddenVideoCloumAd(m_currentChannel ? m_currentChannel->columnId : 0)) {
            showRelativeList();
            return;
        }
        if (!m_hyRequest) {
            m_hyRequest = std::make_shared<HYRequester>();
            m_hyRequest->delegate = std::static_pointer_cast<RequestDelegate>(self());
        }
        m_hyRequest->getHYADWithGroup(listAdGroup);
        return;
    }
    if (m_hyRequest && &request == m_hyRequest.get()) {
        placeListAd(result.modelForKey<HyAd>(listAdPosition));
        showRelativeList();
    }
}

// A failed list or ad request is not reported to the user. The grid shows what m_relativeVideos
// holds: nothing after a failed list, the plain videos after a failed ad.
void VideoPlayerViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (m_videoDetailRequest && &request == m_videoDetailRequest.get()) {
        detailFailed();
        return;
    }
    if (m_relationVideoRequest && &request == m_relationVideoRequest.get()) {
        m_isRelativeVideoLoading = false;
        showRelativeList();
        return;
    }
    if (m_hyRequest && &request == m_hyRequest.get())
        showRelativeList();
}

void VideoPlayerViewController::detailFailed()
{
    // The retry view covers the whole screen, so it appears only when there is no video. With one,
    // the screen goes on with the model it was opened with.
    if (!m_video) {
        if (!m_loadingView) {
            m_loadingView = std::make_shared<LoadingView>(view()->bounds());
            m_loadingView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
            m_loadingView->setDelegate(std::static_pointer_cast<LoadingViewDelegate>(self()));
            view()->addSubview(m_loadingView);
        }
        m_loadingView->ShowRetryMessage(retryText);
    }
    // Dropping the request lets a retry start with a new one, since startDetailRequest makes one
    // when none is held.
    if (m_videoDetailRequest)
        m_videoDetailRequest->delegate.reset();
    m_videoDetailRequest.reset();
    if (m_commentViewController)
        m_commentViewController->reloadTableView();
}

// Repeats the request for the same id, which a failed attempt leaves untouched. The loading view
// stays up until a usable detail arrives, when the success branch removes it.
void VideoPlayerViewController::refreshButtonClicked(LoadingView& loadingView)
{
    loadingView.ShowLoading();
    startDetailRequest(m_videoID, m_video && m_video->channel ? m_video->channel->columnId : 0, m_sourceType, 0);
}

// Each refresh of the pane asks again: the list is shown anew, in place when
// it has as many videos, so a finger on one of them still opens it.
void VideoPlayerViewController::sendRelationVideoRequest()
{
    // Emptied even if no request follows, so getNextAutoPlayVideo finds no successor from the old
    // list while the new one is on its way.
    m_relativeVideos.clear();
    if (m_videoID <= 0)
        return;
    m_isRelativeVideoLoading = true;
    // Unlike the detail request, this object is kept after its reply and used again for later
    // lists.
    if (!m_relationVideoRequest) {
        m_relationVideoRequest = std::make_shared<RelationVideo>();
        m_relationVideoRequest->delegate = std::static_pointer_cast<RequestDelegate>(self());
    }
    m_relationVideoRequest->relationVideosWithVideoIDForNew(m_videoID);
    // The loading flag is set, so this call does not fill the grid; at most it turns on its
    // loading state.
    showRelativeList();
}

void VideoPlayerViewController::refreshRelativeVideo()
{
    sendRelationVideoRequest();
}

void VideoPlayerViewController::showRelativeList()
{
    if (!m_commentViewController)
        return;
    auto grid = m_commentViewController->relativeViewController();
    if (m_isRelativeVideoLoading) {
        // Emptied while asked again, the grid would leave a finger on one
        // of its videos on nothing.
        bool showsThisVideosList = m_shownRelatedVideoID == m_videoID && !grid->relativeVideoArray().empty();
        if (!showsThisVideosList)
            grid->setIsLoading(true);
        return;
    }
    grid->setChannel(m_video ? m_video->channel : nullptr);
    grid->setRelativeVideoArray_currentVideo(m_relativeVideos, m_video);
    // Remembers whose list is on the grid. The next request for the same video then leaves the
    // list visible, while a request for another video switches the grid to loading.
    m_shownRelatedVideoID = m_videoID;
    m_commentViewController->reloadTableView();
}

void VideoPlayerViewController::placeListAd(const std::shared_ptr<HyAd>& ad)
{
    if (!ad)
        return;
    // The 292 x 162 picture of the ad; an address too short to hold a size
    // is kept as it is.
    if (ad->adPos == listAdPosition && ad->custom && ad->custom->ad_url.size() >= 12) {
        // The last 12 characters are taken to be the size and extension: x_640_360.jpg becomes
        // x_292_162.jpg. The reference changes the ad object itself, so the inserted ad carries
        // the new address. A second pass cuts off the same 12 characters it added and leaves the
        // address unchanged.
        std::string& address = ad->custom->ad_url;
        address = address.substr(0, address.size() - 12) + "_292_162.jpg";
    }
    ListAdPlacement::insertAd(m_relativeVideos, ad, ListAdPlacement::storedPlaceForPosition(listAdPosition));
}

// Next video ---------------------------------------------------------------------

std::shared_ptr<Video> VideoPlayerViewController::getNextAutoPlayVideo() const
{
    // Finds the entry right after the current video. In a list of video 1, video 2 and an ad,
    // video 1 is followed by video 2, but video 2 has no successor because the ad does not cast to
    // Video. The result is also null when the current video is last or not listed.
    if (!m_video)
        return nullptr;
    for (size_t index = 0; index < m_relativeVideos.size(); ++index) {
        auto video = std::dynamic_pointer_cast<Video>(m_relativeVideos[index]);
        // An entry that is not a video ends the search, so a current video placed behind an ad
        // gets no successor.
        if (!video)
            return nullptr;
        if (video->videoID != m_video->videoID)
            continue;
        return index + 1 < m_relativeVideos.size() ? std::dynamic_pointer_cast<Video>(m_relativeVideos[index + 1]) : nullptr;
    }
    return nullptr;
}

void VideoPlayerViewController::scheduleNextVideo()
{
    // Drops an earlier call first, so at most one next video is pending however often the end is
    // reported.
    cancelNextVideo();
    m_nextVideoScheduled = true;
    // The scheduled call keeps the screen until it has run or is cancelled.
    auto screen = self();
    RunLoop::main().performAfterDelay(this, nextVideoDelay, [screen] {
        screen->m_nextVideoScheduled = false;
        screen->playNextVideo();
    });
}

// Replaying, choosing the next video, going back and leaving the screen all come through here;
// otherwise a delayed call could start a video after the user has moved on. It also lets go of the
// screen that the pending call holds.
void VideoPlayerViewController::cancelNextVideo()
{
    RunLoop::main().cancelPreviousPerformRequests(this);
    m_nextVideoScheduled = false;
}

void VideoPlayerViewController::playNextVideo()
{
    // Looked up before setVideo, because the search starts from the current video.
    auto next = getNextAutoPlayVideo();
    // The finished state is checked again because the delayed call may arrive after another video
    // has started.
    if (!m_videoPlayerControl || !m_videoPlayerControl->isFinish() || !next)
        return;
    m_sourceType = sourceTypeOfUri(next->uri);
    if (m_videoPlayerControl->isContentDetailShow())
        m_videoPlayerControl->setIsContentDetailShow(false);
    // Taken before setVideo replaces m_video: the next video continues in the channel of the one
    // that ended.
    auto channel = m_video ? m_video->channel : nullptr;
    if (m_commentViewController)
        m_commentViewController->clearComments();
    // refreshAfterNetworkNotReachable leaves entrance type 1 alone, so with type 0 the next video
    // is paused or stopped when the network is lost.
    m_videoPlayerControl->setEntranceType(0);
    setVideo(next);
    next->channel = channel;
    initializeVideoPlayer();
    // A video is already set by now, so the reply renews the model without restarting playback,
    // and it then asks for the related list of the new video.
    startDetailRequest(next->videoID, channel ? channel->columnId : 0, m_sourceType, next->videoTimeStamp);
}

void VideoPlayerViewController::didTapRelativeItem(const std::shared_ptr<ModelBase>& item)
{
    if (auto video = std::dynamic_pointer_cast<Video>(item)) {
        stopVideo();
        // Blocks a second tap during the half second before the new video starts. The delayed
        // block turns interaction on again, so every path through it that still has a screen must
        // do so.
        view()->setUserInteractionEnabled(false);
        std::weak_ptr<VideoPlayerViewController> weakSelf = self();
        RunLoop::main().performAfterDelay(weakSelf, 0.5, [weakSelf, video] {
            auto screen = weakSelf.lock();
            if (!screen)
                return;
            screen->view()->setUserInteractionEnabled(true);
            // Set before playVideo refreshes the pane, so a showRelativeList call from there on
            // treats the previous video's list as out of date.
            screen->m_isRelativeVideoLoading = true;
            screen->m_sourceType = sourceTypeOfUri(video->uri);
            screen->setVideo(video);
            screen->playVideo();
            screen->sendRelationVideoRequest();
        });
        return;
    }
    // The tap is carried out by the ad and then reported; a second report, for a game download, is
    // sent only when the ad names a game.
    if (auto ad = std::dynamic_pointer_cast<HyAd>(item)) {
        ad->click();
        std::string position = "直播详情页/其他直播列表广告3位";
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, ad->originalityId,
            ad->custom ? ad->custom->ad_title : "", position);
        if (!ad->gameId.empty())
            DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(ad->gameId, ad->gameName, true, position);
    }
}

// The player control's reports ----------------------------------------------------

void VideoPlayerViewController::playBackCompleteWithPlayerControl(VideoPlayerController& control)
{
    // The next video is scheduled even when there is none, because playNextVideo looks for it
    // again and returns if it finds nothing. A list that arrives during the delay can therefore
    // still supply one.
    control.updateVideoFinishUIWithIsFinish_hasMoreVideo(true, getNextAutoPlayVideo() != nullptr);
    scheduleNextVideo();
}

void VideoPlayerViewController::replayVideoWithPlayerControl(VideoPlayerController& control)
{
    // Cancelled before the replay starts, so the call scheduled at the end of the video cannot
    // replace it.
    cancelNextVideo();
    control.updateVideoFinishUIWithIsFinish_hasMoreVideo(false, true);
    control.replayVideo();
}

void VideoPlayerViewController::nextVideoWithPlayerControl(VideoPlayerController&)
{
    cancelNextVideo();
    playNextVideo();
}

// The cellular sheet shows in portrait: a landscape player turns back first.
void VideoPlayerViewController::downloadVideoWithPlayerControl(VideoPlayerController& control)
{
    if (!m_video)
        return;
    Column::insertItem(m_video->channel);
    std::string quality = control.curVideoInfo() ? control.curVideoInfo()->quality() : "";
    // Quality "2" gives level 1 and "4" gives level 2. Any other quality, or a control without
    // video details, gives 0.
    int level = quality == "2" ? 1 : quality == "4" ? 2 : 0;
    if (!VideoDownloader::isLowOnSpace() && Reachability::forInternetConnection()->isReachableViaWWAN()
        && MiscHelper::isNowLandscapeOrietationInterface())
        control.zoomUpButtonPressed();
    VideoDownloader::downloader()->downloadFromButtonWithVideo_videoDefinition(m_video, level);
    DataReporter::trackEventdownloadVideoOrPictureWithTitle_withIsVideo(m_video->title, false);
}

void VideoPlayerViewController::favoriteVideoWithPlayerControl(VideoPlayerController&)
{
    favoriteButtonPressed();
}

void VideoPlayerViewController::favoriteButtonPressed()
{
    if (!m_video)
        return;
    DataReporter::trackEventFavoriteWithContent("视频");
    Column::insertItem(m_video->channel);
    // The stored state is read and its opposite written. The bar's button and the player's own are
    // both refreshed afterwards, since either of them can lead here.
    bool favorite = !Video::isFavoriteForVideoID(m_video->videoID);
    m_video->setFavorite_channelID(favorite, m_video->channel ? static_cast<int32_t>(m_video->channel->columnId) : 0);
    updateFavoriteButton();
    if (m_videoPlayerControl)
        m_videoPlayerControl->updateFavoriteButton();
    ToastView::showMessage(favorite ? favoriteAddedToast : favoriteRemovedToast);
}

void VideoPlayerViewController::updateFavoriteButton()
{
    if (!m_favoriteButton)
        return;
    // Read from the store by id and not from the Video object, so a new object for the same video
    // shows the same state. Without a video the button shows the plain image.
    bool favorite = m_video && Video::isFavoriteForVideoID(m_video->videoID);
    m_favoriteButton->setImage_forState(UIImage::imageNamed(favorite ? "shoucang_news_press" : "shoucang_news"), UIControlStateNormal);
}

// The bar's items -------------------------------------------------------------------

std::string VideoPlayerViewController::commentCountTitle(int32_t totalCount, bool commentsFetched)
{
    // 100 gives 99+, 99 gives 99. A zero count is shown as 0 only after the comments have been
    // fetched; before that the title is a blank, so an unknown count does not read as none.
    if (totalCount >= 100)
        return "99+";
    if (totalCount > 0)
        return std::to_string(totalCount);
    return commentsFetched ? " 0 " : " ";
}

// The count is part of the item's title at creation, so both items are built anew whenever it
// changes. Before the pane exists the count is taken as zero and not yet fetched.
void VideoPlayerViewController::updateNavigationRightItems()
{
    int32_t total = m_commentViewController ? m_commentViewController->totalCount() : 0;
    bool fetched = m_commentViewController && m_commentViewController->bGetCommentSucceed();
    auto menu = Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector("stratgey_nav_more_up", "stratgey_nav_more_down",
        CGRectMake(0, 0, 24, 24), [this] { navRightItemPressed(); });
    auto comments = Utility::commentNavigationButtonItemWithImageName_pressImageName_title_frame_target_Selector("game_common_comment",
        "game_common_comment_selected", commentCountTitle(total, fetched), CGRectMake(0, 0, 21, 20), [this] { navCommentCountItemPressed(); });
    navigationItem()->setRightBarButtonItems({ menu, comments });
}

void VideoPlayerViewController::navRightItemPressed()
{
    GiftMenuItems::toggleHomeMenu(*this, m_menuWatch, homeMenuTitle);
}

void VideoPlayerViewController::navCommentCountItemPressed()
{
    auto* navigation = navigationController();
    if (!navigation || !m_commentViewController)
        return;
    // Makes viewWillAppear fetch the comments again on return, since the pushed list may have
    // changed them.
    m_isDisappearByPopCommentController = true;
    auto list = std::make_shared<CommentViewController>();
    list->commentId = m_commentViewController->topicId().value_or("");
    navigation->pushViewController_animated(list, true);
}

void VideoPlayerViewController::commentCountChanged()
{
    updateNavigationRightItems();
}

void VideoPlayerViewController::moreRelativeVedioClicked()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto search = std::make_shared<SearchResultViewController>();
    search->setSearchType(SearchTypes::Video);
    search->setKeyword(Config::getVideoRelatedMoreSearchTitle());
    search->setIsFromMoreVideo(true);
    search->setVideoID(static_cast<int32_t>(m_videoID));
    navigation->pushViewController_animated(search, true);
}

// The comment input --------------------------------------------------------------

void VideoPlayerViewController::commentBtnClicked()
{
    commentButtonClicked();
    DataReporter::trackEventCommentWithPageName(portraitPage);
    // Opens the page report that hideSendCommentView closes.
    DataReporter::trackEventPageStartWithPageName(commentInputPage);
}

void VideoPlayerViewController::makeSendCommentView()
{
    // The input view is made on first need and then kept. It starts fully transparent, and
    // commentButtonClicked fades it in.
    if (m_sendCommentView)
        return;
    m_sendCommentView = SendCommentView::loadFromXib();
    m_sendCommentView->addTextView();
    m_sendCommentView->setDelegate(std::static_pointer_cast<SendCommentDelegate>(self()));
    m_sendCommentView->setFrame(CGRectMake(0, 0, view()->bounds().size.width, view()->bounds().size.height));
    m_sendCommentView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_sendCommentView->setAlpha(0);
    view()->addSubview(m_sendCommentView);
}

// Without a topic yet the pane loads it; the input posts under whatever
// topic it holds when the text is sent.
void VideoPlayerViewController::commentButtonClicked()
{
    makeSendCommentView();
    // The view kept from an earlier use may have been made before a rotation, so it is fitted to
    // the current bounds again.
    m_sendCommentView->setFrame(CGRectMake(0, 0, view()->bounds().size.width, view()->bounds().size.height));
    // turnToLandscape brings the player to the front, which can leave an existing input view
    // beneath it.
    view()->bringSubviewToFront(m_sendCommentView.get());
    auto topic = m_commentViewController ? m_commentViewController->topicId() : std::nullopt;
    m_sendCommentView->setTopicId(topic);
    if (!topic && m_commentViewController)
        m_commentViewController->fetchComments();
    m_sendCommentView->textViewBecomeFirstResponder();
    AnimationTools::showView_withTime(*m_sendCommentView, inputFadeDuration);
}

void VideoPlayerViewController::sendButtonClickedWithString(const std::string& text)
{
    if (m_commentViewController)
        m_commentViewController->sendCommentWithString(text);
}

void VideoPlayerViewController::hideSendCommentView()
{
    DataReporter::trackEventPageEndWithPageName(commentInputPage);
}

// Sharing ---------------------------------------------------------------------------

std::string VideoPlayerViewController::shareURL() const
{
    // Without a video there is nothing to link to and the address is empty; goToShare and
    // goToShareEditViewWithShareType stop before that.
    if (!m_video)
        return {};
    int32_t type = GetVideoType(m_sourceType);
    // The path follows the kind of video: source type 13 gives the popgame path, 14 the strategy
    // path, and 12 the ops path.
    const char* source = type == VideoDetailRequest::PCGameVideo ? "/cont/popgame/video/"
        : type == VideoDetailRequest::StrategyVideo                 ? "/cont/strategy/video/"
                                                                    : "/ops/video/";
    return Utility::shareURLWithContentType_contentID_contentTitle_sourceURL_webURL(videoShareType,
        std::to_string(static_cast<int32_t>(m_video->videoID)), "", source, m_video->videoPageURL);
}

// Asks for the picture whenever a video is set up, ahead of any share. A video without a picture
// address is skipped.
void VideoPlayerViewController::downloadShareImage()
{
    if (!m_video || m_video->picUrl.empty())
        return;
    KVWebImageManager::sharedManager()->downloadWithURL_delegate(m_video->picUrl, std::static_pointer_cast<KVWebImageManagerDelegate>(self()));
}

ShareFlow::Item VideoPlayerViewController::shareItem() const
{
    return { m_video, ShareActinSheetView::Video, shareURL() };
}

// The callbacks hold the screen weakly, so a share that outlasts the screen neither keeps it alive
// nor calls into it.
ShareFlow::Listener VideoPlayerViewController::shareListener()
{
    std::weak_ptr<VideoPlayerViewController> weakSelf = self();
    auto started = [weakSelf] {
        if (auto screen = weakSelf.lock())
            screen->sharedStart();
    };
    auto ended = [weakSelf] {
        if (auto screen = weakSelf.lock())
            screen->sharedEnd();
    };
    return { started, ended };
}

void VideoPlayerViewController::goToShare()
{
    if (!m_video)
        return;
    DataReporter::trackEventShareWithPage("视频");
    // Held weakly, as the lock in turnToLandscape requires: the sheet can go away by itself and
    // the rotation then finds nothing to cancel.
    m_shareSheet = ShareFlow::showSheet(*this, shareItem(), shareListener());
    // Pauses as soon as the sheet is up, without waiting for the listener to report a start.
    sharedStart();
}

void VideoPlayerViewController::goToShareEditViewWithShareType(int platform)
{
    if (!m_video)
        return;
    ShareFlow::openEditor(*this, platform, shareItem(), shareListener());
}

void VideoPlayerViewController::sharedStart()
{
    // The flag is set only when sharing itself interrupts playback, so a video the user had paused
    // stays paused afterwards. A second start while the video is already paused changes nothing
    // and keeps the flag.
    if (m_videoPlayerControl && m_videoPlayerControl->isPlaying()) {
        m_isPauseByShared = true;
        pauseVideo();
    }
}

void VideoPlayerViewController::sharedEnd()
{
    if (!m_isPauseByShared)
        return;
    // Cleared before resuming, so a repeated end report does not resume the video again.
    m_isPauseByShared = false;
    resumeVideo();
}

// Appearing, rotation and the application's state -----------------------------------

void VideoPlayerViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(MiscHelper::isNowPortraitOrietationInterface() ? portraitPage : landscapePage);
    if (!m_videoPlayerControl)
        return;
    // Set by viewWillDisappear when the screen was left in landscape. The orientation is restored
    // first and the flag cleared, so a later return from portrait does not turn the screen.
    if (m_videoPlayerControl->isNeedToExitLandscape()) {
        MiscHelper::enterLandscapeOrietation();
        m_videoPlayerControl->setIsNeedToExitLandscape(false);
    }
    m_videoPlayerControl->updateVideoPlayStatusForViewAppear();
    if (m_isDisappearByPopCommentController) {
        m_isDisappearByPopCommentController = false;
        if (m_commentViewController)
            m_commentViewController->fetchComments();
    }
}

void VideoPlayerViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    // Undoes brightness drags made on the player, which would otherwise stay in force on the
    // following screens.
    UIScreen::mainScreen().setBrightness(m_openingBrightness);
    cancelNextVideo();
    // Landscape hides the navigation bar, so it is put back for the next screen, and the control
    // remembers that landscape has to be entered again on return.
    if (MiscHelper::isNowLandscapeOrietationInterface()) {
        if (navigationController())
            navigationController()->setNavigationBarHidden(false);
        if (m_videoPlayerControl)
            m_videoPlayerControl->setIsNeedToExitLandscape(true);
        DataReporter::trackEventPageEndWithPageName(landscapePage);
    } else {
        DataReporter::trackEventPageEndWithPageName(portraitPage);
    }
    if (m_videoPlayerControl)
        m_videoPlayerControl->updateVideoPlayStatusForViewDisappear();
}

// Cancels before stopping: the pending call holds the screen and could otherwise start the next
// video after the user has left.
void VideoPlayerViewController::navigationBackItemPressed()
{
    cancelNextVideo();
    stopVideo();
    BaseUIViewController::navigationBackItemPressed();
}

void VideoPlayerViewController::willRotateToInterfaceOrientation_duration(UIInterfaceOrientation, double)
{
    // The input view may not exist at the first rotation, so it is made here before its keyboard
    // is put away.
    makeSendCommentView();
    m_sendCommentView->hiddenKeyBoard();
}

unsigned long VideoPlayerViewController::supportedInterfaceOrientations() const
{
    // Player types 1 and 2 stay in landscape for good, other types only while the player is
    // locked. Before the control exists there is no lock to respect.
    bool landscapeOnly = m_playerType == 1 || m_playerType == 2 || (m_videoPlayerControl && m_videoPlayerControl->isLock());
    return landscapeOnly ? UIInterfaceOrientationMaskLandscape : UIInterfaceOrientationMaskAllButUpsideDown;
}

// UIKit calls this inside the rotation's animation, so the frame changes made below are animated
// along with it.
void VideoPlayerViewController::willAnimateRotationToInterfaceOrientation_duration(UIInterfaceOrientation orientation, double)
{
    if (UIInterfaceOrientationIsLandscape(orientation))
        turnToLandscape();
    else
        turnToPortrait();
}

void VideoPlayerViewController::turnToPortrait()
{
    DataReporter::trackEventPageEndWithPageName(landscapePage);
    if (navigationController())
        navigationController()->setNavigationBarHidden(false);
    m_contentView->setHidden(false);
    CGRect screen = UIScreen::mainScreen().bounds();
    // Smaller and larger side are used in place of width and height, because the screen may report
    // its bounds for either orientation: 568 x 320 and 320 x 568 both give 320.
    CGFloat shortSide = std::min(screen.size.width, screen.size.height);
    view()->setFrame(UIScreen::mainScreen().applicationFrame());
    m_playerView->setFrame(CGRectMake(0, 0, shortSide, playerHeight));
    if (m_videoPlayerControl)
        m_videoPlayerControl->setVerticalFrame();
    DataReporter::trackEventPageStartWithPageName(portraitPage);
    if (m_commentViewController)
        m_commentViewController->reloadTableView();
    updateFavoriteButton();
}

void VideoPlayerViewController::turnToLandscape()
{
    DataReporter::trackEventPageEndWithPageName(portraitPage);
    if (navigationController())
        navigationController()->setNavigationBarHidden(true);
    m_contentView->setHidden(true);
    CGRect screen = UIScreen::mainScreen().bounds();
    CGFloat longSide = std::max(screen.size.width, screen.size.height);
    CGFloat shortSide = std::min(screen.size.width, screen.size.height);
    view()->setFrame(CGRectMake(0, 0, longSide, shortSide));
    // Comes after the view itself has been resized, since the player takes over the view's new
    // bounds.
    m_playerView->setFrame(view()->bounds());
    // The bottom bar is not hidden in landscape, so the player has to be raised to cover it.
    view()->bringSubviewToFront(m_playerView.get());
    if (m_videoPlayerControl) {
        m_videoPlayerControl->setHorizontalFrame();
        // The finished state is passed on unchanged, but the next video is looked up again because
        // the related list may have changed since the video ended.
        m_videoPlayerControl->updateVideoFinishUIWithIsFinish_hasMoreVideo(m_videoPlayerControl->isFinish(), getNextAutoPlayVideo() != nullptr);
    }
    DataReporter::trackEventPageStartWithPageName(landscapePage);
    if (auto sheet = m_shareSheet.lock(); sheet && ShareActinSheetView::isShareViewShown())
        sheet->cancelTheShare();
}

void VideoPlayerViewController::refreshAfterResignActive()
{
    if (!m_videoPlayerControl)
        return;
    // A locked player is unlocked and an unlocked one gets its controls back, before the control
    // is told that the application is no longer active.
    if (m_videoPlayerControl->isLock())
        m_videoPlayerControl->setIsLock(false);
    else
        m_videoPlayerControl->hideControlView(false);
    m_videoPlayerControl->resignActive();
}

void VideoPlayerViewController::refreshAfterBecomeActive()
{
    if (m_videoPlayerControl)
        m_videoPlayerControl->becomeActive();
}

// The lock also restricts supportedInterfaceOrientations to landscape, so clearing it lets player
// types other than 1 and 2 turn again.
void VideoPlayerViewController::refreshAfterShowActivity()
{
    if (m_videoPlayerControl)
        m_videoPlayerControl->setIsLock(false);
}

void VideoPlayerViewController::refreshAfterDismissActivity()
{
    if (m_videoPlayerControl)
        m_videoPlayerControl->setIsLock(false);
}

void VideoPlayerViewController::refreshAfterNetworkNotReachable()
{
    // Entrance type 1 plays on without a network. The connection is checked again here, so a late
    // report that no longer holds is ignored.
    if (!m_videoPlayerControl || m_videoPlayerControl->entranceType() == 1 || Reachability::forInternetConnection()->isReachable())
        return;
    // Playing (3) is paused and can be resumed later. States 0 to 2 come before playback and are
    // stopped. Paused (4) and the states after it are left as they are.
    int32_t state = m_videoPlayerControl->curPlayerState();
    if (state == VideoPlayerController::Playing)
        pauseVideo();
    else if (state >= VideoPlayerController::Idle && state <= 2)
        stopVideo();
}

void VideoPlayerViewController::audioRouteChanged()
{
    // Only the first output counts. Pulling out the headphones usually makes the speaker the first
    // output and pauses the video, while switching to a Bluetooth headset lets it play on. With no
    // outputs listed nothing happens.
    const auto& outputs = AVAudioSession::sharedInstance().currentRoute().outputs;
    if (!outputs.empty() && !isHeadphoneRoute(outputs.front().portType))
        pauseVideo();
}
