#pragma once

class ActivityViewController;

// Told when the activity page dismisses itself (it was presented alone).
class ActivityViewDelegate {
public:
    virtual ~ActivityViewDelegate() = default;
    virtual void dismissActivityViewWithActivityViewController(ActivityViewController&) { }
};
