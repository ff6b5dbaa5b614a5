/*
 * Lets a screen follow the player without knowing its back end: the screen overrides the callbacks
 * it needs, and the empty bodies swallow the others. The player holds its delegate through a weak
 * pointer, so the screen has to own the object itself. Callbacks pass the player by reference, so
 * one delegate can serve several players.
 */
#pragma once

#include <string>

class TavoPlayer;

// The player's events for its screen, on the main thread. Every method is
// optional.
class TavoPlayerDelegate {
public:
    virtual ~TavoPlayerDelegate() = default;

    virtual void mediaPlayer_didPrepared(TavoPlayer&, int) { }
    virtual void mediaPlayer_playbackComplete(TavoPlayer&, int) { }
    virtual void mediaPlayer_error(TavoPlayer&, int) { }
    virtual void mediaPlayer_setupPlayerPreference(TavoPlayer&, int) { }
    virtual void mediaPlayer_seekComplete(TavoPlayer&, int) { }
    virtual void mediaPlayer_notSeekable(TavoPlayer&, int) { }
    virtual void mediaPlayer_bufferingStart(TavoPlayer&, int) { }
    virtual void mediaPlayer_bufferingEnd(TavoPlayer&, int) { }
    virtual void mediaPlayer_onZoomButtonClicked(TavoPlayer&, int) { }
    virtual void mediaPlayer_onAdEventsType_Link_Title_AppName_AppIcon(TavoPlayer&, int, const std::string&, const std::string&, const std::string&, const std::string&) { }
    virtual void mediaPlayer_onBackButtonClicked(TavoPlayer&, int) { }
    virtual void mediaPlayer_onStartAdStartToPlay(TavoPlayer&, int) { }
    virtual void mediaPlayer_onStartAdPlaybackComplete(TavoPlayer&, int) { }
};
