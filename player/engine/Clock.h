#pragma once

#include <mutex>

namespace tavo {

// A stopwatch in seconds: the facade's play-time counter and the engine's
// master clock when a source has no sound. Safe to use from several threads.
// (In the media library's namespace: the platform's Clock is the time source.)
class Clock {
public:
    void reset();
    // Takes effect only while the clock has not been started.
    void setBase(double seconds);
    void start();
    void pause();
    double read() const;

private:
    static double now();

    mutable std::mutex m_mutex;
    double m_baseTime { 0 };
    double m_startTime { 0 };
    bool m_started { false };
    bool m_paused { false };
};

}
