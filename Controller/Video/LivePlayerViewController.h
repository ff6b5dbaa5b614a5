/*
 * Declares the player half of a live room page, which the page drives through the public calls
 * while the media player reports back through the TavoPlayerDelegate overrides. An address goes in
 * through prepareLiveByUrl. The room page writes the title and anchor name straight into the
 * labels handed out by the accessors, and it is the delegate that hears of follow taps. The follow
 * state is held both here and in the page, so whoever changes one has to change the other.
 * Pointers to views and to the player start out null, and the flags start out false.
 */
#pragma once

#include "Controller/Video/LivePlayerViewControllerDelegate.h"
#include "player/TavoPlayerDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>

// Forward declarations are enough here because shared_ptr can hold an incomplete type. Code that
// calls through one of the accessors has to include the header of that class itself.
class TavoPlayer;
class Timer;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;
class UISlider;

// The player area of a live room: one stream through the system movie
// player with an optional pre-roll, the room's title, anchor and follow
// button, a loading indicator and the notice that a show has ended. A
// single tap shows or hides the controls; a vertical swipe on the left two
// fifths sets the screen's brightness, on the right two fifths the volume.
// The live room embeds its view and calls its appear, disappear, active and
// rotation operations itself.
class LivePlayerViewController : public BaseUIViewController, public TavoPlayerDelegate {
public:
    // The numbers are written out and leave 2 unused. curPlayerState hands them on as a plain int,
    // so renumbering would change what callers compare against.
    enum PlayerState { StateNone = 0, StatePreparing = 1, StatePlaying = 3, StatePaused = 4, StateStopped = 5 };

    static constexpr const char* kEndedNotice = "直播结束了，下回再来哦！";
    static constexpr const char* kUnavailableNotice = "直播间暂时无法观看";
    static constexpr const char* kOfflineToast = "哎呀,手机好像是没连上网~";
    // A failing stream is replayed after a delay that doubles from the
    // first to the last, and starts again from the first once it plays.
    static constexpr double kFirstReplayDelay = 1;
    // Doubling from 1 gives 1, 2, 4, 8 and 16; the next step, 32, lies past this upper end of 30.
    static constexpr double kLastReplayDelay = 30;

    LivePlayerViewController();
    ~LivePlayerViewController() override;

    void viewDidLoad() override;

    // The room page passes the record's address, with the viewer's own id appended as a query
    // parameter when someone is logged in.
    void prepareLiveByUrl(const std::string& address);
    void startLive();
    void pauseLive();
    // On a change of room the page calls this before it hands over the next address.
    void stopLive();
    void replayLive();
    void exit();
    // A notice over the picture in place of the loading indicator.
    void showLiveNotice(const std::string& text);

    // During a rotation the room page first resizes the view around the player and then calls one
    // of these two, so the new size is in place when they run.
    void setVerticalFrame();
    void setHorizontalFrame();
    void updateVideoPlayStatusForViewAppear();
    void updateVideoPlayStatusForViewDisappear();
    void resignActive();
    void becomeActive();

    void buttonPressed();
    void zoomUpButtonPressed();
    void subscribeButtonPressed();
    void navigationBackButtonPressed();
    void lockButtonPressed();

    // Returns null once the room page is gone or if no delegate was set, so the result has to be
    // tested before use.
    std::shared_ptr<LivePlayerViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    // Held weakly because the room page owns this controller through a shared_ptr; a strong
    // pointer back would keep both alive for good.
    void setDelegate(std::weak_ptr<LivePlayerViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<TavoPlayer>& player();
    const std::string& videoUrl() const { return m_videoUrl; }
    int curPlayerState() const { return m_curPlayerState; }
    bool isPlaying() const { return m_isPlaying; }
    void setIsPlaying(bool playing);
    bool isLoading() const { return m_isLoading; }
    void setIsLoading(bool loading);
    bool controlViewHidden() const { return m_controlViewHidden; }
    void setControlViewHidden(bool hidden);
    // The room page reads this when asked about rotation: a locked player refuses to turn, and in
    // landscape it narrows the allowed orientations to landscape.
    bool isLock() const { return m_isLock; }
    void setIsLock(bool lock);
    bool isSubscribed() const { return m_isSubscribed; }
    // The room page calls this with the answer to its follow query and after a successful follow
    // or unfollow. It reads the state back to decide which of the two a tap means.
    void setIsSubscribed(bool subscribed);
    bool isVideoADShowCompleted() const { return m_isVideoADShowCompleted; }
    // Just stores the flag. The room page clears it for a room opened by id and again on a change
    // of room.
    void setIsVideoADShowCompleted(bool completed) { m_isVideoADShowCompleted = completed; }
    bool isNeedToExitLandscape() const { return m_isNeedToExitLandscape; }
    // Just stores the flag. The room page sets it when it disappears in landscape, and before it
    // turns the screen upright for the login page.
    void setIsNeedToExitLandscape(bool exit) { m_isNeedToExitLandscape = exit; }
    // The wait before the next replay of a failing stream.
    double replayDelay() const { return m_replayDelay; }
    bool isReplayPending() const;

    // The room page writes to the title and name labels without a null test, so it asks for this
    // controller's view first.
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UILabel>& masterNameLabel() const { return m_masterNameLabel; }
    const std::shared_ptr<UIButton>& subscribeButton() const { return m_subscribeButton; }
    const std::shared_ptr<UIView>& noticeView() const { return m_noticeView; }
    const std::shared_ptr<UILabel>& noticeLabel() const { return m_noticeLabel; }
    const std::shared_ptr<UIView>& myNavigationView() const { return m_myNavigationView; }
    const std::shared_ptr<UIView>& roomInfoView() const { return m_roomInfoView; }
    const std::shared_ptr<UIActivityIndicatorView>& loadingActivityIndicatorView() const { return m_loadingActivityIndicatorView; }
    const std::shared_ptr<UISlider>& brightnessSlider() const { return m_brightnessSlider; }
    const std::shared_ptr<UISlider>& voiceSlider() const { return m_voiceSlider; }
    const std::shared_ptr<UIButton>& lockButton() const { return m_lockButton; }
    const std::shared_ptr<UIButton>& landscapePlayButton() const { return m_landscapePlayButton; }

    void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesMoved_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event) override;

    void mediaPlayer_didPrepared(TavoPlayer& player, int arg) override;
    void mediaPlayer_error(TavoPlayer& player, int code) override;
    void mediaPlayer_bufferingStart(TavoPlayer& player, int arg) override;
    void mediaPlayer_bufferingEnd(TavoPlayer& player, int arg) override;
    void mediaPlayer_onZoomButtonClicked(TavoPlayer& player, int arg) override;
    void mediaPlayer_onBackButtonClicked(TavoPlayer& player, int arg) override;
    void mediaPlayer_onStartAdStartToPlay(TavoPlayer& player, int arg) override;
    void mediaPlayer_onStartAdPlaybackComplete(TavoPlayer& player, int arg) override;
    void mediaPlayer_onAdEventsType_Link_Title_AppName_AppIcon(TavoPlayer& player, int type, const std::string& link, const std::string& title,
        const std::string& appName, const std::string& appIcon) override;

private:
    void buildViews();
    void bringControlsToFront();
    void scheduleReplay();
    void cancelReplay();
    void updateSubscribeButton();
    void updateLockButtonUI();
    void updatePlayButton();
    CGRect touchRect();
    void handleGestureWithCurrentPoint(const CGPoint& point);
    static bool isPortrait();
    static void turnScreen();

    std::weak_ptr<LivePlayerViewControllerDelegate> m_delegate;
    std::shared_ptr<TavoPlayer> m_player;
    std::string m_videoUrl;
    // Kept as an int although the values come from PlayerState, matching the type curPlayerState
    // returns.
    int m_curPlayerState = StateNone;
    bool m_isPlaying = false;
    bool m_isLoading = false;
    bool m_controlViewHidden = false;
    bool m_isLock = false;
    bool m_isSubscribed = false;
    bool m_isVideoADShowCompleted = false;
    bool m_isNeedToExitLandscape = false;
    bool m_isVideoStopedByDisappear = false;
    bool m_isVideoPausedByEnterBackground = false;
    bool m_isDoMovedGesture = false;
    CGPoint m_startPoint {};
    CGPoint m_lastPoint {};
    // Starts at the shortest wait, so a first failure is not held up by the long end of the range.
    double m_replayDelay = kFirstReplayDelay;
    std::shared_ptr<Timer> m_replayTimer;

    std::shared_ptr<UIView> m_myNavigationView;
    std::shared_ptr<UIButton> m_myNavBackButton;
    std::shared_ptr<UIView> m_roomInfoView;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UILabel> m_masterNameLabel;
    std::shared_ptr<UIImageView> m_masterPortraitImageView;
    std::shared_ptr<UIButton> m_subscribeButton;
    std::shared_ptr<UIView> m_noticeView;
    std::shared_ptr<UILabel> m_noticeLabel;
    std::shared_ptr<UIButton> m_lockButton;
    std::shared_ptr<UIButton> m_landscapePlayButton;
    std::shared_ptr<UIActivityIndicatorView> m_loadingActivityIndicatorView;
    std::shared_ptr<UIView> m_brightnessView;
    std::shared_ptr<UISlider> m_brightnessSlider;
    std::shared_ptr<UIView> m_voiceView;
    std::shared_ptr<UISlider> m_voiceSlider;
};
