#pragma once

#include <memory>
#include <vector>

class UITouch;
class UIEvent;

using UITouchSet = std::vector<std::shared_ptr<UITouch>>;

// Something that takes part in event handling: views, windows and (in the
// controller layer) view controllers. Touches a view does not handle go up
// the responder chain: the default touch methods pass them to
// nextResponder().
//
// One responder of the application is the first responder (the text field
// being edited); becoming it asks the current one to resign first.
//
// Responders are owned through std::shared_ptr (views and controllers are
// always made with std::make_shared); the chain itself is plain pointers,
// valid while the owners keep the objects.
class UIResponder : public std::enable_shared_from_this<UIResponder> {
public:
    virtual ~UIResponder();

    virtual UIResponder* nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // Answers whether this responder is the first responder afterwards.
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    static UIResponder* firstResponder();

    virtual void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent* event);
    virtual void touchesMoved_withEvent(const UITouchSet& touches, const UIEvent* event);
    virtual void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event);
    virtual void touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent* event);

protected:
    UIResponder() = default;
    UIResponder(const UIResponder&) = delete;
    UIResponder& operator=(const UIResponder&) = delete;
};
