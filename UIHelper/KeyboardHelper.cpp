/*
 * Keeps the owner's buttons over the keyboard in step with what is being edited. Keyboard
 * notifications add or remove the buttons, while the begin-editing notifications start a search
 * for the first responder through the windows. A watched field found there becomes the edit item,
 * which decides whether the button with the special tag is shown. The overlay is created when
 * first needed and dropped when the keyboard hides.
 */
#include "UIHelper/KeyboardHelper.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>

KeyboardHelper::KeyboardHelper(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor(124 / 255.0, 133 / 255.0, 144 / 255.0, 1));
    auto& center = NSNotificationCenter::defaultCenter();
    m_observers.push_back(center.addObserver(UIKeyboardDidShowNotification, nullptr, [this](const NSNotification&) { keyboardDidShow(); }));
    m_observers.push_back(center.addObserver(UIKeyboardDidHideNotification, nullptr, [this](const NSNotification&) { keyboardDidHide(); }));
    m_observers.push_back(
        center.addObserver(UITextViewTextDidBeginEditingNotification, nullptr, [this](const NSNotification&) { textViewChanged(); }));
    m_observers.push_back(
        center.addObserver(UITextFieldTextDidBeginEditingNotification, nullptr, [this](const NSNotification&) { textViewChanged(); }));
}

void KeyboardHelper::textViewChanged()
{
    findFirstResponder();
}

// Ends at the first responder even if it is not watched, leaving the edit item unset in that case.
// The responder keeps its focus.
bool KeyboardHelper::findAndResignFirstResponder(UIView& view)
{
    if (view.isFirstResponder()) {
        bool watched = std::find(m_editViewTags.begin(), m_editViewTags.end(), view.tag()) != m_editViewTags.end();
        bool editsText = dynamic_cast<UITextField*>(&view) || dynamic_cast<UITextView*>(&view);
        if (watched && editsText)
            m_editItem = &view;
        return true;
    }
    for (const auto& subview : view.subviews()) {
        if (findAndResignFirstResponder(*subview))
            return true;
    }
    return false;
}

void KeyboardHelper::findFirstResponder()
{
    // Cleared first, so moving to an unwatched field does not leave the previous one as edit item.
    m_editItem = nullptr;
    for (const auto& window : UIWindow::windows()) {
        for (const auto& subview : window->subviews()) {
            // Ends the search of this window only; the next window is still tried while no watched
            // field has been found.
            if (findAndResignFirstResponder(*subview))
                break;
        }
        if (m_editItem)
            break;
    }
    if (m_editItem) {
        keyboardDidShow();
        return;
    }
    if (!m_keyboardView)
        return;
    for (const auto& subview : m_keyboardView->subviews()) {
        // Only the specially tagged button goes; the owner's other buttons stay for unwatched
        // fields too.
        if (subview->tag() == kWatchedOnlyButtonTag) {
            subview->removeFromSuperview();
            break;
        }
    }
}

// The area over the keyboard in the key window, made while the keyboard
// is up; none while it is down.
bool KeyboardHelper::findKeyboardView()
{
    if (m_keyboardView)
        return true;
    auto window = UIWindow::keyWindow();
    if (!window || !UIKeyboard::shared().isVisible())
        return false;
    m_keyboardView = std::make_shared<UIView>(window->convertRect_fromView(UIKeyboard::shared().shownFrame(), nullptr));
    m_keyboardView->setBackgroundColor(UIColor::clearColor());
    window->addSubview(m_keyboardView);
    return true;
}

void KeyboardHelper::keyboardDidShow()
{
    if (!findKeyboardView())
        return;
    for (const auto& button : m_otherButtonToAdd) {
        // The keyboard announces itself again when another field takes
        // over; the watched-only button stays off for an unwatched one.
        if (button->tag() == kWatchedOnlyButtonTag && !m_editItem)
            continue;
        m_keyboardView->addSubview(button);
        m_keyboardView->bringSubviewToFront(button.get());
    }
}

void KeyboardHelper::keyboardDidHide()
{
    m_editItem = nullptr;
    for (const auto& button : m_otherButtonToAdd) {
        if (button->superview())
            button->removeFromSuperview();
    }
    if (m_keyboardView)
        m_keyboardView->removeFromSuperview();
    // Dropped so that the next showing builds an overlay from the keyboard's frame at that time.
    m_keyboardView = nullptr;
}
