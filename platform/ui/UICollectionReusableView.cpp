/*
 * Copies a layout's attributes onto the view, writing frame and alpha only when they differ, so a
 * layout pass that changes neither leaves those two setters uncalled.
 */
#include "platform/ui/UICollectionReusableView.h"

#include "platform/ui/UICollectionViewLayoutAttributes.h"

UICollectionReusableView::UICollectionReusableView()
    : UICollectionReusableView(CGRectZero)
{
}

UICollectionReusableView::UICollectionReusableView(const CGRect& frame)
    : UIView(frame)
{
}

void UICollectionReusableView::applyLayoutAttributes(const UICollectionViewLayoutAttributes& attributes)
{
    if (frame() != attributes.frame)
        setFrame(attributes.frame);
    if (alpha() != attributes.alpha)
        setAlpha(attributes.alpha);
    setHidden(attributes.hidden);
}
