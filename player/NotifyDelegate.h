#pragma once

// Receives the player's events: an event code and two arguments (the codes
// are in PlayerEvents.h). Callable from any thread.
class NotifyDelegate {
public:
    virtual ~NotifyDelegate() = default;
    virtual void postEvent_arg1_arg2(int event, int arg1, int arg2) = 0;
};
