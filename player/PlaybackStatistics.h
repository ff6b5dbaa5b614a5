#pragma once

// Counters of one playback for people and benchmarks (orvik-play); they play
// no part in playback itself.
struct PlaybackStatistics {
    long framesDecoded { 0 };
    long framesShown { 0 };
    long framesDropped { 0 };
    // Seeks the engine took on (a live stream takes none).
    long seeksTaken { 0 };
    double firstPictureMs { -1 };
    double maxAudioVideoDriftMs { 0 };
};
