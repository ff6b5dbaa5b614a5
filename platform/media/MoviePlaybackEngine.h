#pragma once

#include <functional>
#include <memory>
#include <string>

class UIView;

// What the movie-player stand-in plays with: a playback engine that opens an
// address, reports what happens to it and draws its picture into a view.
// The player layer provides one over its own engine.
class MoviePlaybackEngine {
public:
    enum class Event { Prepared, BufferingStarted, BufferingEnded, Ended, Failed };
    // Called on any thread; `code` carries the failure's code.
    using Listener = std::function<void(Event event, int code)>;

    virtual ~MoviePlaybackEngine() = default;

    // Opens `url` in `view` (the picture goes below its other subviews) and
    // prepares it; events follow.
    virtual void open(const std::string& url, const std::shared_ptr<UIView>& view, Listener listener) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Stops and forgets the source; no event after it returns.
    virtual void close() = 0;
    virtual void seek(double seconds) = 0;
    virtual bool isPlaying() = 0;
    virtual double currentTime() = 0;
    virtual double duration() = 0;
    virtual int videoWidth() = 0;
    virtual int videoHeight() = 0;
};
