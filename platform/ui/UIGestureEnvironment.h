#pragma once

#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UITouch.h"

#include <map>
#include <memory>
#include <vector>

class UIEvent;
class UIWindow;

// The referee between gesture recognizers and views for all windows: hands
// each touch phase to the touch's recognizers, then to its view, applies
// recognizers' state requests (preventing, failure requirements, delegate
// questions) and holds back or cancels the views' touches as the
// recognizers ask. See UIGestureRecognizer for the rules.
class UIGestureEnvironment {
public:
    static UIGestureEnvironment& shared();

    // Called by UIWindow::sendEvent for every touch event. New touches must
    // already have their view and recognizers.
    void processEvent(const UIEvent& event);
    void requestState(UIGestureRecognizer& recognizer, UIGestureRecognizerState state);
    // The recognizers of `view` and its ancestors that may receive `touch`.
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizersForTouch(UIView& view, const UITouch& touch) const;

private:
    struct TouchRecord {
        std::shared_ptr<UITouch> touch;
        bool beganDelivered { false };
        bool cancelledForView { false };
        std::vector<UITouchPhase> queued {};
    };

    void deliverToRecognizers(const UIEvent& event, const UITouchSet& touches, UITouchPhase phase);
    void deliverToViews(const UIEvent& event, const UITouchSet& touches, UITouchPhase phase);
    void sendToView(UIView& view, const UITouchSet& touches, UITouchPhase phase, const UIEvent* event);
    bool isDelaying(const UITouch& touch, UITouchPhase phase) const;
    void flushDelayedTouches();

    void attemptRecognition(UIGestureRecognizer& recognizer, UIGestureRecognizerState state);
    void begin(UIGestureRecognizer& recognizer, UIGestureRecognizerState state);
    void fail(UIGestureRecognizer& recognizer);
    bool shouldBegin(UIGestureRecognizer& recognizer) const;
    bool isPreventedByActive(const UIGestureRecognizer& recognizer) const;
    bool requirementRecognized(const UIGestureRecognizer& recognizer) const;
    bool requirementsPending(const UIGestureRecognizer& recognizer) const;
    void failOthersOnSameTouches(UIGestureRecognizer& recognizer);
    void failDependents(const UIGestureRecognizer& recognizer);
    void resolveDependents();
    void cancelViewTouches(const UIGestureRecognizer& recognizer);
    void cleanUp();
    void track(UIGestureRecognizer& recognizer);

    static bool canRecognizeTogether(UIGestureRecognizer& a, UIGestureRecognizer& b);
    static bool sharesTouch(const UIGestureRecognizer& a, const UIGestureRecognizer& b);
    static bool isActive(UIGestureRecognizerState state);
    static bool isFinal(UIGestureRecognizerState state);

    std::vector<std::weak_ptr<UIGestureRecognizer>> m_recognizers;
    std::map<const UITouch*, TouchRecord> m_touchRecords;
    int m_eventDepth { 0 };
    const UIEvent* m_currentEvent { nullptr };
};
