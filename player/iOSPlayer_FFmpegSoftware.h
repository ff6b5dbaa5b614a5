#pragma once

#include "player/NotifyDelegate.h"
#include "player/iOSPlayer.h"

#include <atomic>
#include <memory>
#include <mutex>

class MediaPlayer;

// The back end over the own engine: it forwards the facade's calls to one
// MediaPlayer, relays the engine's events (from the engine's threads) to its
// delegate, keeps a copy of the engine's metadata and puts the video view
// into the carrier view on the main thread when the source is prepared.
class iOSPlayer_FFmpegSoftware final : public iOSPlayer, public NotifyDelegate, public std::enable_shared_from_this<iOSPlayer_FFmpegSoftware> {
public:
    iOSPlayer_FFmpegSoftware();
    ~iOSPlayer_FFmpegSoftware() override;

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
    void seekTo(int64_t milliseconds) override;
    bool isPlaying() override;
    void setVolume(float volume) override;
    std::map<std::string, std::string> getMetadata() override;
    PlaybackStatistics statistics() override;
    bool holdsPreparation() const override;

    void postEvent_arg1_arg2(int event, int arg1, int arg2) override;

    // The text the engine opens for `url`: a file address by its decoded
    // path ("file://localhost/a%20b" and "file:///a b" alike).
    static std::string engineAddress(const URL& url);
    // Throughput runs (orvik-play --fast).
    void setFastMode(bool fast);
    // A source that fails to open is reported at once, not tried again (the
    // movie-player stand-in plays through this back end).
    void setOpensOnce(bool once);
    // True while the relay of the prepared event, on the engine's thread,
    // waits for the main thread to place the video view. Any thread.
    bool awaitsViewPlacement() const { return m_awaitsViewPlacement; }

private:
    void placeVideoViewOnTheMainThread();
    void placeVideoView(unsigned generation);
    void insertVideoView();
    void removeVideoView();

    std::unique_ptr<MediaPlayer> m_mediaplayer;
    std::weak_ptr<UIView> m_carrierView;
    std::atomic<NotifyDelegate*> m_delegate { nullptr };
    bool m_isVideoShown { true };
    std::atomic<bool> m_isViewAdded { false };
    std::atomic<bool> m_isCancel { false };
    std::atomic<bool> m_awaitsViewPlacement { false };
    // Tells a view placement still queued on the main thread that its
    // preparation was reset meanwhile.
    std::atomic<unsigned> m_generation { 0 };
    std::mutex m_metadataMutex;
    std::map<std::string, std::string> m_metadata;
    bool m_fastMode { false };
    bool m_opensOnce { false };
};
