/*
 * Keeps a cell's stack of subviews in order: the background at the bottom, the selected background
 * directly above it, and the content view over both. The selected background is a subview only
 * while the cell is selected or highlighted. The setters for state and views end in
 * updateBackgrounds, which compares the flags with the current hierarchy and adds or removes that
 * view. layoutSubviews stretches the views to the bounds.
 */
#include "platform/ui/UICollectionViewCell.h"

UICollectionViewCell::UICollectionViewCell()
    : UICollectionViewCell(CGRectZero)
{
}

UICollectionViewCell::UICollectionViewCell(const CGRect& frame)
    : UICollectionReusableView(frame)
    , m_contentView(std::make_shared<UIView>(bounds()))
{
    m_contentView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(m_contentView);
}

void UICollectionViewCell::setBackgroundView(const std::shared_ptr<UIView>& view)
{
    // The old view leaves before the new one enters. Index 0 puts the new one beneath a selected
    // background that is already showing. A null view just clears the background.
    if (m_backgroundView)
        m_backgroundView->removeFromSuperview();
    m_backgroundView = view;
    if (view)
        insertSubview_atIndex(view, 0);
    updateBackgrounds();
}

void UICollectionViewCell::setSelectedBackgroundView(const std::shared_ptr<UIView>& view)
{
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->removeFromSuperview();
    m_selectedBackgroundView = view;
    updateBackgrounds();
}

void UICollectionViewCell::setSelected(bool selected)
{
    m_selected = selected;
    updateBackgrounds();
}

void UICollectionViewCell::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    updateBackgrounds();
}

// Goes through the virtual setters, so a subclass that overrides them also sees the reset.
void UICollectionViewCell::prepareForReuse()
{
    setSelected(false);
    setHighlighted(false);
}

void UICollectionViewCell::updateBackgrounds()
{
    if (!m_selectedBackgroundView)
        return;
    bool shown = m_selected || m_highlighted;
    if (!shown) {
        m_selectedBackgroundView->removeFromSuperview();
        return;
    }
    // Already showing, for example when a highlighted cell becomes selected, so its place in the
    // stack is kept.
    if (m_selectedBackgroundView->superview() == this)
        return;
    if (m_backgroundView)
        insertSubview_aboveSubview(m_selectedBackgroundView, m_backgroundView.get());
    else
        insertSubview_atIndex(m_selectedBackgroundView, 0);
    m_selectedBackgroundView->setFrame(bounds());
}

void UICollectionViewCell::layoutSubviews()
{
    CGRect b = bounds();
    m_contentView->setFrame(b);
    if (m_backgroundView)
        m_backgroundView->setFrame(b);
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setFrame(b);
}
