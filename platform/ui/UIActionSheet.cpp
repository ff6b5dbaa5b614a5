/*
 * Presents a list of buttons as a dialog and reports what happens to it to a delegate.
 * SystemDialogView holds the buttons and runs the window; this class gives buttons their roles and
 * passes the dialog's events on under the delegate's own method names. The delegate is held
 * weakly: each event locks it for the length of the call and is dropped when it is gone.
 */
#include "platform/ui/UIActionSheet.h"

UIActionSheet::UIActionSheet(const std::string& title, const std::shared_ptr<UIActionSheetDelegate>& delegate,
    const std::optional<std::string>& cancelButtonTitle, const std::optional<std::string>& destructiveButtonTitle,
    const std::vector<std::string>& otherButtonTitles)
    : SystemDialogView(Style::ActionSheet)
    , m_delegate(delegate)
{
    setTitle(title);
    // The order of the calls is the order in which buttons are added: destructive, others, cancel.
    // A title that is not given adds no button.
    if (destructiveButtonTitle)
        addButton(*destructiveButtonTitle, ButtonRole::Destructive);
    for (const std::string& other : otherButtonTitles)
        addButton(other, ButtonRole::Default);
    if (cancelButtonTitle)
        addButton(*cancelButtonTitle, ButtonRole::Cancel);
}

long UIActionSheet::addButtonWithTitle(const std::string& title)
{
    return addButton(title, ButtonRole::Default);
}

void UIActionSheet::setCancelButtonIndex(long index)
{
    moveRoleToButton(ButtonRole::Cancel, index);
}

void UIActionSheet::setDestructiveButtonIndex(long index)
{
    moveRoleToButton(ButtonRole::Destructive, index);
}

long UIActionSheet::firstOtherButtonIndex() const
{
    // With the destructive button at 0 and cancel at 3, the answer is 1. It is -1 when no other
    // button exists.
    for (long index = 0; index < numberOfButtons(); ++index) {
        if (index != cancelButtonIndex() && index != destructiveButtonIndex())
            return index;
    }
    return -1;
}

// The view is ignored, as the sheet appears in a window of its own.
void UIActionSheet::showInView(UIView*)
{
    showInOwnWindow();
}

void UIActionSheet::dismissWithClickedButtonIndex_animated(long index, bool animated)
{
    dismissFromOwnWindow(index, animated);
}

void UIActionSheet::dialogWillPresent()
{
    if (auto delegate = m_delegate.lock())
        delegate->willPresentActionSheet(*this);
}

void UIActionSheet::dialogDidPresent()
{
    if (auto delegate = m_delegate.lock())
        delegate->didPresentActionSheet(*this);
}

void UIActionSheet::dialogButtonClicked(long index)
{
    if (auto delegate = m_delegate.lock())
        delegate->actionSheet_clickedButtonAtIndex(*this, index);
}

void UIActionSheet::dialogWillDismiss(long index)
{
    if (auto delegate = m_delegate.lock())
        delegate->actionSheet_willDismissWithButtonIndex(*this, index);
}

void UIActionSheet::dialogDidDismiss(long index)
{
    if (auto delegate = m_delegate.lock())
        delegate->actionSheet_didDismissWithButtonIndex(*this, index);
}
