#pragma once

#include <atomic>

// The system's music player, as far as apps use it: its volume, one level
// for the whole device that every sound output plays at (the players' own
// volumes scale within it). Read from any thread; set on the main thread.
class MPMusicPlayerController {
public:
    static MPMusicPlayerController& applicationMusicPlayer();

    float volume() const { return m_volume.load(); }
    // Held to 0 ... 1.
    void setVolume(float volume);

private:
    MPMusicPlayerController() = default;

    std::atomic<float> m_volume { 1.0f };
};
