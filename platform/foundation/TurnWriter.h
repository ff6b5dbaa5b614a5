#pragma once

#include <functional>
#include <memory>

// Gathers a file's writes into one per turn of the main thread's run loop:
// each change asks for a write, and the changes made until the next turn
// reach the file together (each write costs a sync to disk, and a launch
// makes dozens of changes). A process killed within that turn loses them;
// what is still pending when the process ends (Process::exitImmediately)
// is written then.
//
// `write` writes the owner's current state under the owner's own lock and
// says whether it could; a failed write stays pending. It is never called
// while the owner's lock is held by a caller of TurnWriter, nor after the
// TurnWriter has gone: an owner that goes drops what is pending unless it
// flushes first. Thread-safe.
class TurnWriter {
public:
    explicit TurnWriter(std::function<bool()> write);
    ~TurnWriter();
    TurnWriter(const TurnWriter&) = delete;
    TurnWriter& operator=(const TurnWriter&) = delete;

    // A change to write; the write happens on the main thread's next turn.
    void schedule();
    // Writes now if a change is pending: true when nothing is pending
    // afterwards.
    bool flush();
    bool isPending() const;

    // Writes what every living TurnWriter has pending (the process is about
    // to end, or its files to be moved away).
    static void flushAll();

private:
    struct State;
    struct Registry;
    static Registry& registry();

    std::shared_ptr<State> m_state;
};
