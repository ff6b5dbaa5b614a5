#pragma once

#include "platform/ui/UIViewAnimator.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Timer;

// Animations played over time, for a window: the views already hold their
// final values; presentation() answers the values in between, which the
// renderer draws. Time is Clock::current()'s, so a test clock steps an
// animation and the system clock plays it in real time.
//
// View animations follow their curve (ease-in-out unless the options say
// otherwise), show their starting values during a delay, repeat and
// reverse as asked, and complete with true on a run-loop timer when their
// time is up, whether or not anything was drawn meanwhile. A property that
// is animated again while an earlier animation of it plays starts from
// where it is shown, so it never jumps. Transitions complete on time but
// draw no effect.
//
// Layer animations (basic, key-frame and groups, on the key paths of
// presentationValue()) show their values while they run, and at the end
// keep them only when filled forwards and not removed on completion; their
// beginTime counts from when they are added.
class RealtimeAnimator : public UIViewAnimator, public std::enable_shared_from_this<RealtimeAnimator> {
public:
    void animate(UIViewAnimationRecord record, std::function<void(bool finished)> completion) override;
    void addLayerAnimation(UIView& view, const std::string& key, const std::shared_ptr<CAAnimation>& animation) override;
    UIViewPresentation presentation(const UIView& view) const override;

    // Whether something moves now: the window draws every frame while it
    // does.
    bool isAnimating();

private:
    struct ViewAnimation {
        UIViewAnimationRecord record;
        // The changed views, side by side with record.changes, for quick
        // matching while drawing.
        std::vector<const UIView*> targets;
        double start { 0 };
        double cycles { 0 };
    };

    struct LayerAnimation {
        std::weak_ptr<UIView> view;
        const UIView* target { nullptr };
        std::weak_ptr<CAAnimation> animation;
        double start { 0 };
    };

    static double now();
    void startsFromShownValues(UIViewAnimationRecord& record) const;
    void scheduleCompletion(const std::shared_ptr<ViewAnimation>& animation, double after, std::function<void(bool)> completion);
    void scheduleLayerCallbacks(UIView& view, const std::string& key, const std::shared_ptr<CAAnimation>& animation);
    void applyViewAnimations(const UIView& view, UIViewPresentation& shown, double time) const;
    void applyLayerAnimations(const UIView& view, UIViewPresentation& shown, double time) const;
    void removeFinished();

    std::vector<std::shared_ptr<ViewAnimation>> m_viewAnimations;
    std::vector<LayerAnimation> m_layerAnimations;
};
