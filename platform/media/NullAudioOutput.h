#pragma once

#include "platform/media/AudioOutput.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// An audio sink without a device: it consumes buffers at the pace of their
// sample rate (or at once, for throughput runs) and can keep what it got, so
// tests and headless runs see exactly what a speaker would have played.
class NullAudioOutput final : public AudioOutput {
public:
    enum class Pace { RealTime, Immediate };

    // What the sink received: shared so that a test can read it after the
    // player that owned the sink has gone.
    struct Recording {
        std::mutex mutex;
        Format format;
        std::vector<int16_t> samples;
        bool keepSamples { true };
        long framesPlayed { 0 };
        float volume { 1.0f };
    };

    explicit NullAudioOutput(Pace pace = Pace::RealTime, std::shared_ptr<Recording> recording = nullptr);
    ~NullAudioOutput() override;

    bool start(const Format& format, BufferDone onBufferDone) override;
    bool enqueue(std::vector<uint8_t> samples) override;
    void pause() override;
    void resume() override;
    void flush() override;
    void setVolume(float volume) override;
    void stop() override;

private:
    void run();
    void play(const std::vector<uint8_t>& buffer);

    Pace m_pace;
    std::shared_ptr<Recording> m_recording;
    Format m_format;
    BufferDone m_onBufferDone;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::vector<uint8_t>> m_queue;
    size_t m_dropped { 0 };
    // Counts flushes, so that the buffer being played learns of one.
    unsigned long m_flushes { 0 };
    bool m_paused { false };
    bool m_stopping { false };
    std::thread m_thread;
};
