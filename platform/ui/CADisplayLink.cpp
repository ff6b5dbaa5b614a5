/*
 * Calls the added links on display frames, driven by an installed frame source or, without one, by
 * a repeating timer. One shared state holds the links and the driver, and frames are asked for
 * only while some link is unpaused. Adding, removing or pausing a link checks that need again. A
 * frame goes from displayFrame to each link, which counts it and calls back once its interval is
 * reached.
 */
#include "platform/ui/CADisplayLink.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

#include <algorithm>
#include <vector>

namespace {

struct Frames {
    // Added links, paused or not; the run loop's references.
    std::vector<std::shared_ptr<CADisplayLink>> links;
    std::function<void(bool)> source;
    std::shared_ptr<Timer> timer;
    // The need as last worked out, so that a source hears only of changes.
    bool wanted { false };
};

Frames& frames()
{
    static Frames state;
    return state;
}

}

std::shared_ptr<CADisplayLink> CADisplayLink::displayLinkWithTarget(Callback callback)
{
    // The constructor is private, out of make_shared's reach; shared_from_this later relies on
    // this shared owner.
    return std::shared_ptr<CADisplayLink>(new CADisplayLink(std::move(callback)));
}

CADisplayLink::CADisplayLink(Callback callback)
    : m_callback(std::move(callback))
{
}

CADisplayLink::~CADisplayLink() = default;

void CADisplayLink::addToRunLoop()
{
    if (!m_valid || m_added)
        return;
    m_added = true;
    m_framesSinceCall = 0;
    frames().links.push_back(shared_from_this());
    runningLinksChanged();
}

void CADisplayLink::removeFromRunLoop()
{
    if (!m_added)
        return;
    m_added = false;
    // The list may hold the last reference.
    auto self = shared_from_this();
    std::erase(frames().links, self);
    runningLinksChanged();
}

void CADisplayLink::invalidate()
{
    m_valid = false;
    removeFromRunLoop();
    m_callback = nullptr;
}

void CADisplayLink::setPaused(bool paused)
{
    if (m_paused == paused)
        return;
    m_paused = paused;
    // Counting starts afresh, so a resumed link waits a full interval.
    m_framesSinceCall = 0;
    runningLinksChanged();
}

void CADisplayLink::setFrameInterval(long interval)
{
    m_frameInterval = std::max(1L, interval);
}

void CADisplayLink::frame(double timestamp)
{
    if (!m_valid || !m_added || m_paused)
        return;
    // With an interval of 3, two frames return here and the third calls back.
    if (++m_framesSinceCall < m_frameInterval)
        return;
    m_framesSinceCall = 0;
    m_timestamp = timestamp;
    // The callback may invalidate this link (and release its own closure).
    auto self = shared_from_this();
    Callback callback = m_callback;
    if (callback)
        callback(*this);
}

bool CADisplayLink::framesWanted()
{
    const auto& links = frames().links;
    return std::any_of(links.begin(), links.end(), [](const auto& link) { return !link->m_paused; });
}

void CADisplayLink::displayFrame()
{
    double timestamp = Clock::current()->monotonicTime();
    // Links added by a callback wait for the next frame.
    auto links = frames().links;
    for (const auto& link : links)
        link->frame(timestamp);
}

void CADisplayLink::setFrameSource(std::function<void(bool wanted)> source)
{
    Frames& state = frames();
    state.source = std::move(source);
    if (state.timer)
        state.timer->invalidate();
    state.timer.reset();
    // With the timer gone and this false, runningLinksChanged starts a new timer if a link still
    // runs.
    state.wanted = false;
    if (!state.source) {
        runningLinksChanged();
        return;
    }
    state.wanted = framesWanted();
    state.source(state.wanted);
}

// Starts or stops the frames as links come and go.
void CADisplayLink::runningLinksChanged()
{
    Frames& state = frames();
    bool wanted = framesWanted();
    if (state.source) {
        // Pausing one of two running links leaves the need unchanged, so the source is not called.
        if (wanted != state.wanted) {
            state.wanted = wanted;
            state.source(wanted);
        }
        return;
    }
    state.wanted = wanted;
    if (wanted && !state.timer)
        state.timer = Timer::scheduledTimer(kFrameDuration, true, [](Timer&) { displayFrame(); });
    if (!wanted && state.timer) {
        state.timer->invalidate();
        state.timer.reset();
    }
}
