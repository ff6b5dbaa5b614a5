#pragma once

#include "platform/foundation/NotificationObserver.h"
#include "platform/ui/UIView.h"

#include <atomic>
#include <memory>
#include <vector>

// Puts extra buttons of its owner (a done button, say) onto the keyboard
// while one of the owner's chosen text fields or text views is edited, and
// takes them off when the keyboard goes. Editing a field that is not
// watched takes the button tagged 1354 off the keyboard.
//
// The platform's keyboard has no view of its own here, so the helper puts
// the buttons into an area it lays over the keyboard's frame in the key
// window (pSysKeyboardView) while the keyboard is up.
class KeyboardHelper : public UIView {
public:
    static constexpr long kWatchedOnlyButtonTag = 1354;

    explicit KeyboardHelper(const CGRect& frame);

    // Tags of the text fields and text views that get the buttons.
    std::vector<long>& editViewTags() { return m_editViewTags; }
    void setEditViewTags(std::vector<long> tags) { m_editViewTags = std::move(tags); }
    std::vector<std::shared_ptr<UIView>>& otherButtonToAdd() { return m_otherButtonToAdd; }
    void setOtherButtonToAdd(std::vector<std::shared_ptr<UIView>> buttons) { m_otherButtonToAdd = std::move(buttons); }
    const std::shared_ptr<UIView>& pSysKeyboardView() const { return m_keyboardView; }
    // Kept for owners; the helper does not read it.
    bool removeFlag() const { return m_removeFlag; }
    void setRemoveFlag(bool flag) { m_removeFlag = flag; }
    UIView* editItem() const { return m_editItem; }

    void keyboardDidShow();
    void keyboardDidHide();
    void textViewChanged();
    void findFirstResponder();
    // Depth first: true once the first responder is found (it becomes the
    // edit item when it is a watched text field or text view).
    bool findAndResignFirstResponder(UIView& view);

private:
    bool findKeyboardView();

    std::shared_ptr<UIView> m_keyboardView;
    UIView* m_editItem { nullptr };
    std::atomic<bool> m_removeFlag { false };
    std::vector<long> m_editViewTags;
    std::vector<std::shared_ptr<UIView>> m_otherButtonToAdd;
    std::vector<NotificationObserver> m_observers;
};
