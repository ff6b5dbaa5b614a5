/*
 * Collects write requests and runs them once on the main run loop's next turn. schedule() marks
 * the shared state pending and posts at most one task; that task, flush() and flushAll() all end
 * in State::flush(), which does the writing. The posted task and the registry hold only weak
 * pointers, so neither keeps a state alive.
 */
#include "platform/foundation/TurnWriter.h"

#include "platform/foundation/RunLoop.h"

#include <atomic>
#include <mutex>
#include <vector>

struct TurnWriter::State {
    // Held while writing, so that a flush returns only once the file holds
    // what was pending, and the owner never goes during a write.
    std::mutex writing;
    std::function<bool()> write;
    std::atomic<bool> pending { false };
    std::atomic<bool> scheduled { false };

    bool flush()
    {
        std::lock_guard lock(writing);
        // Cleared before the write, so a change arriving during it marks the state pending again.
        if (!write || !pending.exchange(false))
            return !pending;
        if (write())
            return true;
        pending = true;
        return false;
    }
};

// Every living TurnWriter's state, for flushAll().
struct TurnWriter::Registry {
    std::mutex lock;
    std::vector<std::weak_ptr<State>> states;
};

TurnWriter::Registry& TurnWriter::registry()
{
    static auto* registry = new Registry;
    return *registry;
}

TurnWriter::TurnWriter(std::function<bool()> write)
    : m_state(std::make_shared<State>())
{
    m_state->write = std::move(write);
    Registry& living = registry();
    std::lock_guard lock(living.lock);
    std::erase_if(living.states, [](const auto& state) { return state.expired(); });
    living.states.push_back(m_state);
}

TurnWriter::~TurnWriter()
{
    // Waits for a running write. Clearing the function then stops a flushAll() that still holds
    // the state from calling into the owner.
    std::lock_guard lock(m_state->writing);
    m_state->write = nullptr;
}

void TurnWriter::schedule()
{
    m_state->pending = true;
    if (m_state->scheduled.exchange(true))
        return;
    RunLoop::main().post([weakState = std::weak_ptr<State>(m_state)] {
        auto state = weakState.lock();
        if (!state)
            return;
        // Reset before flushing, so that a schedule() during the write posts a new turn.
        state->scheduled = false;
        state->flush();
    });
}

bool TurnWriter::flush()
{
    return m_state->flush();
}

bool TurnWriter::isPending() const
{
    return m_state->pending;
}

void TurnWriter::flushAll()
{
    // Strong pointers are gathered under the registry lock and flushed after it is released, so no
    // write runs with the registry locked.
    std::vector<std::shared_ptr<State>> alive;
    {
        Registry& living = registry();
        std::lock_guard lock(living.lock);
        for (const auto& state : living.states) {
            if (auto locked = state.lock())
                alive.push_back(std::move(locked));
        }
    }
    for (const auto& state : alive)
        state->flush();
}
