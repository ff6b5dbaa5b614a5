/*
 * Tracks whether the on-screen keyboard is up and tells the app about its moves through
 * notifications. Text inputs report the start and end of editing; a start shows the keyboard at
 * once, while an end only posts a check to the main run loop. Both raise m_generation, which lets
 * that check and the completion of a running move notice that they are out of date.
 */
#include "platform/ui/UIKeyboard.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NSValue+UIGeometry.h"
#include "platform/ui/UIKeyInput.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"

UIKeyboard& UIKeyboard::shared()
{
    static auto* keyboard = new UIKeyboard;
    return *keyboard;
}

CGRect UIKeyboard::shownFrame() const
{
    CGRect screen = UIScreen::mainScreen().bounds();
    return CGRectMake(0, screen.size.height - m_height, screen.size.width, m_height);
}

CGRect UIKeyboard::hiddenFrame() const
{
    CGRect screen = UIScreen::mainScreen().bounds();
    return CGRectMake(0, screen.size.height, screen.size.width, m_height);
}

void UIKeyboard::setHeight(CGFloat height)
{
    if (height <= 0 || height == m_height)
        return;
    // Taken before m_height changes, since shownFrame() depends on it: on a screen 480 high, going
    // from 216 to 300 moves the top edge from 264 to 180.
    CGRect from = shownFrame();
    m_height = height;
    if (m_visible)
        move(true, from, shownFrame());
}

void UIKeyboard::textInputDidBeginEditing(UIResponder&)
{
    ++m_generation;
    CGRect from = m_visible ? shownFrame() : hiddenFrame();
    m_visible = true;
    move(true, from, shownFrame());
}

void UIKeyboard::textInputDidEndEditing(UIResponder&)
{
    // When the user moves between fields, this end may take generation 5 and the next begin 6; the
    // posted check then finds 5 is not 6 and leaves the keyboard up.
    unsigned generation = ++m_generation;
    RunLoop::main().post([this, generation] {
        if (generation == m_generation)
            hideUnlessEditing();
    });
}

void UIKeyboard::hideUnlessEditing()
{
    if (!m_visible || dynamic_cast<UIKeyInput*>(UIResponder::firstResponder()))
        return;
    // Set before move() posts, so handlers that ask isVisible() read the new state.
    m_visible = false;
    move(false, shownFrame(), hiddenFrame());
}

void UIKeyboard::move(bool show, const CGRect& from, const CGRect& to)
{
    Value userInfo = Value::dictionary({
        { UIKeyboardFrameBeginUserInfoKey, valueWithCGRect(from) },
        { UIKeyboardFrameEndUserInfoKey, valueWithCGRect(to) },
        { UIKeyboardAnimationDurationUserInfoKey, kAnimationDuration },
        { UIKeyboardAnimationCurveUserInfoKey, static_cast<long>(UIViewAnimationCurve::EaseInOut) },
    });
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    center.postNotification(UIKeyboardWillChangeFrameNotification, nullptr, userInfo);
    center.postNotification(show ? UIKeyboardWillShowNotification : UIKeyboardWillHideNotification, nullptr, userInfo);
    unsigned generation = m_generation;
    // The animation block is empty: the call serves for its completion, which posts the
    // did-notifications.
    UIView::animateWithDuration_animations_completion(kAnimationDuration, [] { }, [this, show, generation, userInfo](bool) {
        // A newer move has its own did-notifications.
        if (generation != m_generation)
            return;
        NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
        center.postNotification(UIKeyboardDidChangeFrameNotification, nullptr, userInfo);
        center.postNotification(show ? UIKeyboardDidShowNotification : UIKeyboardDidHideNotification, nullptr, userInfo);
    });
}
