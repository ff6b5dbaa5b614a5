#pragma once

#include "player/PlaybackStatistics.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class NotifyDelegate;
class UIView;
class URL;

// What the player facade asks of a back end. Events go to the delegate given
// at set-up: exactly one prepared (1) or error (100) per preparation,
// buffering (400) with 0 and 100 for start and end, nothing after
// unSetupPlayer. reset brings the back end back to set up, without a source.
class iOSPlayer {
public:
    virtual ~iOSPlayer() = default;

    virtual bool setupPlayerWithCarrierView_withDelegate(const std::shared_ptr<UIView>& carrierView, NotifyDelegate* delegate) = 0;
    virtual bool unSetupPlayer() = 0;
    virtual void setVideoShown(bool shown) = 0;
    virtual void setDataSource_andIsLive(const URL& url, bool live) = 0;
    virtual int64_t getCurrentPosition() = 0;
    virtual int64_t getDuration() = 0;
    virtual int getVideoHeight() = 0;
    virtual int getVideoWidth() = 0;
    virtual void prepareAsync() = 0;
    virtual void start() = 0;
    virtual void pause() = 0;
    virtual void reset() = 0;
    virtual void seekTo(int64_t milliseconds) = 0;
    virtual bool isPlaying() = 0;
    virtual void setVolume(float volume) = 0;
    virtual std::map<std::string, std::string> getMetadata() = 0;

    virtual PlaybackStatistics statistics() { return {}; }
    // A pause before the source was prepared holds its preparation until
    // start(). Any thread.
    virtual bool holdsPreparation() const { return false; }
};
