/*
 * Feeds SDL's audio device from a queue of buffers. Callers append with enqueue, and SDL's thread
 * calls fill, which mixes from the front of the queue and reports the buffers it has used up.
 * m_mutex guards the queue, the volume and m_offset, the number of bytes already taken from the
 * front buffer. Whether a device exists is found out once per process.
 */
#include "platform/media/SDLAudioOutput.h"

#include "platform/media/MPMusicPlayerController.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

namespace {

bool initialiseAudioSubsystem()
{
    // Tried once, on the first call; a failure is kept for the rest of the run as well.
    static const bool ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return ready;
}

// A driver can load and still have no device to open (a machine without a
// sound server): try one once.
bool probeForADevice()
{
    if (!initialiseAudioSubsystem())
        return false;
    SDL_AudioSpec wanted {};
    wanted.freq = 48000;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    // Any change of format is accepted, since only the opening itself matters here.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device)
        SDL_CloseAudioDevice(device);
    return device != 0;
}

// The drivers' start-up can wait on the desktop's message bus, which may
// never answer; a player being released joins the thread that asked, so the
// probe runs on a thread of its own and a probe that has not answered in
// time counts as no device.
constexpr auto probeTimeout = std::chrono::seconds(5);

bool canOpenADevice()
{
    static const bool opens = [] {
        // Shared with the thread so that an answer after the timeout still has a place to go. A
        // future from std::async would instead wait for the probe in its destructor.
        auto probe = std::make_shared<std::promise<bool>>();
        std::future<bool> answer = probe->get_future();
        std::thread([probe] { probe->set_value(probeForADevice()); }).detach();
        return answer.wait_for(probeTimeout) == std::future_status::ready && answer.get();
    }();
    return opens;
}

}

bool SDLAudioOutput::isAvailable()
{
    return canOpenADevice();
}

SDLAudioOutput::~SDLAudioOutput()
{
    stop();
}

bool SDLAudioOutput::start(const Format& format, BufferDone onBufferDone)
{
    if (m_device || format.sampleRate <= 0 || format.channels <= 0 || !initialiseAudioSubsystem())
        return false;
    // Stored before the device is opened, because SDL may call fill as soon as it is unpaused.
    m_onBufferDone = std::move(onBufferDone);
    SDL_AudioSpec wanted {};
    wanted.freq = format.sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(format.channels);
    wanted.samples = 1024;
    wanted.callback = &SDLAudioOutput::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained {};
    // No changes are allowed, so SDL converts where the device differs and fill can work in the
    // requested format.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (!m_device)
        return false;
    // One device buffer: 1024 sample frames at 48000 Hz are about 0.021 seconds.
    m_deviceBufferSeconds = static_cast<double>(obtained.samples) / obtained.freq;
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

bool SDLAudioOutput::enqueue(std::vector<uint8_t> samples)
{
    if (!m_device)
        return false;
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(samples));
    return true;
}

void SDLAudioOutput::pause()
{
    if (m_device)
        SDL_PauseAudioDevice(m_device, 1);
}

void SDLAudioOutput::resume()
{
    if (m_device)
        SDL_PauseAudioDevice(m_device, 0);
}

void SDLAudioOutput::flush()
{
    size_t dropped = 0;
    {
        std::lock_guard lock(m_mutex);
        dropped = m_queue.size();
        m_queue.clear();
        // The front buffer may be half played; its remainder goes too, and it counts as one
        // dropped buffer.
        m_offset = 0;
    }
    for (size_t i = 0; i < dropped; ++i)
        m_onBufferDone();
}

void SDLAudioOutput::setVolume(float volume)
{
    std::lock_guard lock(m_mutex);
    m_volume = std::clamp(volume, 0.0f, 1.0f);
}

void SDLAudioOutput::stop()
{
    if (!m_device)
        return;
    // Closing waits for a running fill to return, so m_mutex must not be held here: fill takes it.
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    std::lock_guard lock(m_mutex);
    m_queue.clear();
}

void SDLAudioOutput::fill(void* self, uint8_t* stream, int length)
{
    static_cast<SDLAudioOutput*>(self)->fill(stream, length);
}

void SDLAudioOutput::fill(uint8_t* stream, int length)
{
    // Mixing adds to what is already in the stream, so it has to start silent; whatever the queue
    // cannot fill stays silence.
    std::memset(stream, 0, static_cast<size_t>(length));
    size_t finished = 0;
    {
        std::lock_guard lock(m_mutex);
        // The two levels multiply: 0.5 and 0.5 give 0.25, which is 32 of SDL's 128 steps.
        float level = m_volume * MPMusicPlayerController::applicationMusicPlayer().volume();
        int volume = static_cast<int>(level * SDL_MIX_MAXVOLUME);
        int written = 0;
        while (written < length && !m_queue.empty()) {
            const std::vector<uint8_t>& front = m_queue.front();
            // Takes what the stream still needs or the front buffer still has, whichever is less.
            // For 4096 bytes and two buffers of 3000, it takes 3000, then 1096, leaving m_offset
            // at 1096 and one buffer finished. An empty buffer is finished at once.
            int chunk = std::min(length - written, static_cast<int>(front.size() - m_offset));
            SDL_MixAudioFormat(stream + written, front.data() + m_offset, AUDIO_S16SYS, static_cast<Uint32>(chunk), volume);
            written += chunk;
            m_offset += static_cast<size_t>(chunk);
            if (m_offset == front.size()) {
                m_queue.pop_front();
                m_offset = 0;
                ++finished;
            }
        }
    }
    // Called after the lock is released, so a callback can enqueue without blocking on itself.
    for (size_t i = 0; i < finished; ++i)
        m_onBufferDone();
}
