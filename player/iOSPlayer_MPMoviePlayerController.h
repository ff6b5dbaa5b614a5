#pragma once

#include "platform/foundation/NotificationObserver.h"
#include "platform/foundation/URL.h"
#include "player/iOSPlayer.h"

#include <memory>
#include <vector>

class LiveStreamProbe;
class MPMoviePlayerController;

// The back end over the platform's movie player (the live-stream screens use
// it). It adds live-stream care: when a live stream stops, it probes the
// address over HTTP; a 400 or 404 from the address itself means the show is
// over (error 7400 / 7404), anything else rebuilds the movie player on the
// same address and plays on without telling the owner. Main thread only.
class iOSPlayer_MPMoviePlayerController final : public iOSPlayer {
public:
    iOSPlayer_MPMoviePlayerController();
    ~iOSPlayer_MPMoviePlayerController() override;

    bool setupPlayerWithCarrierView_withDelegate(const std::shared_ptr<UIView>& carrierView, NotifyDelegate* delegate) override;
    bool unSetupPlayer() override;
    void setVideoShown(bool shown) override;
    void setDataSource_andIsLive(const URL& url, bool live) override;
    int64_t getCurrentPosition() override;
    int64_t getDuration() override;
    int getVideoHeight() override;
    int getVideoWidth() override;
    void prepareAsync() override;
    void start() override;
    void pause() override;
    void reset() override;
    void reset(bool keep);
    void seekTo(int64_t milliseconds) override;
    bool isPlaying() override;
    void setVolume(float volume) override;
    std::map<std::string, std::string> getMetadata() override;

    // The probe waits this long before it asks again after no answer.
    static constexpr double probeRetryDelay = 2.0;

private:
    void postEvent(int event, int arg1, int arg2);
    void observeNotifications();
    void loadStateDidChange();
    void naturalSizeAvailable();
    void preparedToPlayDidChange();
    void preparedJoin();
    void playbackDidFinish(int reason);
    void startLiveProbe();
    void liveProbeAnswered(int status, bool redirected, bool answered);
    void cancelScheduledProbe();
    void insertPlayerView();
    void destroyMoviePlayer();

    std::shared_ptr<MPMoviePlayerController> m_mediaplayer;
    std::weak_ptr<UIView> m_carrierView;
    NotifyDelegate* m_delegate { nullptr };
    bool m_isJustStartToPlay { true };
    bool m_isBuffering { false };
    bool m_isVideoShown { true };
    bool m_isLive { false };
    bool m_isLiveRetry { false };
    bool m_isReset { false };
    bool m_isPrepared { false };
    bool m_isVideoSizeKnown { false };
    bool m_isExit { false };
    URL m_url;
    std::unique_ptr<LiveStreamProbe> m_connection;
    bool m_hasMetadata { false };
    std::map<std::string, std::string> m_metadata;
    bool m_isStopAfterResume { false };
    bool m_isStopByUser { false };
    bool m_isPostPrepared { false };
    bool m_isPaused { false };
    std::vector<NotificationObserver> m_observers;
};
