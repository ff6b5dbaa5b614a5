/*
 * Keeps one volume level for the process in an atomic.
 */
#include "platform/media/MPMusicPlayerController.h"

#include <algorithm>
#include <cmath>

MPMusicPlayerController& MPMusicPlayerController::applicationMusicPlayer()
{
    static MPMusicPlayerController player;
    return player;
}

void MPMusicPlayerController::setVolume(float volume)
{
    // Clamping would let NaN through; the old level stays instead.
    if (std::isnan(volume))
        return;
    m_volume.store(std::clamp(volume, 0.0f, 1.0f));
}
