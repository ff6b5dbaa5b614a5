#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A sound sink for 16-bit signed interleaved PCM, fed one buffer at a time,
// in the manner of an output audio queue. Every enqueued buffer is reported
// back exactly once through the buffer-done callback: when it has been
// played, or when flush drops it. Callbacks run on the output's own thread.
class AudioOutput {
public:
    struct Format {
        int sampleRate { 0 };
        int channels { 0 };
        int bytesPerFrame() const { return channels * 2; }
    };
    using BufferDone = std::function<void()>;
    using Factory = std::function<std::unique_ptr<AudioOutput>()>;

    virtual ~AudioOutput() = default;

    // Opens the device for `format` and starts it; false when it cannot play.
    virtual bool start(const Format& format, BufferDone onBufferDone) = 0;
    virtual bool enqueue(std::vector<uint8_t> samples) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Drops every queued buffer (each still gets its buffer-done call).
    virtual void flush() = 0;
    virtual void setVolume(float volume) = 0;
    // How long a sample handed over as done still takes to be heard.
    virtual double latencySeconds() const { return 0; }
    // Stops at once; no callback runs after stop returns.
    virtual void stop() = 0;

    // The sink for a new player: the installed factory's, else SDL unless
    // ORVIK_AUDIO=null asks for the silent real-time sink or the machine has
    // no sound device (then too the silent sink keeps the pictures timed).
    static std::unique_ptr<AudioOutput> create();
    static void setFactory(Factory factory);
};
