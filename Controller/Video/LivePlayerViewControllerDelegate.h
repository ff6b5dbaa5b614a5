#pragma once

class LivePlayerViewController;

// The live room behind a live player view.
class LivePlayerViewControllerDelegate {
public:
    virtual ~LivePlayerViewControllerDelegate() = default;
    virtual void subscribeButtonPressed(LivePlayerViewController&) { }
};
