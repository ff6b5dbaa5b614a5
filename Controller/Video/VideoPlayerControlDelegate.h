#pragma once

class VideoPlayerController;

// What the player control tells its video screen. Every method is optional.
class VideoPlayerControlDelegate {
public:
    virtual ~VideoPlayerControlDelegate() = default;

    virtual void playBackCompleteWithPlayerControl(VideoPlayerController&) { }
    virtual void replayVideoWithPlayerControl(VideoPlayerController&) { }
    virtual void nextVideoWithPlayerControl(VideoPlayerController&) { }
    virtual void downloadVideoWithPlayerControl(VideoPlayerController&) { }
    virtual void favoriteVideoWithPlayerControl(VideoPlayerController&) { }
    // The landscape back button; true when the delegate took it (a
    // full-screen page closes), false to turn back to portrait.
    virtual bool backWithPlayerControl(VideoPlayerController&) { return false; }
};
