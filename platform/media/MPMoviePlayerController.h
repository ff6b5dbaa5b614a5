#pragma once

#include "platform/media/MoviePlaybackEngine.h"

#include <atomic>
#include <memory>
#include <string>

class UIView;

// The stand-in for the platform's movie player: load states, prepared to
// play, natural size and the finish reasons, announced as the platform's
// notifications (NSNotificationCenter, on the main thread, with this
// controller as object), over a MoviePlaybackEngine. Main thread only.
class MPMoviePlayerController : public std::enable_shared_from_this<MPMoviePlayerController> {
public:
    enum LoadState : unsigned {
        MPMovieLoadStateUnknown = 0,
        MPMovieLoadStatePlayable = 1,
        MPMovieLoadStatePlaythroughOK = 2,
        MPMovieLoadStateStalled = 4,
    };
    enum class PlaybackState { Stopped, Playing, Paused, Interrupted };
    enum FinishReason : int {
        MPMovieFinishReasonPlaybackEnded = 0,
        MPMovieFinishReasonPlaybackError = 1,
        MPMovieFinishReasonUserExited = 2,
    };

    static constexpr const char* mediaTypesAvailableNotification = "MPMovieMediaTypesAvailableNotification";
    static constexpr const char* durationAvailableNotification = "MPMovieDurationAvailableNotification";
    static constexpr const char* loadStateDidChangeNotification = "MPMoviePlayerLoadStateDidChangeNotification";
    static constexpr const char* naturalSizeAvailableNotification = "MPMovieNaturalSizeAvailableNotification";
    static constexpr const char* isPreparedToPlayDidChangeNotification = "MPMediaPlaybackIsPreparedToPlayDidChangeNotification";
    static constexpr const char* playbackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
    static constexpr const char* finishReasonKey = "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";

    static std::shared_ptr<MPMoviePlayerController> create(std::unique_ptr<MoviePlaybackEngine> engine);
    ~MPMoviePlayerController();

    void setContentURL(const std::string& url) { m_contentURL = url; }
    const std::string& contentURL() const { return m_contentURL; }
    void prepareToPlay();
    void play();
    void pause();
    void stop();

    double currentPlaybackTime() const;
    void setCurrentPlaybackTime(double seconds);
    double duration() const;
    int naturalWidth() const;
    int naturalHeight() const;
    PlaybackState playbackState() const { return m_playbackState; }
    unsigned loadState() const { return m_loadState; }
    bool isPreparedToPlay() const { return m_preparedToPlay; }
    const std::shared_ptr<UIView>& view() const { return m_view; }
    const std::shared_ptr<UIView>& backgroundView() const { return m_backgroundView; }

    // Stored for the caller; the stand-in has no controls and never starts
    // by itself.
    void setControlStyle(int style) { m_controlStyle = style; }
    void setShouldAutoplay(bool autoplay) { m_shouldAutoplay = autoplay; }

private:
    explicit MPMoviePlayerController(std::unique_ptr<MoviePlaybackEngine> engine);

    void engineEvent(MoviePlaybackEngine::Event event, int code);
    void setLoadState(unsigned state);
    void finish(FinishReason reason);
    void post(const char* name);

    std::unique_ptr<MoviePlaybackEngine> m_engine;
    std::string m_contentURL;
    std::shared_ptr<UIView> m_view;
    std::shared_ptr<UIView> m_backgroundView;
    // Where the engine puts its picture: above the background, filling the view.
    std::shared_ptr<UIView> m_movieView;
    PlaybackState m_playbackState { PlaybackState::Stopped };
    unsigned m_loadState { MPMovieLoadStateUnknown };
    bool m_preparedToPlay { false };
    bool m_opened { false };
    bool m_playWhenPrepared { false };
    int m_controlStyle { 0 };
    bool m_shouldAutoplay { true };
    // Tells events still on their way to the main thread which opening they
    // belong to.
    unsigned m_opening { 0 };
};
