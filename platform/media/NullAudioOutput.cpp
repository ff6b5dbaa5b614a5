/*
 * Imitates a sound device with a thread that takes queued buffers, waits as long as each would
 * sound, records it if asked and reports it done. The other methods only change state under
 * m_mutex and wake that thread, so buffer-done calls come from run alone. It makes them with the
 * lock released, which lets a callback enqueue the next buffer.
 */
#include "platform/media/NullAudioOutput.h"

#include <chrono>
#include <cstring>
#include <utility>

NullAudioOutput::NullAudioOutput(Pace pace, std::shared_ptr<Recording> recording)
    : m_pace(pace)
    , m_recording(std::move(recording))
{
}

NullAudioOutput::~NullAudioOutput()
{
    stop();
}

bool NullAudioOutput::start(const Format& format, BufferDone onBufferDone)
{
    // A joinable thread means the sink was already started. The format must be positive because
    // run divides by the frame size and the rate.
    if (format.sampleRate <= 0 || format.channels <= 0 || m_thread.joinable())
        return false;
    m_format = format;
    m_onBufferDone = std::move(onBufferDone);
    if (m_recording) {
        std::lock_guard lock(m_recording->mutex);
        m_recording->format = format;
    }
    m_thread = std::thread([this] { run(); });
    return true;
}

bool NullAudioOutput::enqueue(std::vector<uint8_t> samples)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return false;
        m_queue.push_back(std::move(samples));
    }
    // Woken after the lock is let go, the sink's thread takes the buffer at
    // once instead of sleeping again on the lock.
    m_wake.notify_one();
    return true;
}

void NullAudioOutput::pause()
{
    std::lock_guard lock(m_mutex);
    m_paused = true;
}

void NullAudioOutput::resume()
{
    std::lock_guard lock(m_mutex);
    m_paused = false;
    m_wake.notify_one();
}

void NullAudioOutput::flush()
{
    std::lock_guard lock(m_mutex);
    // Only counted here; run makes the calls. With one buffer playing and three queued, m_dropped
    // grows by 3, and the playing one, no longer in the queue, notices the new m_flushes and
    // reports itself.
    m_dropped += m_queue.size();
    m_queue.clear();
    ++m_flushes;
    m_wake.notify_one();
}

void NullAudioOutput::setVolume(float volume)
{
    if (!m_recording)
        return;
    // The level is only noted: recorded samples are kept unscaled.
    std::lock_guard lock(m_recording->mutex);
    m_recording->volume = volume;
}

void NullAudioOutput::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_wake.notify_one();
    }
    // Joined without the lock, which the thread needs to finish. Must not be called from the
    // buffer-done callback, as that runs on the very thread joined here.
    if (m_thread.joinable())
        m_thread.join();
}

void NullAudioOutput::run()
{
    using SteadyClock = std::chrono::steady_clock;
    auto deadline = SteadyClock::now();
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        // Handled ahead of the pause check, so a flush is reported even while paused.
        if (m_dropped > 0) {
            size_t dropped = std::exchange(m_dropped, 0);
            lock.unlock();
            for (size_t i = 0; i < dropped; ++i)
                m_onBufferDone();
            lock.lock();
            continue;
        }
        if (m_paused || m_queue.empty()) {
            m_wake.wait(lock);
            // Time spent paused or without buffers is not owed: the next buffer is timed from now.
            deadline = SteadyClock::now();
            continue;
        }
        std::vector<uint8_t> buffer = std::move(m_queue.front());
        m_queue.pop_front();
        unsigned long flushes = m_flushes;
        if (m_pace == Pace::RealTime) {
            // Deadlines add up buffer lengths, so sleeping late never makes
            // the sink slower than the sample rate.
            long frames = static_cast<long>(buffer.size()) / m_format.bytesPerFrame();
            // At most 50 ms of lateness is made up. A 4096-byte stereo buffer at 48000 Hz is 1024
            // frames and moves the deadline on by 21333 microseconds.
            deadline = std::max(deadline, SteadyClock::now() - std::chrono::milliseconds(50));
            deadline += std::chrono::microseconds(frames * 1'000'000L / m_format.sampleRate);
            // A pause does not end this wait: the current buffer plays out first.
            m_wake.wait_until(lock, deadline, [&] { return m_stopping || m_flushes != flushes; });
        }
        // A flush drops the buffer being played too, as a device's does.
        bool dropped = m_flushes != flushes;
        lock.unlock();
        if (!dropped)
            play(buffer);
        m_onBufferDone();
        lock.lock();
    }
}

void NullAudioOutput::play(const std::vector<uint8_t>& buffer)
{
    if (!m_recording)
        return;
    std::lock_guard lock(m_recording->mutex);
    m_recording->framesPlayed += static_cast<long>(buffer.size()) / m_format.bytesPerFrame();
    if (!m_recording->keepSamples)
        return;
    // Counts whole samples, so an odd last byte is left out.
    size_t count = buffer.size() / sizeof(int16_t);
    size_t old = m_recording->samples.size();
    m_recording->samples.resize(old + count);
    std::memcpy(m_recording->samples.data() + old, buffer.data(), count * sizeof(int16_t));
}
