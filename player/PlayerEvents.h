#pragma once

// The events that the back ends, ad views and ad requests post to the player
// facade, and the error codes carried by an error event.
enum PlayerEvent : int {
    MEDIA_PREPARED = 1,
    MEDIA_PLAYBACK_COMPLETE = 2,
    MEDIA_SEEK_COMPLETE = 4,
    MEDIA_SET_VIDEO_SIZE = 5,
    MEDIA_NOT_SEEKABLE = 6,
    MEDIA_METADATA_CHANGED = 7,
    MEDIA_ERROR = 100,
    MEDIA_BUFFERING = 400,
    START_AD_FAILED = 1000,
    START_AD_BUFFERING_START = 1001,
    START_AD_BUFFERING_END = 1002,
    START_AD_START_TO_PLAY = 1003,
    START_AD_PLAYBACK_COMPLETE = 1004,
    START_AD_ZOOM_CLICKED = 1005,
    START_AD_CLICKED = 1006,
    START_AD_BACK_CLICKED = 1007,
    PAUSE_AD_SHOWN = 1008,
    PAUSE_AD_CLOSED = 1009,
    PAUSE_AD_CLICKED = 1010,
    AD_DESCRIPTION_ENDED = 2000,
    AD_IMAGE_DOWNLOADED = 3000,
};

enum PlayerError : int {
    ERROR_SYSTEM_PLAYER_NON_LIVE = 0,
    ERROR_OPEN = 1000,
    ERROR_OPEN_HTTP_400 = 1400,
    ERROR_OPEN_HTTP_404 = 1404,
    ERROR_STREAM_INFO = 2000,
    ERROR_PREPARE_VIDEO = 3000,
    ERROR_PREPARE_AUDIO = 4000,
    ERROR_SERVICE_UNAVAILABLE = 5000,
    ERROR_NO_STREAM = 6000,
    ERROR_READ = 7000,
    ERROR_LIVE_HTTP_400 = 7400,
    ERROR_LIVE_HTTP_404 = 7404,
};

// Buffering events carry these in arg1 and arg2; values in between report
// progress.
constexpr int BUFFERING_START = 0;
constexpr int BUFFERING_END = 100;
