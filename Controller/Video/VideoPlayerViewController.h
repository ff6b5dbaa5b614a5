/*
 * Declares the controller that ties a video player, a pane of related videos and comments, a
 * comment input and sharing together into one screen. It holds most of these parts through shared
 * pointers and hears back through the delegate interfaces it inherits, so taps, request answers
 * and app state changes arrive as calls on one object. Those callbacks share the current video and
 * its id, the related list and a few flags, with no lock or atomic member, so they depend on
 * running on one thread. The inline setters only store a value; none of them starts playback,
 * sends a request or redraws anything.
 */
#pragma once

#include "Controller/Comment/SendCommentDelegate.h"
#include "Controller/Video/VideoCommentListDelegate.h"
#include "Controller/Video/VideoPlayerControlDelegate.h"
#include "Controller/Video/VideoPlayerViewDelegate.h"
#include "UIHelper/PopMenuWatch.h"
#include "foundation/imageloader/KVWebImageManagerDelegate.h"
#include "UIHelper/LoadingViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/foundation/NotificationObserver.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"
#include "shell/ShareFlow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Forward declarations are enough here because these types appear only behind smart pointers and
// references. Holding one by value, or calling a member of it inline, would need its full header.
class Column;
class HYRequester;
class HyAd;
class LoadingView;
class ModelBase;
class RelationVideo;
class SendCommentView;
class ShareActinSheetView;
class UIButton;
class Video;
class VideoDetailRequest;
class VideoPlayerController;
class VideoRelativeAndCommentViewController;

// The screen of one on-demand video: the player area on top (its control is
// a VideoPlayerController), the pane of related videos (with one list ad)
// and hot comments below, and a bottom bar with the comment, favourite and
// share buttons; the bar on top offers the comment list and a menu back to
// the first screen. Opened with a Video, or only with an id (the detail
// request brings the video). After the end of a
// video the next related one plays 10 s later unless the user replays,
// taps next or leaves. Turning the phone switches between the portrait
// detail page and the landscape full-screen page. The video pauses when
// the headphones are pulled out and when the network goes. Main thread.
class VideoPlayerViewController : public BaseUIViewController,
                                  public VideoPlayerControlDelegate,
                                  public RequestDelegate,
                                  public AppLifeCycleRefreshing,
                                  public LoadingViewDelegate,
                                  public VideoCommentListDelegate,
                                  public VideoPlayerViewDelegate,
                                  public SendCommentDelegate,
                                  public KVWebImageManagerDelegate {
public:
    // In seconds.
    static constexpr double nextVideoDelay = 10.0;
    static constexpr double playerHeight = 180;
    static constexpr const char* listAdPosition = "newsDS_banner_AD_0014";
    static constexpr int64_t listAdGroup = 10;
    // Reads "Loading failed, tap here to try again".
    static constexpr const char* retryText = "加载失败，点击这里重新试试";
    // Reads "You are currently on a non-WiFi network".
    static constexpr const char* cellularToast = "您当前处于非WiFi网络环境";
    // These three page names read "video detail page", "landscape playback page" and "comment
    // input page".
    static constexpr const char* portraitPage = "视频详情页";
    static constexpr const char* landscapePage = "横屏播放页";
    static constexpr const char* commentInputPage = "评论输入页";
    // Reads "Home". The spaces on both sides are part of the string, so a comparison with the bare
    // word fails.
    static constexpr const char* homeMenuTitle = "  首页 ";
    // The two favourite toasts read "Added to favourites" and "Removed from favourites".
    static constexpr const char* favoriteAddedToast = "收藏成功";
    static constexpr const char* favoriteRemovedToast = "已成功取消收藏";

    VideoPlayerViewController();
    ~VideoPlayerViewController() override;

    // The video type of the detail request for an opener's source type.
    static int32_t GetVideoType(int32_t sourceType);
    // The source type a video's own source path tells.
    static int32_t sourceTypeOfUri(const std::string& uri);

    // The parts of the name between underscores follow the parameters in order: video, channel,
    // playerType, entranceType. The last two are both int32_t, so the compiler does not notice if
    // they are swapped.
    void playVideo_channel_playerType_entranceType(const std::shared_ptr<Video>& video, const std::shared_ptr<Column>& channel,
        int32_t playerType, int32_t entranceType);
    // Entry point for openers that hold no Video object. Until the detail request has delivered
    // one there is an id to work with but no video, so code reached in that time must cope with a
    // null video.
    void playVideoWithVideoID_sourceType(int64_t videoId, int32_t sourceType);
    // Stores the value and nothing else; a request already sent is not repeated for the new type.
    void setSourceType(int32_t sourceType) { m_sourceType = sourceType; }
    int32_t sourceType() const { return m_sourceType; }
    void setIsNeedGetGameRelate(bool needed) { m_isNeedGetGameRelate = needed; }
    // Replaces the whole list. The vector is taken by value and moved in, so a caller that passes
    // it with std::move copies no elements. The pane is not refreshed here and
    // m_shownRelatedVideoID stays as it was.
    void setRelativeVideos(std::vector<std::shared_ptr<ModelBase>> videos) { m_relativeVideos = std::move(videos); }
    // Refers to the member itself, so a later setRelativeVideos changes what the caller sees and
    // invalidates its iterators. Copy the vector to keep a stable list.
    const std::vector<std::shared_ptr<ModelBase>>& relativeVideos() const { return m_relativeVideos; }
    // A null channel is accepted and stored, and currentChannel() also returns null before the
    // first call, so readers have to check.
    void setCurrentChannel(std::shared_ptr<Column> channel) { m_currentChannel = std::move(channel); }
    const std::shared_ptr<Column>& currentChannel() const { return m_currentChannel; }
    int64_t videoID() const { return m_videoID; }
    const std::shared_ptr<Video>& video() const { return m_video; }
    int32_t playerType() const { return m_playerType; }
    int32_t entranceType() const { return m_entranceType; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    unsigned long supportedInterfaceOrientations() const override;
    // Rotation is allowed in every state; any limit on the orientations has to come from the mask
    // that supportedInterfaceOrientations returns.
    bool shouldAutorotate() const override { return true; }
    // UIKit calls this before the turn begins and the willAnimate method below from inside the
    // rotation animation, so layout changes made there animate along with the turn. The duration
    // is in seconds.
    void willRotateToInterfaceOrientation_duration(UIInterfaceOrientation orientation, double duration) override;
    void willAnimateRotationToInterfaceOrientation_duration(UIInterfaceOrientation orientation, double duration) override;
    void navigationBackItemPressed() override;

    // The user's actions.
    void updateNavigationRightItems();
    void navRightItemPressed();
    void navCommentCountItemPressed();
    void commentBtnClicked();
    void favoriteButtonPressed();
    void goToShare();
    void goToShareEditViewWithShareType(int platform);
    std::string shareURL() const;
    // The title of the comment-count item for a count.
    static std::string commentCountTitle(int32_t totalCount, bool commentsFetched);

    void playVideo();
    void pauseVideo();
    void resumeVideo();
    void stopVideo();
    void sendRelationVideoRequest();
    // The related item after the current video, up to the first list ad.
    std::shared_ptr<Video> getNextAutoPlayVideo() const;
    void playNextVideo();
    // Takes a ModelBase because the related list can hold an ad among the videos; the concrete
    // type has to be found out before the item is treated as a Video.
    void didTapRelativeItem(const std::shared_ptr<ModelBase>& item);

    // In these five callbacks the control is lent by reference for the call: it cannot be null and
    // no ownership passes to this object.
    void playBackCompleteWithPlayerControl(VideoPlayerController& control) override;
    void replayVideoWithPlayerControl(VideoPlayerController& control) override;
    void nextVideoWithPlayerControl(VideoPlayerController& control) override;
    void downloadVideoWithPlayerControl(VideoPlayerController& control) override;
    void favoriteVideoWithPlayerControl(VideoPlayerController& control) override;

    // The class keeps more than one request object but implements this delegate once, so the
    // request argument is the means of telling whose answer has arrived.
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    void refreshButtonClicked(LoadingView& loadingView) override;

    void commentButtonClicked() override;
    void commentCountChanged() override;
    void moreRelativeVedioClicked() override;
    void refreshRelativeVideo() override;
    void sendButtonClickedWithString(const std::string& text) override;
    void hideSendCommentView() override;

    void refreshAfterResignActive() override;
    void refreshAfterBecomeActive() override;
    void refreshAfterNetworkNotReachable() override;
    void refreshAfterShowActivity() override;
    void refreshAfterDismissActivity() override;

    // The accessors for parts and views return references to the members, which are null until the
    // part has been created. Copying the pointer keeps the object alive beyond this controller.
    const std::shared_ptr<VideoPlayerController>& videoPlayerControl() const { return m_videoPlayerControl; }
    const std::shared_ptr<UIView>& playerView() const { return m_playerView; }
    const std::shared_ptr<UIView>& contentView() const { return m_contentView; }
    const std::shared_ptr<VideoRelativeAndCommentViewController>& commentViewController() const { return m_commentViewController; }
    const std::shared_ptr<SendCommentView>& sendCommentView() const { return m_sendCommentView; }
    const std::shared_ptr<UIButton>& commentButton() const { return m_commentButton; }
    const std::shared_ptr<UIButton>& favoriteButton() const { return m_favoriteButton; }
    const std::shared_ptr<UIButton>& shareButton() const { return m_shareButton; }
    bool isPauseByShared() const { return m_isPauseByShared; }
    // Asks m_menuWatch each time instead of keeping a flag of its own, so there is no second copy
    // to fall out of step.
    bool isMenuPoped() const { return m_menuWatch.menuPoped(); }
    const std::shared_ptr<LoadingView>& loadingView() const { return m_loadingView; }
    bool isNextVideoScheduled() const { return m_nextVideoScheduled; }
    bool isRelativeVideoLoading() const { return m_isRelativeVideoLoading; }

private:
    // The result is an owning pointer. Storing it in something this controller itself holds, such
    // as a kept callback, would form a reference cycle and the destructor would never run; keep a
    // weak_ptr there.
    std::shared_ptr<VideoPlayerViewController> self();
    void setVideo(const std::shared_ptr<Video>& video);
    void startDetailRequest(int64_t videoId, int64_t columnId, int32_t sourceType, double timeStamp);
    void setUpVideo();
    void initializeVideoPlayer();
    void setUpPane();
    void refreshPane();
    void showRelativeList();
    void makeBottomBar(const CGRect& bounds);
    void makeSendCommentView();
    void sharedStart();
    void sharedEnd();
    void downloadShareImage();
    ShareFlow::Item shareItem() const;
    ShareFlow::Listener shareListener();
    void placeListAd(const std::shared_ptr<HyAd>& ad);
    void detailFailed();
    // Pairs with cancelNextVideo. Replaying, tapping next and leaving all have to end the wait,
    // otherwise the pending switch would still replace the video when the 10 s are over.
    void scheduleNextVideo();
    void cancelNextVideo();
    void updateFavoriteButton();
    void audioRouteChanged();
    void turnToPortrait();
    void turnToLandscape();

    // Null while only an id is known, which is why m_videoID is kept beside it. When the video
    // changes, both have to change together.
    std::shared_ptr<Video> m_video;
    int64_t m_videoID = 0;
    int32_t m_sourceType = 0;
    int32_t m_playerType = 0;
    int32_t m_entranceType = 0;
    // Elements are held as ModelBase so that videos and the list ad can share one ordered list.
    std::vector<std::shared_ptr<ModelBase>> m_relativeVideos;
    // The video whose related videos the grid shows.
    int64_t m_shownRelatedVideoID = 0;
    std::shared_ptr<Column> m_currentChannel;
    bool m_isNeedGetGameRelate = true;
    // Starts as true, so a query made before any related-video answer reports loading and not an
    // empty list.
    bool m_isRelativeVideoLoading = true;
    bool m_nextVideoScheduled = false;
    bool m_isPauseByShared = false;
    bool m_isDisappearByPopCommentController = false;
    double m_openingBrightness = 1;

    std::shared_ptr<VideoPlayerController> m_videoPlayerControl;
    std::shared_ptr<VideoDetailRequest> m_videoDetailRequest;
    std::shared_ptr<RelationVideo> m_relationVideoRequest;
    std::shared_ptr<HYRequester> m_hyRequest;
    std::shared_ptr<LoadingView> m_loadingView;
    // Held by value, so it is destroyed together with the controller.
    NotificationObserver m_audioRouteObserver;
    PopMenuWatch m_menuWatch;
    std::shared_ptr<VideoRelativeAndCommentViewController> m_commentViewController;
    std::shared_ptr<SendCommentView> m_sendCommentView;
    // Weak, so this member does not keep the sheet alive. Lock it and test the result before each
    // use, since it becomes empty once the last owner lets go.
    std::weak_ptr<ShareActinSheetView> m_shareSheet;

    std::shared_ptr<UIView> m_playerView;
    std::shared_ptr<UIView> m_contentView;
    std::shared_ptr<UIView> m_commentView;
    std::shared_ptr<UIView> m_videoBottomView;
    std::shared_ptr<UIButton> m_commentButton;
    std::shared_ptr<UIButton> m_favoriteButton;
    std::shared_ptr<UIButton> m_shareButton;
};
