#pragma once

#include "platform/foundation/NotificationObserver.h"
#include "platform/foundation/URL.h"
#include "player/NotifyDelegate.h"
#include "player/PlaybackStatistics.h"

#include <cstdint>
#include <memory>
#include <string>

class TavoADUtil;
class TavoImageUtil;
class TavoPauseAdViewController;
class TavoPlayerDelegate;
class TavoStartAdViewController;
class TavoStartLogoViewController;
class UIView;
class iOSPlayer;
namespace tavo {
class Clock;
}

// The one class through which the screens play videos and live streams. It
// hides its back end (the own FFmpeg engine, or the movie-player stand-in
// for live streams) behind iOSPlayer, turns the events posted from below
// (on any thread) into its state and into delegate calls on the main thread,
// runs the start ad (held before the video until it ends) and the pause ad
// when an ad type and address are set, keeps the play-time stopwatch and
// hands one play log per playback to the log manager. All operations run on
// the main thread.
class TavoPlayer final : public NotifyDelegate, public std::enable_shared_from_this<TavoPlayer> {
public:
    enum State {
        StateError = -1,
        StateCreated = 0,
        StateSetUp = 1,
        StateDataSourceSet = 2,
        StatePreparing = 3,
        StatePrepared = 4,
        StateStarted = 5,
        StatePaused = 6,
        StatePlaybackComplete = 7,
        StateUnset = 8,
    };

    static std::shared_ptr<TavoPlayer> create();
    ~TavoPlayer() override;

    TavoPlayer(const TavoPlayer&) = delete;
    TavoPlayer& operator=(const TavoPlayer&) = delete;

    static std::string getVersion();

    void setDecodingSchemeHint(int hint) { m_decodingSchemeHint = hint; }
    int decodingSchemeHint() const { return m_decodingSchemeHint; }
    bool setupPlayerWithCarrierView_withDelegate(const std::shared_ptr<UIView>& carrierView, std::weak_ptr<TavoPlayerDelegate> delegate);
    void setAdType_andUrl(int type, const URL& url);
    void setStartAdEnabled(bool enabled) { m_startAdEnabled = enabled; }
    bool startAdEnabled() const { return m_startAdEnabled; }
    void setPauseAdEnabled(bool enabled) { m_pauseAdEnabled = enabled; }
    bool pauseAdEnabled() const { return m_pauseAdEnabled; }
    void setZoomButtonVisibility(bool visible) { m_zoomButtonVisibility = visible; }
    // Start ad: 0 none, 1 described and pending, 2 playing, 3 finished, 4 failed.
    int startAdState() const { return m_startAdState; }
    // The back end has prepared the video (a start ad may still hold it).
    bool isVideoHasPrepared() const { return m_isVideoHasPrepared; }
    // The back end holds the video's preparation, paused before it was
    // prepared (the app left the foreground) until it is started again.
    bool holdsPreparation() const;

    void setDataSource(const URL& url);
    void setDataSource_andIsLive(const URL& url, bool live);
    void prepareAsync();
    void start();
    void pause();
    void seekTo(int64_t milliseconds);
    int64_t getCurrentPosition();
    int64_t getDuration();
    int getVideoWidth();
    int getVideoHeight();
    bool isPlaying();
    bool isBuffering() const;
    void setVolume(float volume);
    void setVideoShown(bool shown);
    void pauseStartAd();
    void startStartAd();
    bool isStartAdPlaying() const;
    bool isStartAdShown() const;
    bool isPauseAdShown() const;
    void reset();
    bool unSetupPlayer();

    void postEvent_arg1_arg2(int event, int arg1, int arg2) override;

    bool isInPlaybackState() const;
    int state() const { return m_state; }
    // Counters of the back end, for orvik-play.
    PlaybackStatistics playbackStatistics();
    // Throughput runs of the engine (orvik-play --fast); before set-up.
    void setFastMode(bool fast) { m_fastMode = fast; }

private:
    TavoPlayer();

    void handleEvent(int event, int arg1, int arg2);
    void handlePrepared();
    void finishPreparation();
    void handleError(int errorCode);
    void handleBuffering(int arg1);
    void handleStartAdFailed();
    void handleStartAdFinished();
    void handleAdDescriptionEnded();
    void handleAdClicked(bool startAd);
    bool startAdHoldsBack() const;
    void prepareBackEndOnce();
    void startPreBuffering();
    void endPreBuffering();
    void retryMainVideo();
    void orientationChanged();
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void showStartLogo();
    void hideStartLogo();
    void showStartAd();
    void hideStartAd();
    void showPauseAd();
    void hidePauseAd();
    void stopAdRequests();
    void writePlayLogIfDue();
    std::shared_ptr<TavoPlayerDelegate> delegate() const { return m_delegate.lock(); }

    std::shared_ptr<iOSPlayer> m_mediaplayer;
    int m_state { StateCreated };
    std::weak_ptr<TavoPlayerDelegate> m_delegate;
    bool m_isBuffering { false };
    std::unique_ptr<tavo::Clock> m_clock;
    bool m_isNeedToCollectData { false };
    std::weak_ptr<UIView> m_carrierView;
    URL m_url;
    bool m_isLive { false };
    float m_volume { 1.0f };
    int m_adType { 0 };
    URL m_adUrl;
    std::shared_ptr<TavoStartLogoViewController> m_startLogoView;
    std::shared_ptr<TavoStartAdViewController> m_startAdView;
    bool m_startAdPausedOuter { false };
    bool m_startAdPausedInner { false };
    bool m_pauseAdPausedInner { false };
    std::shared_ptr<TavoPauseAdViewController> m_pauseAdView;
    bool m_startAdValid { false };
    bool m_pauseAdValid { false };
    int m_startAdState { 0 };
    std::unique_ptr<TavoADUtil> m_adUtil;
    bool m_isPreBuffering { false };
    int m_errorCode { 0 };
    bool m_isVideoHasPrepared { false };
    bool m_zoomButtonVisibility { true };
    bool m_isPortrait { false };
    std::unique_ptr<TavoImageUtil> m_startAdImageUtil;
    std::unique_ptr<TavoImageUtil> m_pauseAdImageUtil;
    bool m_videoShown { true };
    bool m_startToPrepare { false };
    bool m_startAdEnabled { true };
    bool m_pauseAdEnabled { true };
    int m_decodingSchemeHint { 0 };
    bool m_fastMode { false };
    NotificationObserver m_resignObserver;
    NotificationObserver m_activeObserver;
    NotificationObserver m_orientationObserver;
};
