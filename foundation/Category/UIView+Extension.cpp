/*
 * Reads and changes a view's geometry through its frame, and walks the view tree for responders,
 * controllers and picture loads. The plain component setters call their _Animated forms with
 * false, and those end in changeFrame; the edge setters and the add functions sit on top of the
 * component setters. Whatever is altered in changeFrame or setFrame_Animated therefore reaches all
 * of them. The tree functions start from the given view and go down through its subviews or up
 * through its superviews.
 */
#include "foundation/Category/UIView+Extension.h"

#include "foundation/ZRXibViewUtils.h"
#include "foundation/imageloader/KVWebImageViewBinding.h"
#include "platform/ui/UIViewController.h"

namespace {

constexpr double kFrameAnimationDuration = 0.3;

void setFrame_Animated(UIView& view, const CGRect& frame, bool animated)
{
    if (!animated) {
        view.setFrame(frame);
        return;
    }
    // The block refers to the view without keeping it alive, while the target frame travels as a
    // copy.
    UIView::animateWithDuration_animations(kFrameAnimationDuration, [&view, frame] { view.setFrame(frame); });
}

// `change` edits a copy of the frame and the view sees one write at the end, so the fields it
// leaves alone keep their values. It runs at once, which is why the setters can capture their
// arguments by reference.
template<typename Change>
void changeFrame(UIView& view, bool animated, Change change)
{
    CGRect frame = view.frame();
    change(frame);
    setFrame_Animated(view, frame, animated);
}

}

CGFloat top(const UIView& view) { return view.frame().origin.y; }
CGFloat left(const UIView& view) { return view.frame().origin.x; }
CGFloat bottom(const UIView& view) { return view.frame().origin.y + view.frame().size.height; }
CGFloat right(const UIView& view) { return view.frame().origin.x + view.frame().size.width; }

void setTop(UIView& view, CGFloat top) { setOriginY(view, top); }
void setLeft(UIView& view, CGFloat left) { setOriginX(view, left); }
// Takes the height in force at the call: bottom 100 on a view 30 high gives y = 70. When the
// height changes too, set it first, or the bottom edge moves away again.
void setBottom(UIView& view, CGFloat bottom) { setOriginY(view, bottom - view.frame().size.height); }
// The same holds for the width: right 200 on a view 50 wide gives x = 150, and a later setWidth
// moves the right edge.
void setRight(UIView& view, CGFloat right) { setOriginX(view, right - view.frame().size.width); }

CGFloat height(const UIView& view) { return view.frame().size.height; }
CGFloat width(const UIView& view) { return view.frame().size.width; }
CGFloat originX(const UIView& view) { return view.frame().origin.x; }
CGFloat originY(const UIView& view) { return view.frame().origin.y; }
CGSize size(const UIView& view) { return view.frame().size; }
CGPoint origin(const UIView& view) { return view.frame().origin; }

void setHeight(UIView& view, CGFloat height) { setHeight_Animated(view, height, false); }
void setWidth(UIView& view, CGFloat width) { setWidth_Animated(view, width, false); }
void setOriginX(UIView& view, CGFloat x) { setOriginX_Animated(view, x, false); }
void setOriginY(UIView& view, CGFloat y) { setOriginY_Animated(view, y, false); }
void setSize(UIView& view, CGSize size) { setSize_Animated(view, size, false); }
void setOrigin(UIView& view, CGPoint origin) { setOrigin_Animated(view, origin, false); }

void setHeight_Animated(UIView& view, CGFloat height, bool animated)
{
    changeFrame(view, animated, [&](CGRect& frame) { frame.size.height = height; });
}

void setWidth_Animated(UIView& view, CGFloat width, bool animated)
{
    changeFrame(view, animated, [&](CGRect& frame) { frame.size.width = width; });
}

void setOriginX_Animated(UIView& view, CGFloat x, bool animated)
{
    changeFrame(view, animated, [&](CGRect& frame) { frame.origin.x = x; });
}

void setOriginY_Animated(UIView& view, CGFloat y, bool animated)
{
    changeFrame(view, animated, [&](CGRect& frame) { frame.origin.y = y; });
}

void setSize_Animated(UIView& view, CGSize size, bool animated)
{
    changeFrame(view, animated, [&](CGRect& frame) { frame.size = size; });
}

void setOrigin_Animated(UIView& view, CGPoint origin, bool animated)
{
    changeFrame(view, animated, [&](CGRect& frame) { frame.origin = origin; });
}

// Starts from the current value, so repeated calls add up, and a negative amount shrinks or moves
// back: height 40 with -10 gives 30.
void addHeight(UIView& view, CGFloat amount) { setHeight(view, height(view) + amount); }
void addWidth(UIView& view, CGFloat amount) { setWidth(view, width(view) + amount); }
void addOriginX(UIView& view, CGFloat amount) { setOriginX(view, originX(view) + amount); }
void addOriginY(UIView& view, CGFloat amount) { setOriginY(view, originY(view) + amount); }

CGPoint originTopRight(const UIView& view) { return { right(view), top(view) }; }
CGPoint originBottomLeft(const UIView& view) { return { left(view), bottom(view) }; }
CGPoint originBottomRight(const UIView& view) { return { right(view), bottom(view) }; }

// These rectangles are in the superview's coordinates, like the view's own frame, so the new view
// belongs in the same superview.
CGRect rectForAddViewTop(const UIView& view, CGFloat height) { return rectForAddViewTop_Offset(view, height, 0); }
CGRect rectForAddViewBottom(const UIView& view, CGFloat height) { return rectForAddViewBottom_Offset(view, height, 0); }
CGRect rectForAddViewLeft(const UIView& view, CGFloat width) { return rectForAddViewLeft_Offset(view, width, 0); }
CGRect rectForAddViewRight(const UIView& view, CGFloat width) { return rectForAddViewRight_Offset(view, width, 0); }

// For a view at y = 100, height 20 and gap 5 give y = 75; the new bottom edge at 95 leaves the gap
// of 5.
CGRect rectForAddViewTop_Offset(const UIView& view, CGFloat height, CGFloat gap)
{
    return { left(view), top(view) - height - gap, width(view), height };
}

CGRect rectForAddViewBottom_Offset(const UIView& view, CGFloat height, CGFloat gap)
{
    return { left(view), bottom(view) + gap, width(view), height };
}

CGRect rectForAddViewLeft_Offset(const UIView& view, CGFloat width, CGFloat gap)
{
    return { left(view) - width - gap, top(view), width, height(view) };
}

CGRect rectForAddViewRight_Offset(const UIView& view, CGFloat width, CGFloat gap)
{
    return { right(view) + gap, top(view), width, height(view) };
}

// Uses the sizes alone, so the result suits a subview: 40 x 20 in a view of 100 x 60 gives the
// origin (30, 20). A size larger than the view gives a negative origin and sticks out equally on
// both sides.
CGRect rectForCenterofSize(const UIView& view, CGSize size)
{
    return { (width(view) - size.width) / 2, (height(view) - size.height) / 2, size.width, size.height };
}

UIView* viewWithTag2(UIView& view, int32_t tag)
{
    return view.viewWithTag(static_cast<long>(tag));
}

UIView* findFirstResponder(UIView& view)
{
    if (view.isFirstResponder())
        return &view;
    for (const auto& subview : view.subviews()) {
        if (auto* found = findFirstResponder(*subview))
            return found;
    }
    return nullptr;
}

UIViewController* fetchViewController(const UIView& view)
{
    // Starts at the superview, so the root view of a controller yields the controller further up,
    // and a view without a superview yields nullptr.
    for (UIView* ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
        // A view's next responder is its controller when it is that controller's root view and
        // otherwise its superview, so the cast fails at the views in between.
        if (auto* controller = dynamic_cast<UIViewController*>(ancestor->nextResponder()))
            return controller;
    }
    return nullptr;
}

void cancelSubviewImageDownload(UIView& view)
{
    KVWebImageViewBinding::cancelFor(view);
}

void cancelSubviewImageDownloadinView(UIView& view)
{
    // A copy: cancelling must not be disturbed by a view that rearranges
    // its subviews meanwhile.
    auto subviews = view.subviews();
    for (const auto& subview : subviews) {
        cancelSubviewImageDownload(*subview);
        cancelSubviewImageDownloadinView(*subview);
    }
}

std::shared_ptr<UIView> loadFromXibWithNibName(const std::string& nibName)
{
    return ZRXibViewUtils::loadViewFromXibNamed(nibName);
}

std::shared_ptr<UIView> loadFromXibWithNibName_Frame(const std::string& nibName, const CGRect& frame)
{
    auto view = loadFromXibWithNibName(nibName);
    if (view)
        view->setFrame(frame);
    return view;
}

void initWithFrame_nibNameOrNil(UIView& view, const CGRect& frame, const std::string& nibName)
{
    // Comes before the content is sized, since the bounds used below follow from this frame; it
    // also stands when no content is found.
    view.setFrame(frame);
    auto content = ZRXibViewUtils::loadViewFromXibNamed_withFileOwner(nibName, &view);
    if (!content)
        return;
    // Bounds and not `frame`: a subview is placed in the view's own coordinates, where the view's
    // offset in its superview must not count again.
    content->setFrame(view.bounds());
    view.addSubview(content);
}

bool isExclusiveTouch(const UIView&)
{
    return true;
}
