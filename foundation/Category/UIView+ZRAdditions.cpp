/*
 * Applies a view's border and corner settings together, each through the view's own setter.
 */
#include "foundation/Category/UIView+ZRAdditions.h"

#include "platform/ui/UIView.h"

void setBorderColor_width_cornerRadius(UIView& view, const UIColor& color, CGFloat width, CGFloat radius)
{
    view.setBorderColor(color);
    view.setCornerRadius(radius);
    view.setBorderWidth(width);
}
