/*
 * Hands decoded sound to the output with at most two buffers queued. write() waits for room, notes
 * the buffer's size and enqueues it; bufferDone(), the output's completion callback, takes the
 * front size off and wakes the writer. The noted sizes and the front buffer's starting time let
 * pendingSeconds() work out what is still unheard. If construction fails, the state stays -1 and
 * writing, pausing, resuming and volume changes do nothing.
 */
#include "player/engine/AudioDriver.h"

#include <algorithm>

namespace {

constexpr int kMostBuffersInFlight = 2;
constexpr std::chrono::milliseconds kInterruptRecheck { 5 };

}

AudioDriver::AudioDriver(int sampleRate, int channels, std::unique_ptr<AudioOutput> output)
    : m_output(std::move(output))
{
    m_format.sampleRate = sampleRate;
    m_format.channels = channels;
    if (sampleRate <= 0 || channels <= 0 || !m_output)
        return;
    if (!m_output->start(m_format, [this] { bufferDone(); }))
        return;
    m_state = 0;
}

AudioDriver::~AudioDriver()
{
    // Stopped before the members go, because the completion callback uses them.
    if (m_output)
        m_output->stop();
    m_state = -1;
}

void AudioDriver::setInterruptTest(std::function<bool()> test)
{
    m_interruptTest = std::move(test);
}

void AudioDriver::write(const uint8_t* data, size_t size)
{
    if (m_state != 0)
        return;
    // A buffer is a decoded frame, tens of milliseconds of sound: the writer
    // sleeps until one is done, looking at the interrupt test now and then.
    for (;;) {
        {
            std::unique_lock lock(m_pendingMutex);
            if (m_bufferFinished.wait_for(lock, kInterruptRecheck, [this] { return m_buffersInFlight < kMostBuffersInFlight; }))
                break;
        }
        // Asked outside the lock, so completions can go on meanwhile. On true the frame is
        // dropped.
        if (m_interruptTest && m_interruptTest())
            return;
    }
    {
        std::lock_guard lock(m_pendingMutex);
        // With nothing queued this buffer is the front one from now on; otherwise bufferDone()
        // sets the time when its turn comes.
        if (m_pendingSizes.empty())
            m_frontStarted = std::chrono::steady_clock::now();
        m_pendingSizes.push_back(size);
        m_pendingBytes += size;
    }
    ++m_buffersInFlight;
    if (!m_output->enqueue(std::vector<uint8_t>(data, data + size)))
        bufferDone();
}

void AudioDriver::bufferDone()
{
    {
        std::lock_guard lock(m_pendingMutex);
        if (!m_pendingSizes.empty()) {
            m_pendingBytes -= m_pendingSizes.front();
            m_pendingSizes.pop_front();
            m_frontStarted = std::chrono::steady_clock::now();
        }
        --m_buffersInFlight;
    }
    m_bufferFinished.notify_one();
}

void AudioDriver::pause()
{
    // The exchange tests and sets in one step, so a repeated pause does not flush again.
    if (m_state != 0 || m_paused.exchange(true))
        return;
    m_output->pause();
    m_output->flush();
}

void AudioDriver::resume()
{
    if (m_state != 0 || !m_paused.exchange(false))
        return;
    m_output->resume();
}

void AudioDriver::setVolume(float volume)
{
    if (m_state == 0)
        m_output->setVolume(volume);
}

double AudioDriver::pendingSeconds() const
{
    double bytesPerSecond = static_cast<double>(m_format.bytesPerFrame() * m_format.sampleRate);
    double queued = 0;
    {
        std::lock_guard lock(m_pendingMutex);
        queued = static_cast<double>(m_pendingBytes) / bytesPerSecond;
        if (!m_pendingSizes.empty() && !m_paused) {
            double front = static_cast<double>(m_pendingSizes.front()) / bytesPerSecond;
            double played = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_frontStarted).count();
            // Two buffers of 0.1 seconds, the first begun 0.04 seconds ago, leave 0.16. The cap
            // keeps a late completion from eating into the second buffer.
            queued -= std::min(played, front);
        }
    }
    return queued + (m_state == 0 ? m_output->latencySeconds() : 0);
}
