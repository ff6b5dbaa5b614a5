/*
 * Hands packets from one thread to another in order, under one mutex and a condition that wakes
 * the taker. put() queues its own reference, get() passes that on to the caller, and flush() frees
 * what nobody took. Abort is final: afterwards get() returns -1 even while packets remain.
 */
#include "player/engine/PacketQueue.h"

extern "C" {
#include <libavcodec/packet.h>
}

PacketQueue::PacketQueue(const AVPacket* flushPacket)
    : m_flushPacket(flushPacket)
{
}

PacketQueue::~PacketQueue()
{
    abort();
    flush();
}

int PacketQueue::put(AVPacket* packet)
{
    AVPacket* queued = packet;
    // The marker is recognised by its address, so it is queued itself and never copied or freed
    // here.
    if (packet != m_flushPacket) {
        queued = av_packet_alloc();
        if (!queued)
            return -1;
        if (av_packet_ref(queued, packet) < 0) {
            av_packet_free(&queued);
            return -1;
        }
    }
    std::lock_guard lock(m_mutex);
    m_packets.push_back(queued);
    m_condition.notify_one();
    return 0;
}

int PacketQueue::get(AVPacket** packet, bool block)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_aborted)
            return -1;
        if (!m_packets.empty()) {
            *packet = m_packets.front();
            m_packets.pop_front();
            return 1;
        }
        if (!block)
            return 0;
        m_condition.wait(lock);
    }
}

void PacketQueue::waitForPacket(std::chrono::microseconds longest)
{
    std::unique_lock lock(m_mutex);
    m_condition.wait_for(lock, longest, [this] { return m_aborted || !m_packets.empty(); });
}

void PacketQueue::flush()
{
    std::deque<AVPacket*> dropped;
    {
        std::lock_guard lock(m_mutex);
        // Swapped out under the lock and freed after it, so put() and get() wait only for the
        // swap.
        dropped.swap(m_packets);
    }
    for (AVPacket* packet : dropped)
        release(packet);
}

void PacketQueue::abort()
{
    std::lock_guard lock(m_mutex);
    m_aborted = true;
    m_condition.notify_one();
}

int PacketQueue::count() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_packets.size());
}

void PacketQueue::release(AVPacket* packet)
{
    if (packet != m_flushPacket)
        av_packet_free(&packet);
}
