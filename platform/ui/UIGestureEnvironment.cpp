/*
 * Decides which gesture recognizers win a touch and what the touched views get to hear.
 * processEvent hands each phase to the recognizers first and then to the views. State requests
 * enter through requestState; attemptRecognition lets a recognizer begin, wait for others to fail,
 * or fail itself, and the outcome spreads to rivals, dependents and held-back view touches.
 * m_touchRecords remembers what each touch's view was sent, and m_recognizers lists those taking
 * part in the gesture. m_eventDepth counts nested calls, so that cleanUp resets recognizers after
 * the outermost one.
 */
#include "platform/ui/UIGestureEnvironment.h"

#include "platform/ui/UIEvent.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIView.h"

#include <algorithm>

using State = UIGestureRecognizerState;

UIGestureEnvironment& UIGestureEnvironment::shared()
{
    static UIGestureEnvironment environment;
    return environment;
}

// Ended counts as active as well as final: a tap that has just been recognized keeps blocking its
// rivals until cleanUp resets it.
bool UIGestureEnvironment::isActive(State state)
{
    return state == State::Began || state == State::Changed || state == State::Ended;
}

bool UIGestureEnvironment::isFinal(State state)
{
    return state == State::Ended || state == State::Cancelled || state == State::Failed;
}

// Walks from the touched view outwards, so recognizers on inner views come first. Disabled ones
// and those whose delegate declines the touch are left out.
std::vector<std::shared_ptr<UIGestureRecognizer>> UIGestureEnvironment::recognizersForTouch(UIView& view, const UITouch& touch) const
{
    std::vector<std::shared_ptr<UIGestureRecognizer>> result;
    for (UIView* ancestor = &view; ancestor; ancestor = ancestor->superview()) {
        for (const auto& recognizer : ancestor->gestureRecognizers()) {
            if (!recognizer->isEnabled())
                continue;
            auto delegate = recognizer->delegate();
            if (delegate && !delegate->gestureRecognizer_shouldReceiveTouch(*recognizer, touch))
                continue;
            result.push_back(recognizer);
        }
    }
    return result;
}

void UIGestureEnvironment::track(UIGestureRecognizer& recognizer)
{
    // Keeps each recognizer in the list once. The entries are weak, so taking part in a gesture
    // does not keep a recognizer alive.
    bool known = std::any_of(m_recognizers.begin(), m_recognizers.end(), [&](const auto& weak) { return weak.lock().get() == &recognizer; });
    if (!known)
        m_recognizers.push_back(recognizer.weak_from_this());
}

// Event delivery ---------------------------------------------------------

void UIGestureEnvironment::processEvent(const UIEvent& event)
{
    ++m_eventDepth;
    // Saved and restored, so an event processed from within a handler leaves the outer one in
    // place. Held-back and cancelled touches are sent with m_currentEvent.
    const UIEvent* outerEvent = m_currentEvent;
    m_currentEvent = &event;
    // The order is fixed: when one finger lands and another lifts in the same event, the landing
    // is delivered first. Stationary touches have nothing to report and are left out.
    for (UITouchPhase phase : { UITouchPhase::Began, UITouchPhase::Moved, UITouchPhase::Ended, UITouchPhase::Cancelled }) {
        UITouchSet touches;
        for (const auto& touch : event.allTouches()) {
            if (touch->phase() == phase && touch->view())
                touches.push_back(touch);
        }
        if (touches.empty())
            continue;
        if (phase == UITouchPhase::Began) {
            // A new record gives the touch an empty queue and cleared flags. It shares ownership
            // of the touch, so the raw pointer used as the key stays valid as long as the record
            // exists.
            for (const auto& touch : touches)
                m_touchRecords[touch.get()] = TouchRecord { touch };
        }
        // Recognizers go first so that one which begins on this phase can cancel the touch before
        // the view hears of it. A pan that begins on a move thus keeps that move from the view, if
        // it cancels touches in view.
        deliverToRecognizers(event, touches, phase);
        deliverToViews(event, touches, phase);
    }
    m_currentEvent = outerEvent;
    --m_eventDepth;
    cleanUp();
}

void UIGestureEnvironment::deliverToRecognizers(const UIEvent& event, const UITouchSet& touches, UITouchPhase phase)
{
    // Collects the touches per recognizer, so a two-finger gesture gets one call with both. The
    // shared pointers keep recognizers alive while handlers run.
    std::vector<std::pair<std::shared_ptr<UIGestureRecognizer>, UITouchSet>> groups;
    for (const auto& touch : touches) {
        for (const auto& recognizer : touch->gestureRecognizers()) {
            auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == recognizer; });
            if (group == groups.end())
                group = groups.insert(groups.end(), { recognizer, {} });
            group->second.push_back(touch);
        }
    }
    bool lifting = phase == UITouchPhase::Ended || phase == UITouchPhase::Cancelled;
    for (auto& [recognizer, mine] : groups) {
        UIGestureRecognizer& r = *recognizer;
        if (phase == UITouchPhase::Began) {
            // Added before the handler runs, since sharesTouch depends on this list, and added
            // even for one that no longer listens, so that cleanUp waits until its fingers have
            // lifted.
            r.m_touches.insert(r.m_touches.end(), mine.begin(), mine.end());
            track(r);
        }
        // A recognizer that has finished, or that waits for others to fail, hears nothing more of
        // these touches.
        bool listening = r.m_enabled && r.m_view && !isFinal(r.m_state) && !r.m_pendingState;
        if (listening) {
            switch (phase) {
            case UITouchPhase::Began: r.touchesBegan_withEvent(mine, event); break;
            case UITouchPhase::Moved: r.touchesMoved_withEvent(mine, event); break;
            case UITouchPhase::Ended: r.touchesEnded_withEvent(mine, event); break;
            case UITouchPhase::Cancelled: r.touchesCancelled_withEvent(mine, event); break;
            case UITouchPhase::Stationary: break;
            }
        }
        if (lifting) {
            // The location is saved before the lifted touches leave the list, because afterwards
            // there may be none left to average.
            r.m_lastLocation = UIGestureRecognizer::centroid(r.m_touches);
            std::erase_if(r.m_touches, [&](const auto& touch) { return std::find(mine.begin(), mine.end(), touch) != mine.end(); });
        }
    }
}

bool UIGestureEnvironment::isDelaying(const UITouch& touch, UITouchPhase phase) const
{
    for (const auto& recognizer : touch.gestureRecognizers()) {
        // Recognizers that are still undecided can hold a touch back; once one begins or fails,
        // its hold is gone.
        if (!recognizer->m_enabled || !recognizer->m_view || recognizer->m_state != State::Possible)
            continue;
        bool holdsBegan = (phase == UITouchPhase::Began || phase == UITouchPhase::Moved) && recognizer->m_delaysTouchesBegan;
        bool holdsEnded = phase == UITouchPhase::Ended && recognizer->m_delaysTouchesEnded;
        if (holdsBegan || holdsEnded)
            return true;
    }
    return false;
}

void UIGestureEnvironment::deliverToViews(const UIEvent& event, const UITouchSet& touches, UITouchPhase phase)
{
    std::vector<std::pair<std::shared_ptr<UIView>, UITouchSet>> groups;
    for (const auto& touch : touches) {
        auto found = m_touchRecords.find(touch.get());
        if (found == m_touchRecords.end())
            continue;
        TouchRecord& record = found->second;
        // A touch taken over by a recognizer stays silent for its view until its record goes.
        if (record.cancelledForView || !touch->deliversToView())
            continue;
        // Once a phase is queued, the later ones must queue behind it even if no recognizer delays
        // them; otherwise the view could get Ended before its Began.
        if (!record.queued.empty() || isDelaying(*touch, phase)) {
            record.queued.push_back(phase);
            continue;
        }
        if (phase == UITouchPhase::Began)
            record.beganDelivered = true;
        auto view = touch->sharedView();
        if (!view)
            continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == view; });
        if (group == groups.end())
            group = groups.insert(groups.end(), { view, {} });
        group->second.push_back(touch);
    }
    // The groups own their views, so a view removed by its own handler outlives the call.
    for (const auto& [view, mine] : groups)
        sendToView(*view, mine, phase, &event);
    if (phase == UITouchPhase::Ended || phase == UITouchPhase::Cancelled) {
        for (const auto& touch : touches) {
            // Looked up again because the view handlers above may have changed the map. A record
            // with queued phases outlives the touch until flushDelayedTouches or cancelViewTouches
            // deals with it.
            auto found = m_touchRecords.find(touch.get());
            if (found != m_touchRecords.end() && found->second.queued.empty())
                m_touchRecords.erase(found);
        }
    }
}

void UIGestureEnvironment::sendToView(UIView& view, const UITouchSet& touches, UITouchPhase phase, const UIEvent* event)
{
    switch (phase) {
    case UITouchPhase::Began: view.touchesBegan_withEvent(touches, event); break;
    case UITouchPhase::Moved: view.touchesMoved_withEvent(touches, event); break;
    case UITouchPhase::Ended: view.touchesEnded_withEvent(touches, event); break;
    case UITouchPhase::Cancelled: view.touchesCancelled_withEvent(touches, event); break;
    case UITouchPhase::Stationary: break;
    }
}

void UIGestureEnvironment::flushDelayedTouches()
{
    // Works on a copy of the keys and searches afresh at each step, since a view's handler can
    // lead back here and erase records.
    std::vector<const UITouch*> keys;
    for (const auto& [key, record] : m_touchRecords)
        keys.push_back(key);
    for (const UITouch* key : keys) {
        while (true) {
            auto found = m_touchRecords.find(key);
            if (found == m_touchRecords.end() || found->second.queued.empty() || found->second.cancelledForView)
                break;
            std::shared_ptr<UITouch> touch = found->second.touch;
            UITouchPhase phase = found->second.queued.front();
            // Stops at the first phase that is still held, which keeps the rest in order behind
            // it.
            if (isDelaying(*touch, phase))
                break;
            // Taken off the queue before it is sent, so a nested flush cannot deliver the same
            // phase twice.
            found->second.queued.erase(found->second.queued.begin());
            if (phase == UITouchPhase::Began)
                found->second.beganDelivered = true;
            if (phase == UITouchPhase::Ended || phase == UITouchPhase::Cancelled)
                m_touchRecords.erase(found);
            // The queued phase is passed on, not the touch's current one: a replayed Began can
            // arrive when the touch itself already says Ended.
            if (auto view = touch->sharedView())
                sendToView(*view, { touch }, phase, m_currentEvent);
        }
    }
}

// Every touch the recognizer was given, also one that has lifted while its
// end was held back for the view.
void UIGestureEnvironment::cancelViewTouches(const UIGestureRecognizer& recognizer)
{
    // Collected first and looked up again below, because sending a cancel may change the map.
    std::vector<std::shared_ptr<UITouch>> touches;
    for (const auto& [key, record] : m_touchRecords) {
        auto recognizers = record.touch->gestureRecognizers();
        bool given = std::any_of(recognizers.begin(), recognizers.end(), [&](const auto& r) { return r.get() == &recognizer; });
        if (given && !record.cancelledForView)
            touches.push_back(record.touch);
    }
    for (const auto& touch : touches) {
        auto found = m_touchRecords.find(touch.get());
        if (found == m_touchRecords.end())
            continue;
        bool beganDelivered = found->second.beganDelivered;
        bool finished = touch->phase() == UITouchPhase::Ended || touch->phase() == UITouchPhase::Cancelled;
        // A lifted touch with queued phases has no delivery ahead that would remove its record, so
        // it goes now. Otherwise the record stays marked, which makes deliverToViews skip the
        // touch until it ends.
        if (finished && !found->second.queued.empty())
            m_touchRecords.erase(found);
        else {
            found->second.cancelledForView = true;
            found->second.queued.clear();
        }
        // A view that was not told of the beginning gets no cancel either. If a delayed Began is
        // still queued when a tap is recognized, the view hears nothing at all.
        if (!beganDelivered)
            continue;
        if (auto view = touch->sharedView())
            sendToView(*view, { touch }, UITouchPhase::Cancelled, m_currentEvent);
    }
}

// State machine ----------------------------------------------------------

void UIGestureEnvironment::requestState(UIGestureRecognizer& recognizer, State state)
{
    // An action may drop the last other reference to the recognizer, so this one holds it until
    // the call is done.
    auto keepAlive = recognizer.weak_from_this().lock();
    ++m_eventDepth;
    State current = recognizer.m_state;
    bool continuing = current == State::Began || current == State::Changed;
    switch (state) {
    case State::Began:
        if (current == State::Possible)
            attemptRecognition(recognizer, state);
        break;
    case State::Ended:
        // A discrete gesture such as a tap goes straight from Possible to Ended and passes the
        // same arbitration as one that begins.
        if (current == State::Possible) {
            attemptRecognition(recognizer, state);
        } else if (continuing) {
            recognizer.m_state = State::Ended;
            recognizer.sendActions();
        }
        break;
    case State::Changed:
        // Without a preceding Began the change is ignored, so actions do not see a gesture that
        // lost the arbitration.
        if (continuing) {
            recognizer.m_state = State::Changed;
            recognizer.sendActions();
        }
        break;
    case State::Cancelled:
        // Cancelling before the gesture has begun counts as a failure: no action is sent, and
        // those waiting for it are released.
        if (current == State::Possible) {
            fail(recognizer);
        } else if (continuing) {
            recognizer.m_state = State::Cancelled;
            recognizer.sendActions();
        }
        break;
    case State::Failed:
        if (current == State::Possible)
            fail(recognizer);
        break;
    case State::Possible:
        break;
    }
    --m_eventDepth;
    // Does its work just for a request made outside an event or another request; otherwise the
    // outermost call cleans up.
    cleanUp();
}

bool UIGestureEnvironment::shouldBegin(UIGestureRecognizer& recognizer) const
{
    // The delegate, the recognizer's own view and then the other touched views can each veto. The
    // last step is where a UIControl turns down an ancestor's single tap.
    auto delegate = recognizer.delegate();
    if (delegate && !delegate->gestureRecognizerShouldBegin(recognizer))
        return false;
    UIView* view = recognizer.m_view;
    if (!view || !view->gestureRecognizerShouldBegin(recognizer))
        return false;
    for (const auto& touch : recognizer.m_touches) {
        UIView* touched = touch->view();
        if (touched && touched != view && !touched->gestureRecognizerShouldBegin(recognizer))
            return false;
    }
    return true;
}

bool UIGestureEnvironment::requirementRecognized(const UIGestureRecognizer& recognizer) const
{
    return std::any_of(recognizer.m_failureRequirements.begin(), recognizer.m_failureRequirements.end(), [](const auto& weak) {
        auto required = weak.lock();
        // One requirement that was recognized settles it: a single tap that needs a double tap to
        // fail has lost as soon as the double tap succeeds.
        return required && isActive(required->m_state);
    });
}

// A requirement counts only while it takes part in the current gesture; one
// that never saw these touches cannot fail and so does not hold anyone up.
bool UIGestureEnvironment::requirementsPending(const UIGestureRecognizer& recognizer) const
{
    return std::any_of(recognizer.m_failureRequirements.begin(), recognizer.m_failureRequirements.end(), [this](const auto& weak) {
        auto required = weak.lock();
        if (!required || !required->m_enabled || required->m_state != State::Possible)
            return false;
        return std::any_of(m_recognizers.begin(), m_recognizers.end(), [&](const auto& tracked) { return tracked.lock() == required; });
    });
}

// One delegate saying yes is enough. Each is asked with its own recognizer as the first argument.
bool UIGestureEnvironment::canRecognizeTogether(UIGestureRecognizer& a, UIGestureRecognizer& b)
{
    auto delegateA = a.delegate();
    if (delegateA && delegateA->gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(a, b))
        return true;
    auto delegateB = b.delegate();
    return delegateB && delegateB->gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(b, a);
}

bool UIGestureEnvironment::sharesTouch(const UIGestureRecognizer& a, const UIGestureRecognizer& b)
{
    return std::any_of(a.m_touches.begin(), a.m_touches.end(), [&](const auto& touch) {
        return std::find(b.m_touches.begin(), b.m_touches.end(), touch) != b.m_touches.end();
    });
}

bool UIGestureEnvironment::isPreventedByActive(const UIGestureRecognizer& recognizer) const
{
    for (const auto& weak : m_recognizers) {
        auto other = weak.lock();
        // Recognizers without a common touch do not get in each other's way, so two fingers on
        // separate views can drive two gestures.
        if (!other || other.get() == &recognizer || !isActive(other->m_state) || !sharesTouch(*other, recognizer))
            continue;
        auto& self = const_cast<UIGestureRecognizer&>(recognizer);
        if (canRecognizeTogether(*other, self))
            continue;
        // Both sides have to agree: one must be willing to prevent, the other to be prevented.
        if (other->canPreventGestureRecognizer(recognizer) && recognizer.canBePreventedByGestureRecognizer(*other))
            return true;
    }
    return false;
}

void UIGestureEnvironment::attemptRecognition(UIGestureRecognizer& recognizer, State state)
{
    if (recognizer.m_pendingState) {
        // Already waiting, so just the wanted state is updated: a Began followed by Ended will
        // start directly as Ended.
        recognizer.m_pendingState = state;
        return;
    }
    // Asked before any waiting starts; resolveDependents does not repeat the shouldBegin question
    // when the wait is over.
    if (!shouldBegin(recognizer) || requirementRecognized(recognizer)) {
        fail(recognizer);
        return;
    }
    if (requirementsPending(recognizer)) {
        // The state stays Possible during the wait, so a rival can still fail this recognizer and
        // it goes on delaying touches it was set to delay.
        recognizer.m_pendingState = state;
        return;
    }
    if (isPreventedByActive(recognizer)) {
        fail(recognizer);
        return;
    }
    begin(recognizer, state);
}

void UIGestureEnvironment::begin(UIGestureRecognizer& recognizer, State state)
{
    auto keepAlive = recognizer.weak_from_this().lock();
    recognizer.m_pendingState.reset();
    // Set before the others are failed. Each failure may release waiting recognizers, and they
    // must find this one active in order to be turned away.
    recognizer.m_state = state;
    failOthersOnSameTouches(recognizer);
    failDependents(recognizer);
    // Views get their cancel before the actions run, so an action finds them already let go of the
    // touch.
    if (recognizer.m_cancelsTouchesInView)
        cancelViewTouches(recognizer);
    recognizer.sendActions();
    // This recognizer and the ones it failed no longer hold touches back, so phases that were
    // queued but not cancelled can reach their views now.
    flushDelayedTouches();
}

void UIGestureEnvironment::fail(UIGestureRecognizer& recognizer)
{
    // Ends the recursion through resolveDependents for one that has already failed.
    if (recognizer.m_state == State::Failed && !recognizer.m_pendingState)
        return;
    recognizer.m_pendingState.reset();
    recognizer.m_state = State::Failed;
    // Failing may let others start: when a double tap fails, the single tap that waited with Ended
    // pending begins here, and its actions run before this call returns.
    resolveDependents();
    flushDelayedTouches();
}

void UIGestureEnvironment::failOthersOnSameTouches(UIGestureRecognizer& recognizer)
{
    // Loops over a copy because fail can start other recognizers, whose actions may change the
    // list. The copied entries are weak, so one released meanwhile is skipped.
    for (const auto& weak : std::vector(m_recognizers)) {
        auto other = weak.lock();
        if (!other || other.get() == &recognizer || other->m_state != State::Possible || !sharesTouch(recognizer, *other))
            continue;
        if (canRecognizeTogether(recognizer, *other))
            continue;
        if (recognizer.canPreventGestureRecognizer(*other) && other->canBePreventedByGestureRecognizer(recognizer))
            fail(*other);
    }
}

void UIGestureEnvironment::failDependents(const UIGestureRecognizer& recognizer)
{
    // Dependents fail right away instead of when they next ask, whether or not they share a touch
    // with the recognizer.
    for (const auto& weak : std::vector(m_recognizers)) {
        auto other = weak.lock();
        if (!other || other->m_state != State::Possible)
            continue;
        bool dependent = std::any_of(other->m_failureRequirements.begin(), other->m_failureRequirements.end(),
            [&](const auto& required) { return required.lock().get() == &recognizer; });
        if (dependent)
            fail(*other);
    }
}

void UIGestureEnvironment::resolveDependents()
{
    for (const auto& weak : std::vector(m_recognizers)) {
        auto waiting = weak.lock();
        // Checked anew for each entry, as beginning or failing an earlier one may already have
        // settled this one.
        if (!waiting || !waiting->m_pendingState || waiting->m_state != State::Possible)
            continue;
        if (requirementRecognized(*waiting)) {
            fail(*waiting);
            continue;
        }
        if (requirementsPending(*waiting))
            continue;
        // Copied out before the reset. Rivals may have begun since the request was made, so
        // prevention is tested again before starting.
        State state = *waiting->m_pendingState;
        waiting->m_pendingState.reset();
        if (isPreventedByActive(*waiting))
            fail(*waiting);
        else
            begin(*waiting, state);
    }
}

void UIGestureEnvironment::cleanUp()
{
    // Resetting in the middle of an event would turn Ended back into Possible while rivals still
    // have to see it as active.
    if (m_eventDepth > 0)
        return;
    for (const auto& weak : std::vector(m_recognizers)) {
        auto recognizer = weak.lock();
        if (!recognizer)
            continue;
        // Stays as it is while fingers are down or a decision is pending, so a failed recognizer
        // cannot start again within the same gesture.
        if (!recognizer->m_touches.empty() || recognizer->m_pendingState)
            continue;
        // One taken off its view mid-gesture starts afresh, without actions.
        if (isFinal(recognizer->m_state) || !recognizer->m_view)
            recognizer->resetToPossible();
        else if (recognizer->m_waiting && recognizer->m_enabled)
            continue;
        // Once off the list it no longer counts as a pending requirement. One still in Possible
        // with m_waiting set has skipped this line, so those that depend on it keep waiting.
        std::erase_if(m_recognizers, [&](const auto& w) { return w.lock() == recognizer; });
    }
    // Drops the entries of recognizers that were destroyed during the gesture.
    std::erase_if(m_recognizers, [](const auto& w) { return w.expired(); });
}
