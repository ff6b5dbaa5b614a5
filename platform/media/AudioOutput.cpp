/*
 * Settles on a sink in order of cost: an installed factory first, then the environment, and only
 * then the probe for a device.
 */
#include "platform/media/AudioOutput.h"

#include "platform/media/NullAudioOutput.h"
#include "platform/media/SDLAudioOutput.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

std::mutex factoryMutex;

AudioOutput::Factory& installedFactory()
{
    static AudioOutput::Factory factory;
    return factory;
}

}

std::unique_ptr<AudioOutput> AudioOutput::create()
{
    {
        // The factory runs with the lock held, so it must not call create or setFactory itself:
        // the mutex is not recursive.
        std::lock_guard lock(factoryMutex);
        if (installedFactory())
            return installedFactory()();
    }
    const char* choice = std::getenv("ORVIK_AUDIO");
    bool silent = choice && std::strcmp(choice, "null") == 0;
    if (silent || !SDLAudioOutput::isAvailable())
        return std::make_unique<NullAudioOutput>();
    return std::make_unique<SDLAudioOutput>();
}

void AudioOutput::setFactory(Factory factory)
{
    std::lock_guard lock(factoryMutex);
    installedFactory() = std::move(factory);
}
