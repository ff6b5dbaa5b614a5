/*
 * Puts an alert with a delegate on top of the shared dialog panel. The constructor fills the
 * panel, showing and dismissing go to the base class's window handling, and the dialog hooks pass
 * each event on to the delegate. Each hook locks the weak delegate first: the lock keeps it alive
 * during the call, and a delegate that is gone is skipped.
 */
#include "platform/ui/UIAlertView.h"

UIAlertView::UIAlertView(const std::string& title, const std::string& message, const std::shared_ptr<UIAlertViewDelegate>& delegate,
    const std::optional<std::string>& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles)
    : SystemDialogView(Style::Alert)
    , m_delegate(delegate)
{
    setTitle(title);
    setMessage(message);
    if (cancelButtonTitle)
        addButton(*cancelButtonTitle, ButtonRole::Cancel);
    for (const std::string& other : otherButtonTitles)
        addButton(other, ButtonRole::Default);
}

long UIAlertView::addButtonWithTitle(const std::string& title)
{
    return addButton(title, ButtonRole::Default);
}

void UIAlertView::setCancelButtonIndex(long index)
{
    moveRoleToButton(ButtonRole::Cancel, index);
}

long UIAlertView::firstOtherButtonIndex() const
{
    // The cancel role can be moved to another button, so the answer is searched for: with cancel
    // at 0 it is 1, with cancel at 2 it is 0.
    for (long index = 0; index < numberOfButtons(); ++index) {
        if (index != cancelButtonIndex())
            return index;
    }
    return -1;
}

void UIAlertView::show()
{
    showInOwnWindow();
}

void UIAlertView::dismissWithClickedButtonIndex_animated(long index, bool animated)
{
    dismissFromOwnWindow(index, animated);
}

void UIAlertView::dialogWillPresent()
{
    if (auto delegate = m_delegate.lock())
        delegate->willPresentAlertView(*this);
}

void UIAlertView::dialogDidPresent()
{
    if (auto delegate = m_delegate.lock())
        delegate->didPresentAlertView(*this);
}

void UIAlertView::dialogButtonClicked(long index)
{
    if (auto delegate = m_delegate.lock())
        delegate->alertView_clickedButtonAtIndex(*this, index);
}

void UIAlertView::dialogWillDismiss(long index)
{
    if (auto delegate = m_delegate.lock())
        delegate->alertView_willDismissWithButtonIndex(*this, index);
}

void UIAlertView::dialogDidDismiss(long index)
{
    if (auto delegate = m_delegate.lock())
        delegate->alertView_didDismissWithButtonIndex(*this, index);
}
