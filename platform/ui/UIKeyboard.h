#pragma once

#include "platform/ui/CGGeometry.h"

class UIResponder;

inline constexpr const char* UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* UIKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* UIKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* UIKeyboardWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
inline constexpr const char* UIKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
// User info of the keyboard notifications: the frames in screen
// coordinates (see NSValue+UIGeometry), the duration in seconds and the
// curve (a UIViewAnimationCurve value).
inline constexpr const char* UIKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr const char* UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* UIKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
inline constexpr const char* UIKeyboardAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";

// The on-screen keyboard as the app sees it: it comes up when a text field
// or text view starts editing and goes down when editing ends and no other
// text input took over (checked on the next turn of the main run loop, so
// moving from one field to the next keeps it up). Each move posts the
// will-change-frame and will-show (will-hide) notifications, animates over
// kAnimationDuration through the view animator, then posts did-change-frame
// and did-show (did-hide). A field taking over while it is up posts the
// show pair again, with equal frames.
//
// The keyboard covers the bottom of the screen, kDefaultHeight points high
// unless the window host sets the height of its input panel; hidden, its
// frame lies just below the screen.
class UIKeyboard {
public:
    static constexpr CGFloat kDefaultHeight = 216;
    static constexpr double kAnimationDuration = 0.25;

    static UIKeyboard& shared();

    bool isVisible() const { return m_visible; }
    CGRect shownFrame() const;
    CGRect hiddenFrame() const;
    CGFloat height() const { return m_height; }
    void setHeight(CGFloat height);

    // Called by text fields and text views.
    void textInputDidBeginEditing(UIResponder& input);
    void textInputDidEndEditing(UIResponder& input);

private:
    UIKeyboard() = default;

    void move(bool show, const CGRect& from, const CGRect& to);
    void hideUnlessEditing();

    bool m_visible { false };
    CGFloat m_height { kDefaultHeight };
    unsigned m_generation { 0 };
};
