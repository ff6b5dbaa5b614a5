/*
 * Switches a button's image and title together by state index.
 */
#include "foundation/UIMultibleStateButton.h"

std::shared_ptr<UIMultibleStateButton> UIMultibleStateButton::buttonWithType(UIButtonType)
{
    return std::make_shared<UIMultibleStateButton>();
}

void UIMultibleStateButton::setButtonState(long index)
{
    bool hasImage = index >= 0 && static_cast<size_t>(index) < m_imgAry.size();
    bool hasTitle = index >= 0 && static_cast<size_t>(index) < m_titleAry.size();
    if (!hasImage && !hasTitle)
        return;
    // One list is enough to enter a state. With three images and two titles, index 2 changes the
    // image and leaves the earlier title showing.
    m_currentStateIndex = index;
    if (hasImage)
        setImage_forState(UIImage::imageNamed(m_imgAry[static_cast<size_t>(index)]), UIControlStateNormal);
    if (hasTitle)
        setTitle_forState(m_titleAry[static_cast<size_t>(index)], UIControlStateNormal);
}
