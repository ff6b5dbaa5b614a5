/*
 * Keeps one weak pointer, shared by the whole program, to the first responder, and sends unhandled
 * touches one step up the chain per call. A change of first responder goes through the old one's
 * resignFirstResponder(), which may refuse and so leave it in place.
 */
#include "platform/ui/UIResponder.h"

static std::weak_ptr<UIResponder>& currentFirstResponder()
{
    static std::weak_ptr<UIResponder> responder;
    return responder;
}

// The first responder is held weakly, so one that goes away simply stops
// being it.
UIResponder::~UIResponder() = default;

UIResponder* UIResponder::firstResponder()
{
    // The caller gets a plain pointer that keeps nothing alive.
    return currentFirstResponder().lock().get();
}

bool UIResponder::isFirstResponder() const
{
    return firstResponder() == this;
}

bool UIResponder::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    // The strong pointer keeps the old responder alive while its resignation runs.
    std::shared_ptr<UIResponder> current = currentFirstResponder().lock();
    if (current && !current->resignFirstResponder())
        return false;
    // For an object no shared_ptr owns, weak_from_this() is empty, so the answer is false and no
    // first responder is left.
    currentFirstResponder() = weak_from_this();
    return !currentFirstResponder().expired();
}

bool UIResponder::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    if (!canResignFirstResponder())
        return false;
    currentFirstResponder().reset();
    return true;
}

void UIResponder::touchesBegan_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    if (UIResponder* next = nextResponder())
        next->touchesBegan_withEvent(touches, event);
}

void UIResponder::touchesMoved_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    if (UIResponder* next = nextResponder())
        next->touchesMoved_withEvent(touches, event);
}

void UIResponder::touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    if (UIResponder* next = nextResponder())
        next->touchesEnded_withEvent(touches, event);
}

void UIResponder::touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    if (UIResponder* next = nextResponder())
        next->touchesCancelled_withEvent(touches, event);
}
