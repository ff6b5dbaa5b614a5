#pragma once

#include "platform/media/AudioOutput.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// The engine's sound output: 16-bit interleaved PCM at the stream's own rate
// and channel count, one decoded frame per buffer, at most two buffers in
// flight. Buffers in flight are counted by real completions only, so a flush
// (which completes the dropped buffers) can never make the count wrong.
class AudioDriver {
public:
    AudioDriver(int sampleRate, int channels, std::unique_ptr<AudioOutput> output);
    ~AudioDriver();

    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

    // -1 not usable, 0 ready.
    int state() const { return m_state; }
    // Asked while a write waits; true stops the wait (the engine aborts).
    void setInterruptTest(std::function<bool()> test);

    void write(const uint8_t* data, size_t size);
    void pause();
    void resume();
    void setVolume(float volume);

    int buffersInFlight() const { return m_buffersInFlight; }
    // Seconds of written sound not yet heard: the queued buffers less what
    // has played of the first one since it began.
    double pendingSeconds() const;

private:
    void bufferDone();

    std::unique_ptr<AudioOutput> m_output;
    AudioOutput::Format m_format;
    std::function<bool()> m_interruptTest;
    int m_state { -1 };
    std::atomic<int> m_buffersInFlight { 0 };
    std::atomic<bool> m_paused { false };
    mutable std::mutex m_pendingMutex;
    std::condition_variable m_bufferFinished;
    std::deque<size_t> m_pendingSizes;
    size_t m_pendingBytes { 0 };
    std::chrono::steady_clock::time_point m_frontStarted;
};
