#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UIViewController;

// Geometry by edge and by component, rectangles next to a view, searches in
// the view tree and the cancelling of picture loads below a view. All on the
// view's frame in its superview. Main thread.

CGFloat top(const UIView& view);
CGFloat left(const UIView& view);
CGFloat bottom(const UIView& view);
CGFloat right(const UIView& view);
// Move without resizing.
void setTop(UIView& view, CGFloat top);
void setLeft(UIView& view, CGFloat left);
void setBottom(UIView& view, CGFloat bottom);
void setRight(UIView& view, CGFloat right);

CGFloat height(const UIView& view);
CGFloat width(const UIView& view);
CGFloat originX(const UIView& view);
CGFloat originY(const UIView& view);
CGSize size(const UIView& view);
CGPoint origin(const UIView& view);
void setHeight(UIView& view, CGFloat height);
void setWidth(UIView& view, CGFloat width);
void setOriginX(UIView& view, CGFloat x);
void setOriginY(UIView& view, CGFloat y);
void setSize(UIView& view, CGSize size);
void setOrigin(UIView& view, CGPoint origin);
// Animated: through a view animation of 0.3 s; else at once.
void setHeight_Animated(UIView& view, CGFloat height, bool animated);
void setWidth_Animated(UIView& view, CGFloat width, bool animated);
void setOriginX_Animated(UIView& view, CGFloat x, bool animated);
void setOriginY_Animated(UIView& view, CGFloat y, bool animated);
void setSize_Animated(UIView& view, CGSize size, bool animated);
void setOrigin_Animated(UIView& view, CGPoint origin, bool animated);
void addHeight(UIView& view, CGFloat amount);
void addWidth(UIView& view, CGFloat amount);
void addOriginX(UIView& view, CGFloat amount);
void addOriginY(UIView& view, CGFloat amount);

CGPoint originTopRight(const UIView& view);
CGPoint originBottomLeft(const UIView& view);
CGPoint originBottomRight(const UIView& view);

// Where a new view of that height (top, bottom) or width (left, right)
// goes next to this one, with an optional gap.
CGRect rectForAddViewTop(const UIView& view, CGFloat height);
CGRect rectForAddViewBottom(const UIView& view, CGFloat height);
CGRect rectForAddViewLeft(const UIView& view, CGFloat width);
CGRect rectForAddViewRight(const UIView& view, CGFloat width);
CGRect rectForAddViewTop_Offset(const UIView& view, CGFloat height, CGFloat gap);
CGRect rectForAddViewBottom_Offset(const UIView& view, CGFloat height, CGFloat gap);
CGRect rectForAddViewLeft_Offset(const UIView& view, CGFloat width, CGFloat gap);
CGRect rectForAddViewRight_Offset(const UIView& view, CGFloat width, CGFloat gap);
// A rectangle of `size` centred in the view's own coordinates.
CGRect rectForCenterofSize(const UIView& view, CGSize size);

// The direct subviews of class T (or a subclass), in order.
template<typename T>
std::vector<std::shared_ptr<T>> subviewsWithClass(const UIView& view)
{
    std::vector<std::shared_ptr<T>> found;
    for (const auto& subview : view.subviews()) {
        if (auto match = std::dynamic_pointer_cast<T>(subview))
            found.push_back(std::move(match));
    }
    return found;
}
UIView* viewWithTag2(UIView& view, int32_t tag);
// The view itself when it is the first responder, else the first one below
// it, depth first; nullptr when none is.
UIView* findFirstResponder(UIView& view);
// The controller of the nearest ancestor (the view's own one is not asked).
UIViewController* fetchViewController(const UIView& view);

// The hook by which a view cancels its own picture loads: here, whatever
// the image loader's view categories load into it.
void cancelSubviewImageDownload(UIView& view);
// Runs that hook on every view below `view`, depth first, in subview order
// (not on `view` itself).
void cancelSubviewImageDownloadinView(UIView& view);

// Interface files (see ZRXibViewUtils): the first top-level view of the
// named file, with `frame` when given; nullptr when there is none.
std::shared_ptr<UIView> loadFromXibWithNibName(const std::string& nibName);
std::shared_ptr<UIView> loadFromXibWithNibName_Frame(const std::string& nibName, const CGRect& frame);
// A view class loads from the file of its own name, which it builds itself.
template<typename View>
std::shared_ptr<View> loadFromXib()
{
    return std::make_shared<View>();
}
// Gives a new view its frame and adds the named file's first view, owned by
// it, as a subview filling its bounds. Without a name there is nothing to
// add: the view's class builds its own content.
void initWithFrame_nibNameOrNil(UIView& view, const CGRect& frame, const std::string& nibName);

// Every view of the application reports itself exclusive-touch: while one
// view tracks a touch no other view gets one. The start-up of the app turns
// the rule on with UIView::setExclusiveTouchEverywhere(true).
bool isExclusiveTouch(const UIView& view);
