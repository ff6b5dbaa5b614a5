#pragma once

#include "platform/media/MoviePlaybackEngine.h"
#include "player/NotifyDelegate.h"

#include <memory>
#include <mutex>

class iOSPlayer_FFmpegSoftware;

// The movie-player stand-in's engine: the own FFmpeg engine behind its back
// end, with the picture in the movie player's view.
class EngineMoviePlayback final : public MoviePlaybackEngine, public NotifyDelegate {
public:
    EngineMoviePlayback();
    ~EngineMoviePlayback() override;

    void open(const std::string& url, const std::shared_ptr<UIView>& view, Listener listener) override;
    void play() override;
    void pause() override;
    void close() override;
    void seek(double seconds) override;
    bool isPlaying() override;
    double currentTime() override;
    double duration() override;
    int videoWidth() override;
    int videoHeight() override;

    void postEvent_arg1_arg2(int event, int arg1, int arg2) override;

private:
    std::shared_ptr<iOSPlayer_FFmpegSoftware> m_backEnd;
    std::mutex m_listenerMutex;
    Listener m_listener;
};
