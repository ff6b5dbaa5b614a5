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
};
