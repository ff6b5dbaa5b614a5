#pragma once

#include "UIHelper/PopMenuWatch.h"
#include "platform/foundation/NotificationObserver.h"
#include "platform/ui/CGGeometry.h"
#include "player/TavoPlayerDelegate.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Column;
class LampText;
class Date;
class Timer;
class TavoPlayer;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;
class UISlider;
class Video;
class VideoDetailInfoView;
class VideoInfo;
class VideoPlayerControlDelegate;

// The on-demand player area of the video screen. It plays one Video at a
// time through its own TavoPlayer: the finished download first, else the
// stream of definition "2", else the first stream; a pre-roll unless ads
// are off for the column or the video; it resumes at the play-history
// position and stores the position and the history row when it stops.
//
// Over the picture it draws the controls of the current orientation (a
// title bar and a control bar in portrait, a full-screen set with the lock,
// the definition menu, favourite and the end-of-video view in landscape),
// which hide 5 s after the last touch while the video plays. A tap toggles
// them, a horizontal drag seeks (the whole width is 180 s), a vertical
// drag on the left changes the screen's brightness and on the right the
// volume.
//
// The video screen places its view and forwards its appear, disappear,
// active and rotation events. Main thread.
class VideoPlayerController : public BaseUIViewController, public TavoPlayerDelegate {
public:
    enum PlayerState : int32_t {
        Idle = 0,
        Preparing = 1,
        Playing = 3,
        Paused = 4,
        Stopped = 5,
        Finished = 6,
        Failed = 7,
    };
    static constexpr const char* offlineToast = "哎呀,手机好像是没连上网~";
    static constexpr const char* errorToast = "额~~视频出问题啦，暂时没法继续播";
    static constexpr double autoHideSeconds = 5.0;
    static constexpr double timeUpdateSeconds = 0.2;
    // A drag across the whole touch area moves this many seconds.
    static constexpr double dragSeekSeconds = 180;

    VideoPlayerController();
    ~VideoPlayerController() override;

    void loadView() override;
    void viewDidLoad() override;

    // Whose player this is. The article video page's plays the address it
    // was given as it is (a finished download only offline), keeps no play
    // history, asks for a pre-roll whenever ads are on but only for a new
    // video, and reports an ad tap by its position and the game its link
    // names.
    enum class Owner {
        VideoScreen,
        ArticlePage,
    };

    std::weak_ptr<VideoPlayerControlDelegate> delegate;
    Owner owner = Owner::VideoScreen;
    void setCurrentChannel(std::shared_ptr<Column> channel) { m_currentChannel = std::move(channel); }

    void setLoadingImageURL(const std::string& address);
    void playVideo(const std::shared_ptr<Video>& video);
    // The article page's video from its own address.
    void playVideo_fromAddress(const std::shared_ptr<Video>& video, const std::string& address);
    void updateVideoInfo(const std::shared_ptr<Video>& video);
    void startVideo();
    void pauseVideo();
    void resumeVideo();
    void stopVideo();
    void replayVideo();
    void exit();
    void seekTo(double seconds);
    void adjustVideoPlaybackTime(double seconds);
    void numberGroupSelected(const std::string& definitionName);

    void updateVideoPlayStatusForViewAppear();
    void updateVideoPlayStatusForViewDisappear();
    void resignActive();
    void becomeActive();

    const std::shared_ptr<Video>& video() const { return m_video; }
    const std::shared_ptr<VideoInfo>& curVideoInfo() const { return m_curVideoInfo; }
    int32_t curPlayerState() const { return m_curPlayerState; }
    int32_t entranceType() const { return m_entranceType; }
    void setEntranceType(int32_t type) { m_entranceType = type; }
    bool isFinish() const { return m_isFinish; }
    bool isPlaying() const { return m_isPlaying; }
    bool isLoading() const { return m_isLoading; }
    bool isPreADShowing() const { return m_isPreADShowing; }
    double duration() const { return m_duration; }
    double currentPlaybackTime() const { return m_currentPlaybackTime; }
    bool isNeedToExitLandscape() const { return m_isNeedToExitLandscape; }
    void setIsNeedToExitLandscape(bool needed);
    const std::shared_ptr<TavoPlayer>& mediaPlayer();

    // The control surface.
    bool controlViewHidden() const { return m_controlViewHidden; }
    void setControlViewHidden(bool hidden);
    void hideControlView(bool hidden);
    bool isLock() const { return m_isLock; }
    void setIsLock(bool locked);
    bool isContentDetailShow() const { return m_isContentDetailShow; }
    void setIsContentDetailShow(bool shown);
    void videoDetailInfoButtonPressed();
    void closeDetailView();
    const std::shared_ptr<UIButton>& infoButton() const { return m_infoButton; }
    const std::shared_ptr<VideoDetailInfoView>& detailView() const { return m_detailView; }
    const std::shared_ptr<LampText>& portraintTitleLampLabel() const { return m_portraintTitleLampLabel; }
    const std::shared_ptr<LampText>& landscapeTitleLampLabel() const { return m_landscapeTitleLampLabel; }
    void setVerticalFrame();
    void setHorizontalFrame();
    void updateVideoFinishUIWithIsFinish_hasMoreVideo(bool finished, bool hasMoreVideo);
    void updateFavoriteButton();
    void updateDownloadButton();
    void zoomUpButtonPressed();
    // Where touches count, in the view's coordinates.
    CGRect touchRect();

    void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesMoved_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent* event) override;

    void mediaPlayer_didPrepared(TavoPlayer& player, int arg) override;
    void mediaPlayer_playbackComplete(TavoPlayer& player, int arg) override;
    void mediaPlayer_error(TavoPlayer& player, int arg) override;
    void mediaPlayer_bufferingStart(TavoPlayer& player, int arg) override;
    void mediaPlayer_bufferingEnd(TavoPlayer& player, int arg) override;
    void mediaPlayer_notSeekable(TavoPlayer& player, int arg) override;
    void mediaPlayer_onZoomButtonClicked(TavoPlayer& player, int arg) override;
    void mediaPlayer_onBackButtonClicked(TavoPlayer& player, int arg) override;
    void mediaPlayer_onAdEventsType_Link_Title_AppName_AppIcon(TavoPlayer& player, int type, const std::string& link,
        const std::string& title, const std::string& appName, const std::string& appIcon) override;

    // The views tests drive.
    const std::shared_ptr<UIButton>& portraitPlayButton() const { return m_portraitPlayButton; }
    const std::shared_ptr<UIButton>& landscapePlayButton() const { return m_landscapePlayButton; }
    const std::shared_ptr<UIButton>& zoomButton() const { return m_zoomButton; }
    const std::shared_ptr<UIButton>& landscapeBackButton() const { return m_landscapeBackButton; }
    const std::shared_ptr<UIButton>& definitionButton() const { return m_definitionButton; }
    const std::shared_ptr<UIButton>& landscapeLockButton() const { return m_landscapeLockButton; }
    const std::shared_ptr<UIButton>& landscapeReplayButton() const { return m_landscapeReplayButton; }
    const std::shared_ptr<UIButton>& landscapeNextButton() const { return m_landscapeNextButton; }
    const std::shared_ptr<UIButton>& portraitDownloadButton() const { return m_portraitDownloadButton; }
    const std::shared_ptr<UIButton>& landscapeDownloadButton() const { return m_landscapeDownloadButton; }
    const std::shared_ptr<UIButton>& landscapeFavoriteButton() const { return m_landscapeFavoriteButton; }
    const std::shared_ptr<UIView>& portraitControlView() const { return m_portraitControlView; }
    const std::shared_ptr<UIView>& landscapeControlView() const { return m_landscapeControlView; }
    const std::shared_ptr<UIView>& landscapeReplayView() const { return m_landscapeReplayView; }
    const std::shared_ptr<UIView>& brightnessControlView() const { return m_brightnessControlView; }
    const std::shared_ptr<UIView>& voiceControlView() const { return m_voiceControlView; }
    const std::shared_ptr<UISlider>& brightnessSlider() const { return m_brightnessSlider; }
    const std::shared_ptr<UISlider>& voiceSlider() const { return m_voiceSlider; }
    const std::shared_ptr<UISlider>& portraitProgressSlider() const { return m_portraitProgressSlider; }
    const std::shared_ptr<UILabel>& portraitTimeLabel() const { return m_portraitTimeLabel; }
    const std::shared_ptr<UIActivityIndicatorView>& loadingActivityIndicatorView() const { return m_loadingActivityIndicatorView; }
    const std::shared_ptr<UILabel>& failureLabel() const { return m_failureLabel; }

private:
    struct Stream {
        std::string address;
        bool isLocal = false;
    };

    void showVideo(const std::shared_ptr<Video>& video);
    Stream chooseStream(const std::shared_ptr<Video>& video, bool forPlaying);
    bool keepsPlayHistory() const { return owner == Owner::VideoScreen; }
    bool isPreRollDue() const;
    void askForPreRoll();
    void startStream(const std::string& address);
    double initialPlaybackTime() const;
    void savePlaybackDuration(int64_t milliseconds);
    void curVideoInfoChanged();
    bool isReachable() const;
    void setIsPlaying(bool playing);
    void setIsLoading(bool loading);
    void setIsFinish(bool finished);
    void setIsPreADShowing(bool showing);
    void showFailure(bool shown);
    void setDuration(double seconds);
    void setCurrentPlaybackTime(double seconds);
    void startTimeUpdates();
    void stopTimeUpdates();
    void timeUpdate();
    void startControlHiddenNotify();
    void stopControlHiddenNotify();
    void controlHiddenNotify();
    bool isPortrait() const;
    void buildPortraitControls();
    void buildLandscapeControls();
    void buildPopUps();
    void layoutControls();
    void playButtonPressed();
    void landscapeBackButtonPressed();
    void downloadButtonPressed();
    void favoriteButtonPressed();
    void definitionButtonPressed();
    void sliderValueChanged(UISlider& slider);
    void sliderTouchUp(UISlider& slider);
    void doSeekProgressGesture();
    void dragStep(CGPoint point);
    void updatePlayButton();
    void updateTimeView();
    void updateLockButtonUI();
    void updateDefinition();
    void updateTitle();
    void fillDetailView();
    void makeRoomForStatusBar();
    void showActiveTimeView(bool forward);
    void hideActiveTimeView();
    void hideLevelPopUps();
    std::string adPositionText() const;
    std::shared_ptr<UISlider> currentProgressSlider() const;
    std::shared_ptr<UIButton> makeButton(const std::string& image, std::function<void()> action);

    std::shared_ptr<Video> m_video;
    std::shared_ptr<VideoInfo> m_curVideoInfo;
    std::shared_ptr<Column> m_currentChannel;
    int32_t m_entranceType = 0;
    std::shared_ptr<TavoPlayer> m_mediaPlayer;
    // The address last handed to the player.
    std::string m_streamAddress;
    bool m_hasStream = false;
    int32_t m_curPlayerState = Idle;
    bool m_isPlaying = false;
    bool m_isLoading = false;
    bool m_isFinish = false;
    bool m_isPreADShowing = false;
    double m_duration = 0;
    double m_currentPlaybackTime = 0;
    bool m_isSeeking = false;
    bool m_isPauseSeeked = false;
    bool m_isVideoPausedByDisappear = false;
    bool m_isVideoPausedByEnterBackground = false;
    bool m_isVideoADPausedByEnterBackground = false;
    bool m_isNeedToExitLandscape = false;

    bool m_controlViewHidden = false;
    bool m_isLock = false;
    bool m_isContentDetailShow = false;
    bool m_isDoMovedGesture = false;
    bool m_touchTracked = false;
    CGPoint m_startPoint;
    CGPoint m_lastPoint;
    double m_lastTouchTime = 0;
    std::shared_ptr<Timer> m_timeUpdateTimer;
    std::shared_ptr<Timer> m_controlHiddenTimer;
    PopMenuWatch m_menuWatch;
    NotificationObserver m_netWarnCancelObserver;

    std::shared_ptr<UIImageView> m_loadingImageView;
    std::shared_ptr<UIActivityIndicatorView> m_loadingActivityIndicatorView;
    std::shared_ptr<UILabel> m_failureLabel;
    std::shared_ptr<UIView> m_portraitTitleView;
    std::shared_ptr<LampText> m_portraintTitleLampLabel;
    std::shared_ptr<UIButton> m_infoButton;
    std::shared_ptr<UIView> m_portraitControlView;
    std::shared_ptr<UIButton> m_portraitPlayButton;
    std::shared_ptr<UISlider> m_portraitProgressSlider;
    std::shared_ptr<UILabel> m_portraitTimeLabel;
    std::shared_ptr<UIButton> m_portraitDownloadButton;
    std::shared_ptr<UIButton> m_zoomButton;
    std::shared_ptr<UIView> m_landscapeNavigationView;
    std::shared_ptr<UIButton> m_landscapeBackButton;
    std::shared_ptr<LampText> m_landscapeTitleLampLabel;
    std::shared_ptr<UIView> m_landscapeControlView;
    std::shared_ptr<UIButton> m_landscapePlayButton;
    std::shared_ptr<UISlider> m_landscapeProgressSlider;
    std::shared_ptr<UILabel> m_landscapeTimeLabel;
    std::shared_ptr<UIButton> m_definitionButton;
    std::shared_ptr<UIButton> m_landscapeLockButton;
    std::shared_ptr<UIButton> m_landscapeDownloadButton;
    std::shared_ptr<UIButton> m_landscapeFavoriteButton;
    std::shared_ptr<UIView> m_landscapeReplayView;
    std::shared_ptr<UIButton> m_landscapeReplayButton;
    std::shared_ptr<UIButton> m_landscapeNextButton;
    std::shared_ptr<UIView> m_landscapeSeperatorView;
    std::shared_ptr<UIView> m_brightnessControlView;
    std::shared_ptr<UISlider> m_brightnessSlider;
    std::shared_ptr<UIView> m_voiceControlView;
    std::shared_ptr<UISlider> m_voiceSlider;
    std::shared_ptr<UIView> m_activeTimeView;
    std::shared_ptr<UILabel> m_activeTimeLabel;
    std::shared_ptr<UIImageView> m_activeForwardImage;
    std::shared_ptr<VideoDetailInfoView> m_detailView;
};
