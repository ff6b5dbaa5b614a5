#pragma once

#include "platform/foundation/NotificationObserver.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIViewController.h"
#include "player/NotifyDelegate.h"

#include <memory>

class Timer;
class UIButton;
class UITextField;
class iOSPlayer;

// The start ad laid over the player's carrier view: plays the ad file (a
// video, or a picture through the same engine) in a player of its own,
// counts the seconds down in a corner, and offers a full-screen toggle, a
// detail button and, in full screen, a back button. Tells its delegate (the
// player facade) when the ad begins to play (1003), buffers (1001, 1002), is
// tapped (1005 zoom, 1006 ad, 1007 back) and ends (1004 at the end of the
// countdown, 1000 when it cannot play). The ad player's events, which come
// on the engine's threads, are handled on the main thread, so the delegate
// hears of the start only once the controls exist.
class TavoStartAdViewController final : public UIViewController, public NotifyDelegate {
public:
    // Without an address or a carrier view it posts 1000 and does nothing else.
    static std::shared_ptr<TavoStartAdViewController> create(const URL& url, const std::shared_ptr<UIView>& carrierView, int duration, bool isVideo,
        bool zoomButtonVisibility, std::weak_ptr<NotifyDelegate> delegate);
    ~TavoStartAdViewController() override;

    void start();
    void pause();
    bool isPlaying();
    // Stops everything and forgets the delegate; the facade calls it before
    // it takes the view away.
    void uninit();

    void postEvent_arg1_arg2(int event, int arg1, int arg2) override;

    bool isFullScreenPlay() const;
    void setBackButtonShown(bool shown);
    int remainingTime() const { return m_RemainingTime; }
    // Steps the countdown; the one-second timer calls it.
    void timerFunc();
    // Counts a second towards the deadline; its own one-second timer, which
    // runs from the moment the ad is asked to play, calls it.
    void deadlineTick();

    // The controls, once built (for the screen's tests and layout).
    const std::shared_ptr<UITextField>& timeView() const { return m_timeView; }
    const std::shared_ptr<UIButton>& zoomButton() const { return m_zoomBtn; }
    const std::shared_ptr<UIButton>& detailButton() const { return m_detailBtn; }
    const std::shared_ptr<UIButton>& backButton() const { return m_backBtn; }

    // Use create().
    TavoStartAdViewController(const std::shared_ptr<UIView>& carrierView, int duration, bool isVideo, bool zoomButtonVisibility, std::weak_ptr<NotifyDelegate> delegate);

private:
    void setUp(const URL& url);
    void handleAdPlayerEvent(int event, int arg1);
    void adPlayerPrepared();
    void adPlayerFailed();
    void endAsFailed();
    void startDeadline();
    void stopTimers();
    void post(int event);
    bool isTakenDown() const { return m_delegate.expired(); }
    void restartPlayer();
    void doWithAddViews();
    void orientationChanged();
    void updateZoomPicture();
    // Reference pixels of a 1136 x 640 screen in points of this carrier.
    double scaledPoints(double referencePixels) const;
    double referenceScale() const;

    std::shared_ptr<iOSPlayer> m_mediaplayer;
    std::weak_ptr<NotifyDelegate> m_delegate;
    std::weak_ptr<TavoStartAdViewController> m_weakSelf;
    bool m_isSubviewAdded { false };
    int m_duration { 0 };
    int m_RemainingTime { 0 };
    std::shared_ptr<Timer> m_timer;
    bool m_isPlaying { false };
    bool m_isVideo { false };
    bool m_isBuffering { false };
    bool m_zoomButtonVisibility { false };
    bool m_paused { false };
    bool m_isRetrying { false };
    // A video ad whose source keeps dying is rebuilt this often at most.
    static constexpr int kMostRebuilds = 3;
    int m_rebuildCount { 0 };
    // Seconds since the ad was asked to play (paused ones aside), and how
    // long past its time an ad that does not get on may hold the content:
    // one that never ends its first buffering shows no countdown at all.
    static constexpr int kDeadlineGraceSeconds = 5;
    int m_secondsSinceAsked { 0 };
    std::shared_ptr<Timer> m_deadlineTimer;
    std::weak_ptr<UIView> m_carrierView;
    std::shared_ptr<UIView> m_playerView;
    std::shared_ptr<UITextField> m_timeView;
    std::shared_ptr<UIButton> m_zoomBtn;
    std::shared_ptr<UIButton> m_detailBtn;
    std::shared_ptr<UIButton> m_backBtn;
    std::shared_ptr<UIButton> m_backClearBtn;
    URL m_url;
    NotificationObserver m_orientationObserver;
};
