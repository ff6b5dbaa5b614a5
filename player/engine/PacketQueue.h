#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

struct AVPacket;

// A FIFO of demuxed packets between the read thread and one decoder thread.
// It has no size limit: the reader limits itself by the engine's count of
// packets in flight. The engine's flush marker passes through as it is.
class PacketQueue {
public:
    explicit PacketQueue(const AVPacket* flushPacket);
    ~PacketQueue();

    PacketQueue(const PacketQueue&) = delete;
    PacketQueue& operator=(const PacketQueue&) = delete;

    // Takes a reference to the packet's data; 0, or -1 when out of memory.
    int put(AVPacket* packet);
    // 1 with a packet (the caller frees it unless it is the flush marker),
    // 0 when empty and not blocking, -1 once aborted.
    int get(AVPacket** packet, bool block);
    // Returns once the queue holds a packet or is aborted, or after
    // `longest`: a decoder thread with nothing to do sleeps until a packet
    // comes instead of waking again and again to look.
    void waitForPacket(std::chrono::microseconds longest);
    void flush();
    void abort();
    int count() const;

private:
    void release(AVPacket* packet);

    const AVPacket* m_flushPacket;
    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    std::deque<AVPacket*> m_packets;
    bool m_aborted { false };
};
