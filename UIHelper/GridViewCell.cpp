/*
 * Keeps one tap button under the view's content and provides empty hooks for subclasses to
 * override; taps are switched off by dropping the button and on by building a new one.
 */
#include "UIHelper/GridViewCell.h"

GridViewCell::GridViewCell(const CGRect& frame)
    : UIView(frame)
{
    awakeFromNib();
}

void GridViewCell::awakeFromNib()
{
    addBtnTouchEvent();
}

void GridViewCell::addBtnTouchEvent()
{
    // Makes repeated calls harmless: a second button is not added while the first is in place.
    if (m_btn && m_btn->superview() == this)
        return;
    m_btn = UIButton::buttonWithType(UIButtonType::Custom);
    m_btn->setExclusiveTouch(true);
    m_btn->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_btn->setFrame(bounds());
    m_btn->addTarget_action_forControlEvents(this, [this](UIControl& sender) { handleTap(sender); }, UIControlEventTouchUpInside);
    insertSubview_atIndex(m_btn, 0);
}

void GridViewCell::setTapEnable(bool enabled)
{
    if (enabled) {
        addBtnTouchEvent();
        return;
    }
    if (m_btn)
        m_btn->removeFromSuperview();
    m_btn = nullptr;
}

void GridViewCell::setSelectBgImage(const std::shared_ptr<UIImage>& image)
{
    // With taps off there is no button, so the image is dropped and not remembered for later.
    if (m_btn)
        m_btn->setImage_forState(image, UIControlStateNormal);
}

void GridViewCell::handleTap(UIView&)
{
}

void GridViewCell::setData(const std::any&)
{
}

void GridViewCell::setEditing_animated(bool, bool)
{
}

void GridViewCell::prepareForReuse()
{
}
