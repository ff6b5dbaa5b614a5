#pragma once

#include "platform/media/AudioOutput.h"

#include <deque>
#include <mutex>

// Real sound through SDL2's audio device. SDL pulls samples on its own
// thread; a buffer is done when its last byte has been handed to SDL.
class SDLAudioOutput final : public AudioOutput {
public:
    SDLAudioOutput() = default;
    // False when SDL finds no audio device to play on.
    static bool isAvailable();
    ~SDLAudioOutput() override;

    bool start(const Format& format, BufferDone onBufferDone) override;
    bool enqueue(std::vector<uint8_t> samples) override;
    void pause() override;
    void resume() override;
    void flush() override;
    void setVolume(float volume) override;
    void stop() override;
    double latencySeconds() const override { return m_deviceBufferSeconds; }

private:
    static void fill(void* self, uint8_t* stream, int length);
    void fill(uint8_t* stream, int length);

    uint32_t m_device { 0 };
    BufferDone m_onBufferDone;
    std::mutex m_mutex;
    std::deque<std::vector<uint8_t>> m_queue;
    size_t m_offset { 0 };
    float m_volume { 1.0f };
    double m_deviceBufferSeconds { 0 };
};
