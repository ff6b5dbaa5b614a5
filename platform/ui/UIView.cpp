/*
 * Implements a tree of views with geometry, layout, hit testing, coordinate conversion and
 * animation entry points. A parent owns its subviews through shared pointers while a child keeps a
 * raw pointer back, so changes to the tree have to update both sides. Setters of animatable
 * properties call willChange before they write, which hands the old value to a recording
 * animation, and then ask UIWindow for a redraw. A size change resizes the subviews and sets
 * layout flags, which layoutSubtree later follows from the top down.
 */
#include "platform/ui/UIView.h"

#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIViewAnimation.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewPainter.h"

#include <algorithm>
#include <cmath>

// Combined with each view's own flag in isExclusiveTouch, so switching it off leaves the per-view
// settings as they were.
static bool s_exclusiveTouchEverywhere = false;

// The function-local static is built on first use, so hooks can be installed from another file's
// static initializer whatever the initialization order.
static UIView::OwnerHooks& ownerHooks()
{
    static UIView::OwnerHooks hooks;
    return hooks;
}

void UIView::setOwnerHooks(OwnerHooks hooks)
{
    ownerHooks() = std::move(hooks);
}

CGRect contentRectForMode(UIViewContentMode mode, CGSize content, const CGRect& bounds)
{
    CGSize area = bounds.size;
    // Each fraction is the share of the spare space that goes before the content: in bounds 100
    // wide at x 0, content 40 wide lands at x 0, 30 or 60 for 0, 0.5 and 1. Content larger than
    // the bounds makes the spare space negative and sticks out, evenly on both sides when
    // centered.
    auto placed = [&](CGSize size, CGFloat xFraction, CGFloat yFraction) {
        return CGRectMake(bounds.origin.x + (area.width - size.width) * xFraction,
            bounds.origin.y + (area.height - size.height) * yFraction, size.width, size.height);
    };
    switch (mode) {
    case UIViewContentMode::ScaleToFill:
    case UIViewContentMode::Redraw:
        return bounds;
    case UIViewContentMode::ScaleAspectFit:
    case UIViewContentMode::ScaleAspectFill: {
        // Guards the divisions below; empty content takes the whole bounds.
        if (content.width <= 0 || content.height <= 0)
            return bounds;
        CGFloat horizontal = area.width / content.width;
        CGFloat vertical = area.height / content.height;
        // The smaller ratio keeps all the content inside, the larger one covers the area. Content
        // of 200 by 100 in bounds of 100 by 100 gives ratios 0.5 and 1: ScaleAspectFit yields 100
        // by 50 at y 25, ScaleAspectFill 200 by 100 at x -50.
        CGFloat scale = mode == UIViewContentMode::ScaleAspectFit ? std::min(horizontal, vertical) : std::max(horizontal, vertical);
        return placed({ content.width * scale, content.height * scale }, 0.5, 0.5);
    }
    case UIViewContentMode::Center: return placed(content, 0.5, 0.5);
    case UIViewContentMode::Top: return placed(content, 0.5, 0);
    case UIViewContentMode::Bottom: return placed(content, 0.5, 1);
    case UIViewContentMode::Left: return placed(content, 0, 0.5);
    case UIViewContentMode::Right: return placed(content, 1, 0.5);
    case UIViewContentMode::TopLeft: return placed(content, 0, 0);
    case UIViewContentMode::TopRight: return placed(content, 1, 0);
    case UIViewContentMode::BottomLeft: return placed(content, 0, 1);
    case UIViewContentMode::BottomRight: return placed(content, 1, 1);
    }
    return bounds;
}

UIView::UIView()
    : UIView(CGRectZero)
{
}

UIView::UIView(const CGRect& frame)
    : m_origin(frame.origin)
    , m_bounds(CGRectMake(0, 0, frame.size.width, frame.size.height))
{
}

UIView::~UIView()
{
    // Subviews and recognizers may have other owners and outlive this view, so their links back to
    // it are cleared.
    for (const auto& subview : m_subviews)
        subview->m_superview = nullptr;
    for (const auto& recognizer : m_gestureRecognizers)
        recognizer->setView(nullptr);
}

std::shared_ptr<UIView> UIView::sharedView()
{
    // Gives null when no shared_ptr owns the view, for example while its constructor runs, where
    // shared_from_this would throw.
    return std::static_pointer_cast<UIView>(weak_from_this().lock());
}

std::shared_ptr<const UIView> UIView::sharedView() const
{
    return std::static_pointer_cast<const UIView>(weak_from_this().lock());
}

// Geometry --------------------------------------------------------------

CGPoint UIView::center() const
{
    // Derived, not stored: the view keeps its untransformed top-left corner and its size, so
    // changing the size alone would move the center.
    return { m_origin.x + m_bounds.size.width / 2, m_origin.y + m_bounds.size.height / 2 };
}

CGRect UIView::frame() const
{
    CGRect untransformed { m_origin, m_bounds.size };
    if (CGAffineTransformIsIdentity(m_transform))
        return untransformed;
    CGPoint middle = center();
    // The transform acts about the center, so the rectangle is moved to put its middle at the
    // origin, transformed and moved back. A view of 100 by 50 centered at (50, 25) under a quarter
    // turn reports a frame of 50 by 100 at (25, -25).
    CGRect around = CGRectOffset(untransformed, -middle.x, -middle.y);
    return CGRectOffset(CGRectApplyAffineTransform(around, m_transform), middle.x, middle.y);
}

void UIView::setFrame(const CGRect& frame)
{
    // A negative width or height becomes positive with the origin shifted to match, so the code
    // below can compare and store plain sizes.
    CGRect rect = CGRectStandardize(frame);
    if (!CGAffineTransformIsIdentity(m_transform)) {
        CGSize size = m_bounds.size;
        // Only a pure scale can be undone axis by axis: with a scale of 2, a requested width of
        // 100 makes the bounds 50 wide. Under rotation or skew the size stays as it is and the
        // frame only moves the center.
        bool scaleOnly = m_transform.b == 0 && m_transform.c == 0 && m_transform.a != 0 && m_transform.d != 0;
        if (scaleOnly)
            size = { rect.size.width / std::fabs(m_transform.a), rect.size.height / std::fabs(m_transform.d) };
        CGPoint middle { CGRectGetMidX(rect), CGRectGetMidY(rect) };
        setBounds({ m_bounds.origin, size });
        setCenter(middle);
        return;
    }
    CGSize oldSize = m_bounds.size;
    bool moved = m_origin != rect.origin;
    // Both old values are handed over before either field is written, because a change of origin
    // or size also shifts the computed center.
    willChange(UIViewAnimatableProperty::Center);
    willChange(UIViewAnimatableProperty::Bounds);
    m_origin = rect.origin;
    m_bounds.size = rect.size;
    // A pure move needs no autoresizing or layout, just a redraw.
    if (oldSize != rect.size)
        setSizeChanged(oldSize);
    if (moved || oldSize != rect.size)
        UIWindow::requestDisplay();
}

void UIView::setBounds(const CGRect& bounds)
{
    CGRect rect = CGRectStandardize(bounds);
    // An unchanged value leaves before willChange, so it records nothing for an animation and
    // requests no redraw.
    if (rect == m_bounds)
        return;
    CGSize oldSize = m_bounds.size;
    CGPoint middle = center();
    willChange(UIViewAnimatableProperty::Bounds);
    m_bounds = rect;
    // Resizing keeps the center fixed: a view 100 wide at x 0 that grows to 140 ends up at x -20.
    m_origin = { middle.x - rect.size.width / 2, middle.y - rect.size.height / 2 };
    // A new bounds origin alone shifts the content without resizing it, so the subviews keep their
    // frames and the superview is not marked for layout.
    if (oldSize != rect.size)
        setSizeChanged(oldSize);
    else
        setNeedsLayout();
    UIWindow::requestDisplay();
}

void UIView::setCenter(const CGPoint& center)
{
    willChange(UIViewAnimatableProperty::Center);
    m_origin = { center.x - m_bounds.size.width / 2, center.y - m_bounds.size.height / 2 };
    UIWindow::requestDisplay();
}

void UIView::setTransform(const CGAffineTransform& transform)
{
    willChange(UIViewAnimatableProperty::Transform);
    m_transform = transform;
    UIWindow::requestDisplay();
}

void UIView::setSizeChanged(CGSize oldSize)
{
    // m_bounds already holds the new size here, so the old one is passed along for the subviews to
    // work out the difference.
    if (m_autoresizesSubviews)
        resizeSubviewsWithOldSize(oldSize);
    setNeedsLayout();
    if (m_superview)
        m_superview->setNeedsLayout();
}

void UIView::resizeSubviewsWithOldSize(CGSize oldSize)
{
    // Walks a copy, so the loop stays valid if resizing a subview changes the child list.
    auto subviews = m_subviews;
    for (const auto& subview : subviews)
        subview->resizeWithOldSuperviewSize(oldSize);
}

namespace {

// One axis of the autoresizing rule: the flexible lengths among leading
// margin, size and trailing margin take `delta`, in proportion to their
// current lengths (evenly when those are not all positive).
void resizeAxis(CGFloat& position, CGFloat& length, CGFloat oldSuperLength, CGFloat delta, bool flexibleLeading, bool flexibleLength,
    bool flexibleTrailing)
{
    CGFloat lengths[3] = { position, length, oldSuperLength - position - length };
    bool flexible[3] = { flexibleLeading, flexibleLength, flexibleTrailing };
    int count = 0;
    CGFloat total = 0;
    bool allPositive = true;
    for (int i = 0; i < 3; ++i) {
        if (!flexible[i])
            continue;
        ++count;
        total += lengths[i];
        allPositive = allPositive && lengths[i] > 0;
    }
    if (count == 0 || delta == 0)
        return;
    // Take a superview growing from 100 to 150 and a view at 20 that is 60 wide, with flexible
    // width and trailing margin. The flexible lengths are 60 and 20, so the width gets 37.5 of the
    // 50 and the margin 12.5. If one of them were zero or negative, each would get 25.
    auto share = [&](int i) { return allPositive && total > 0 ? delta * lengths[i] / total : delta / count; };
    if (flexible[0])
        position += share(0);
    // The share of the trailing margin is not stored; it shows up as the space left over. The
    // length stops at 0 when the superview shrinks by more than it can give up.
    if (flexible[1])
        length = std::max(0.0, length + share(1));
}

}

void UIView::resizeWithOldSuperviewSize(CGSize oldSize)
{
    if (m_autoresizingMask == UIViewAutoresizingNone || !m_superview)
        return;
    // The superview has already stored its new size when this runs, so subtracting oldSize gives
    // the amount to spread.
    CGSize newSize = m_superview->m_bounds.size;
    CGRect rect = frame();
    unsigned mask = m_autoresizingMask;
    resizeAxis(rect.origin.x, rect.size.width, oldSize.width, newSize.width - oldSize.width, mask & UIViewAutoresizingFlexibleLeftMargin,
        mask & UIViewAutoresizingFlexibleWidth, mask & UIViewAutoresizingFlexibleRightMargin);
    resizeAxis(rect.origin.y, rect.size.height, oldSize.height, newSize.height - oldSize.height, mask & UIViewAutoresizingFlexibleTopMargin,
        mask & UIViewAutoresizingFlexibleHeight, mask & UIViewAutoresizingFlexibleBottomMargin);
    setFrame(rect);
}

// Look ------------------------------------------------------------------

void UIView::setAlpha(CGFloat alpha)
{
    willChange(UIViewAnimatableProperty::Alpha);
    // std::clamp would let NaN through, because comparisons with it are false; here it becomes
    // fully transparent.
    m_alpha = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0);
    UIWindow::requestDisplay();
}

void UIView::setHidden(bool hidden)
{
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    UIWindow::requestDisplay();
}

void UIView::setBackgroundColor(const std::optional<UIColor>& color)
{
    willChange(UIViewAnimatableProperty::BackgroundColor);
    m_backgroundColor = color;
    UIWindow::requestDisplay();
}

void UIView::setClipsToBounds(bool clips)
{
    m_clipsToBounds = clips;
    UIWindow::requestDisplay();
}

void UIView::setCornerRadius(CGFloat radius)
{
    // With 0.0 as the first argument std::max also turns NaN into 0, since the comparison fails.
    m_cornerRadius = std::max(0.0, radius);
    UIWindow::requestDisplay();
}

void UIView::setBorderWidth(CGFloat width)
{
    m_borderWidth = std::max(0.0, width);
    UIWindow::requestDisplay();
}

void UIView::setBorderColor(const std::optional<UIColor>& color)
{
    m_borderColor = color;
    UIWindow::requestDisplay();
}

void UIView::setShadowColor(const std::optional<UIColor>& color)
{
    m_shadowColor = color;
    UIWindow::requestDisplay();
}

void UIView::setShadowOffset(CGSize offset)
{
    m_shadowOffset = offset;
    UIWindow::requestDisplay();
}

void UIView::setShadowOpacity(CGFloat opacity)
{
    m_shadowOpacity = std::clamp(opacity, 0.0, 1.0);
    UIWindow::requestDisplay();
}

void UIView::setShadowRadius(CGFloat radius)
{
    m_shadowRadius = std::max(0.0, radius);
    UIWindow::requestDisplay();
}

void UIView::setContentMode(UIViewContentMode mode)
{
    m_contentMode = mode;
    UIWindow::requestDisplay();
}

UIColor UIView::tintColor() const
{
    // The nearest view with a tint of its own wins, starting from this one, so a color set on an
    // ancestor reaches the views below it that have none. A chain without any tint ends in the
    // opaque blue below.
    for (const UIView* view = this; view; view = view->m_superview) {
        if (view->m_tintColor)
            return *view->m_tintColor;
    }
    return UIColor(0, 122 / 255.0, 1, 1);
}

void UIView::setTintColor(const std::optional<UIColor>& color)
{
    m_tintColor = color;
    tintColorDidChange();
    UIWindow::requestDisplay();
}

// Identity and interaction ----------------------------------------------

UIView* UIView::viewWithTag(long tag)
{
    // Searches depth first, the view itself before its subviews, so with duplicate tags the first
    // match in that order is returned.
    if (m_tag == tag)
        return this;
    for (const auto& subview : m_subviews) {
        if (UIView* found = subview->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

bool UIView::isExclusiveTouch() const
{
    return m_exclusiveTouch || s_exclusiveTouchEverywhere;
}

void UIView::setExclusiveTouchEverywhere(bool everywhere)
{
    s_exclusiveTouchEverywhere = everywhere;
}

// Hierarchy -------------------------------------------------------------

UIWindow* UIView::window() const
{
    // Only the root is tested, so a tree that is not rooted in a window gives null.
    return dynamic_cast<UIWindow*>(const_cast<UIView*>(rootView()));
}

const UIView* UIView::rootView() const
{
    const UIView* view = this;
    while (view->m_superview)
        view = view->m_superview;
    return view;
}

bool UIView::isDescendantOfView(const UIView* view) const
{
    // The walk starts at the view itself, which therefore counts as its own descendant. endEditing
    // relies on this when the view it is called on is the first responder.
    for (const UIView* ancestor = this; ancestor; ancestor = ancestor->m_superview) {
        if (ancestor == view)
            return true;
    }
    return false;
}

long UIView::indexOfSubview(const UIView* view) const
{
    for (size_t i = 0; i < m_subviews.size(); ++i) {
        if (m_subviews[i].get() == view)
            return static_cast<long>(i);
    }
    // The insert methods turn -1 into an append, the reordering methods into a call without
    // effect.
    return -1;
}

void UIView::addSubview(const std::shared_ptr<UIView>& view)
{
    insertSubviewAt(view, m_subviews.size());
}

void UIView::insertSubview_atIndex(const std::shared_ptr<UIView>& view, long index)
{
    // Negative indices become 0; those past the end are cut back in insertSubviewAt.
    insertSubviewAt(view, static_cast<size_t>(std::max(0L, index)));
}

void UIView::insertSubview_aboveSubview(const std::shared_ptr<UIView>& view, const UIView* sibling)
{
    long index = indexOfSubview(sibling);
    insertSubviewAt(view, index < 0 ? m_subviews.size() : static_cast<size_t>(index) + 1);
}

void UIView::insertSubview_belowSubview(const std::shared_ptr<UIView>& view, const UIView* sibling)
{
    long index = indexOfSubview(sibling);
    insertSubviewAt(view, index < 0 ? m_subviews.size() : static_cast<size_t>(index));
}

void UIView::insertSubviewAt(const std::shared_ptr<UIView>& newView, size_t index)
{
    // The caller may pass a reference to an element of a child list that is erased from below;
    // this copy keeps the view alive and the pointer valid.
    std::shared_ptr<UIView> view = newView;
    // Refusing the view itself and its ancestors keeps the tree free of cycles, on which the walks
    // up through m_superview would never end.
    if (!view || view.get() == this || isDescendantOfView(view.get()))
        return;
    if (view->m_superview == this) {
        long current = indexOfSubview(view.get());
        m_subviews.erase(m_subviews.begin() + current);
        // Erasing moves later siblings down by one, so an index beyond the old position drops as
        // well. In [1, 2, 3], moving 1 to index 2 lowers the index to 1 and gives [2, 1, 3].
        // Reordering within one parent runs no move callbacks.
        if (static_cast<size_t>(current) < index)
            --index;
        m_subviews.insert(m_subviews.begin() + static_cast<long>(std::min(index, m_subviews.size())), view);
        UIWindow::requestDisplay();
        return;
    }
    // Read before the tree changes, since the old window cannot be found from the view after it is
    // detached.
    UIWindow* oldWindow = view->window();
    UIWindow* newWindow = window();
    view->willMoveToSuperview(this);
    // A move between parents in the same window sends the superview callbacks but not the window
    // ones.
    if (oldWindow != newWindow)
        view->notifyWillMoveToWindow(newWindow);
    if (view->m_superview)
        view->detachFromSuperview();
    // The index is limited only now, because the callbacks above may have changed the child list.
    m_subviews.insert(m_subviews.begin() + static_cast<long>(std::min(index, m_subviews.size())), view);
    view->m_superview = this;
    // The remaining callbacks wait until the child list and m_superview are both set, so they see
    // the finished tree.
    if (oldWindow != newWindow)
        view->notifyDidMoveToWindow();
    view->didMoveToSuperview();
    didAddSubview(view.get());
    view->setNeedsLayout();
    setNeedsLayout();
    UIWindow::requestDisplay();
}

void UIView::detachFromSuperview()
{
    UIView* parent = m_superview;
    // Needs a non-null superview, and tells it while the view is still in its list. The erase may
    // drop the parent's reference as the last one, so callers must hold a shared_ptr; without it,
    // clearing m_superview would write to a destroyed view.
    parent->willRemoveSubview(this);
    long index = parent->indexOfSubview(this);
    if (index >= 0)
        parent->m_subviews.erase(parent->m_subviews.begin() + index);
    m_superview = nullptr;
}

void UIView::removeFromSuperview()
{
    UIView* parent = m_superview;
    if (!parent)
        return;
    long index = parent->indexOfSubview(this);
    // The parent's list may be the only owner, and the view still has callbacks to run after it is
    // detached.
    std::shared_ptr<UIView> keepAlive = parent->m_subviews[static_cast<size_t>(index)];
    UIWindow* oldWindow = window();
    willMoveToSuperview(nullptr);
    if (oldWindow)
        notifyWillMoveToWindow(nullptr);
    detachFromSuperview();
    if (oldWindow)
        notifyDidMoveToWindow();
    didMoveToSuperview();
    parent->setNeedsLayout();
    UIWindow::requestDisplay();
}

void UIView::bringSubviewToFront(const UIView* view)
{
    long index = indexOfSubview(view);
    if (index < 0)
        return;
    auto moved = m_subviews[static_cast<size_t>(index)];
    m_subviews.erase(m_subviews.begin() + index);
    // The list runs from back to front, so the last element is the topmost.
    m_subviews.push_back(std::move(moved));
    UIWindow::requestDisplay();
}

void UIView::sendSubviewToBack(const UIView* view)
{
    long index = indexOfSubview(view);
    if (index < 0)
        return;
    auto moved = m_subviews[static_cast<size_t>(index)];
    m_subviews.erase(m_subviews.begin() + index);
    m_subviews.insert(m_subviews.begin(), std::move(moved));
    UIWindow::requestDisplay();
}

void UIView::exchangeSubviewAtIndex_withSubviewAtIndex(long first, long second)
{
    long count = static_cast<long>(m_subviews.size());
    // Tested while the indices are still signed, so negative ones are caught before the casts to
    // size_t.
    if (first < 0 || second < 0 || first >= count || second >= count)
        return;
    std::swap(m_subviews[static_cast<size_t>(first)], m_subviews[static_cast<size_t>(second)]);
    UIWindow::requestDisplay();
}

void UIView::notifyWillMoveToWindow(UIWindow* window)
{
    // Leaving for no window makes a first responder in this subtree resign before the
    // willMoveToWindow callbacks start.
    if (!window)
        endEditing(true);
    willMoveToWindow(window);
    // Callbacks may add or remove children, so the loop uses a copy, which also keeps each child
    // alive until it ends.
    auto subviews = m_subviews;
    for (const auto& subview : subviews)
        subview->notifyWillMoveToWindow(window);
}

void UIView::notifyDidMoveToWindow()
{
    didMoveToWindow();
    // Only a view with a next-responder override reports to the hook, after its own callback and
    // before those of its subviews.
    if (m_nextResponderOverride && ownerHooks().didMoveToWindow)
        ownerHooks().didMoveToWindow(*this);
    auto subviews = m_subviews;
    for (const auto& subview : subviews)
        subview->notifyDidMoveToWindow();
}

void UIView::willMoveToSuperview(UIView*) { }
void UIView::willMoveToWindow(UIWindow*) { }
void UIView::didAddSubview(UIView*) { }
void UIView::willRemoveSubview(UIView*) { }

// Layout ----------------------------------------------------------------

void UIView::setNeedsLayout()
{
    m_needsLayout = true;
    // Marks the path that layoutSubtree follows down to this view. The climb stops at the first
    // marked ancestor, taking those above it as marked too, which keeps repeated calls cheap.
    for (UIView* ancestor = m_superview; ancestor && !ancestor->m_subtreeNeedsLayout; ancestor = ancestor->m_superview)
        ancestor->m_subtreeNeedsLayout = true;
    UIWindow::requestDisplay();
}

void UIView::layoutIfNeeded()
{
    UIView* top = this;
    // Starts higher as long as the direct superview waits for layout, because its pass may resize
    // this view. The climb ends at the first superview that does not need layout, even if one
    // further up does.
    while (top->m_superview && top->m_superview->m_needsLayout)
        top = top->m_superview;
    top->layoutSubtree();
}

void UIView::layoutSubtree()
{
    if (m_needsLayout) {
        // Cleared before layoutSubviews, so that a setNeedsLayout made during it stays set for a
        // later pass.
        m_needsLayout = false;
        // Read once, so a layoutSubviews that changes the override cannot split the pair of will
        // and did hooks.
        bool owned = m_nextResponderOverride != nullptr;
        if (owned && ownerHooks().willLayoutSubviews)
            ownerHooks().willLayoutSubviews(*this);
        layoutSubviews();
        if (owned && ownerHooks().didLayoutSubviews)
            ownerHooks().didLayoutSubviews(*this);
    }
    // The subviews' own flags count as well, so a subview waiting for layout is found even when
    // this view's subtree flag is not set.
    if (!m_subtreeNeedsLayout && std::none_of(m_subviews.begin(), m_subviews.end(), [](const auto& s) { return s->m_needsLayout; }))
        return;
    // Cleared before going down, so that marks made while the subviews lay out are not lost.
    m_subtreeNeedsLayout = false;
    auto subviews = m_subviews;
    for (const auto& subview : subviews) {
        // The copy may still contain a view that a sibling's layout has moved to another parent;
        // it is left to that parent.
        if (subview->m_superview == this && (subview->m_needsLayout || subview->m_subtreeNeedsLayout))
            subview->layoutSubtree();
    }
}

CGSize UIView::sizeThatFits(CGSize) const
{
    // The proposed size is ignored and the view answers with the size it has, so with this answer
    // sizeToFit leaves an untransformed view unchanged.
    return m_bounds.size;
}

void UIView::sizeToFit()
{
    CGSize size = sizeThatFits(m_bounds.size);
    CGRect rect = frame();
    setFrame({ rect.origin, size });
}

// Drawing ---------------------------------------------------------------

void UIView::setNeedsDisplay()
{
    // The request names neither this view nor an area, which is why the variant with a rectangle
    // does exactly the same.
    UIWindow::requestDisplay();
}

void UIView::setNeedsDisplayInRect(const CGRect&)
{
    UIWindow::requestDisplay();
}

void UIView::drawRect(const CGRect&) { }

void UIView::renderInContext(CGContext& context)
{
    // Pending layout has to run first, or the subviews would be painted with outdated frames.
    layoutIfNeeded();
    ViewPainter::paintContents(context, *this);
}

// Hit testing and conversion --------------------------------------------

UIView* UIView::hitTest_withEvent(CGPoint point, const UIEvent* event)
{
    // A hidden, disabled or nearly transparent view drops out together with its whole subtree. An
    // alpha of exactly 0.01 still takes part.
    if (m_hidden || !m_userInteractionEnabled || m_alpha < 0.01)
        return nullptr;
    // Tested before the subviews are asked, so the part of a subview that reaches beyond this view
    // is not hit.
    if (!pointInside_withEvent(point, event))
        return nullptr;
    // Goes from last to first because later siblings lie on top. The first subview to report a hit
    // wins, and the view itself answers when none does.
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        UIView* subview = it->get();
        if (UIView* hit = subview->hitTest_withEvent(subview->convertPointFromSuperview(point), event))
            return hit;
    }
    return this;
}

bool UIView::pointInside_withEvent(CGPoint point, const UIEvent*) const
{
    // The right and bottom edges are outside, so on the edge shared by two adjacent views a point
    // belongs to just one of them.
    return CGRectContainsPoint(m_bounds, point);
}

CGAffineTransform UIView::transformToSuperview() const
{
    CGPoint middle = center();
    CGPoint boundsMiddle { m_bounds.origin.x + m_bounds.size.width / 2, m_bounds.origin.y + m_bounds.size.height / 2 };
    // Moves the middle of the bounds to the origin, applies the view's transform there and then
    // moves to the center in the superview. The order keeps the center in place: with bounds of
    // 100 by 100 centered at (50, 50) and a scale of 2, the point (0, 0) maps to (-50, -50).
    CGAffineTransform t = CGAffineTransformMakeTranslation(-boundsMiddle.x, -boundsMiddle.y);
    t = CGAffineTransformConcat(t, m_transform);
    return CGAffineTransformConcat(t, CGAffineTransformMakeTranslation(middle.x, middle.y));
}

CGPoint UIView::convertPointToSuperview(CGPoint point) const
{
    // A bounds origin other than zero shifts the content: in a view at y 100 with a bounds origin
    // of y 30, the inner y 40 becomes 110 in the superview.
    if (CGAffineTransformIsIdentity(m_transform))
        return { m_origin.x + point.x - m_bounds.origin.x, m_origin.y + point.y - m_bounds.origin.y };
    return CGPointApplyAffineTransform(point, transformToSuperview());
}

CGPoint UIView::convertPointFromSuperview(CGPoint point) const
{
    if (CGAffineTransformIsIdentity(m_transform))
        return { point.x - m_origin.x + m_bounds.origin.x, point.y - m_origin.y + m_bounds.origin.y };
    return CGPointApplyAffineTransform(point, CGAffineTransformInvert(transformToSuperview()));
}

CGPoint UIView::convertPointFromRoot(CGPoint point) const
{
    if (!m_superview)
        return point;
    // The recursion reaches the root first and converts on the way back, one level at a time down
    // to this view.
    return convertPointFromSuperview(m_superview->convertPointFromRoot(point));
}

CGPoint UIView::convertPoint_toView(CGPoint point, const UIView* view) const
{
    if (view == this)
        return point;
    const UIView* root = this;
    // Climbs to the root, which leaves the point in the root's own coordinates; that is also the
    // answer for a null view.
    while (root->m_superview) {
        point = root->convertPointToSuperview(point);
        root = root->m_superview;
    }
    if (!view)
        return point;
    const UIView* targetRoot = view->rootView();
    // Views in separate trees meet in the space around their roots, in which the frame of each
    // root is taken to lie.
    if (targetRoot != root)
        point = targetRoot->convertPointFromSuperview(root->convertPointToSuperview(point));
    return view->convertPointFromRoot(point);
}

CGPoint UIView::convertPoint_fromView(CGPoint point, const UIView* view) const
{
    if (view)
        return view->convertPoint_toView(point, this);
    // A null view stands for the root's coordinates, so the root converts the point down to this
    // view.
    const UIView* root = rootView();
    return root == this ? point : root->convertPoint_toView(point, this);
}

bool UIView::chainIsUntransformed() const
{
    for (const UIView* view = this; view; view = view->m_superview) {
        if (!CGAffineTransformIsIdentity(view->m_transform))
            return false;
    }
    return true;
}

CGRect UIView::convertRect_toView(const CGRect& rect, const UIView* view) const
{
    CGRect r = CGRectStandardize(rect);
    // Without transforms a conversion only shifts, so one point is enough and the size carries
    // over.
    if (chainIsUntransformed() && (!view || view->chainIsUntransformed()))
        return { convertPoint_toView(r.origin, view), r.size };
    CGPoint corners[4] = {
        convertPoint_toView(r.origin, view),
        convertPoint_toView({ CGRectGetMaxX(r), r.origin.y }, view),
        convertPoint_toView({ r.origin.x, CGRectGetMaxY(r) }, view),
        convertPoint_toView({ CGRectGetMaxX(r), CGRectGetMaxY(r) }, view),
    };
    // Grows to the upright box around the four converted corners, which can be larger than the
    // rectangle itself: a square of 10 by 10 turned by 45 degrees gives about 14.1 by 14.1.
    CGRect box { corners[0], CGSizeZero };
    for (const CGPoint& corner : corners)
        box = CGRectUnion(box, { corner, CGSizeZero });
    return box;
}

CGRect UIView::convertRect_fromView(const CGRect& rect, const UIView* view) const
{
    if (view)
        return view->convertRect_toView(rect, this);
    const UIView* root = rootView();
    return root == this ? rect : root->convertRect_toView(rect, this);
}

// Gestures and responders -----------------------------------------------

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer)
{
    if (!recognizer || std::find(m_gestureRecognizers.begin(), m_gestureRecognizers.end(), recognizer) != m_gestureRecognizers.end())
        return;
    // A recognizer belongs to one view at a time. Removal from the earlier view sets its view to
    // null, so setView(this) has to come afterwards.
    if (UIView* previous = recognizer->view())
        previous->removeGestureRecognizer(recognizer.get());
    m_gestureRecognizers.push_back(recognizer);
    recognizer->setView(this);
}

void UIView::removeGestureRecognizer(const UIGestureRecognizer* recognizer)
{
    auto found = std::find_if(m_gestureRecognizers.begin(), m_gestureRecognizers.end(), [recognizer](const auto& r) { return r.get() == recognizer; });
    if (found == m_gestureRecognizers.end())
        return;
    // The list may be the last owner; this reference keeps the recognizer alive for the setView
    // call after the erase.
    std::shared_ptr<UIGestureRecognizer> removed = *found;
    m_gestureRecognizers.erase(found);
    removed->setView(nullptr);
}

bool UIView::gestureRecognizerShouldBegin(UIGestureRecognizer&)
{
    return true;
}

// Associated objects -------------------------------------------------------

std::shared_ptr<void> UIView::associatedObject(const void* key) const
{
    // Keys are compared by address, not by what they point to, so callers need the same pointer to
    // find an entry again.
    auto found = std::find_if(m_associatedObjects.begin(), m_associatedObjects.end(), [key](const auto& entry) { return entry.first == key; });
    return found == m_associatedObjects.end() ? nullptr : found->second;
}

void UIView::setAssociatedObject(const void* key, std::shared_ptr<void> object)
{
    auto found = std::find_if(m_associatedObjects.begin(), m_associatedObjects.end(), [key](const auto& entry) { return entry.first == key; });
    if (found == m_associatedObjects.end()) {
        // Null for an unknown key stores nothing, and null for a known key removes its entry
        // below.
        if (object)
            m_associatedObjects.emplace_back(key, std::move(object));
        return;
    }
    // The earlier object goes after the view holds the new one: letting it
    // go may run code that asks the view.
    std::swap(found->second, object);
    if (!found->second)
        m_associatedObjects.erase(found);
}

UIResponder* UIView::nextResponder() const
{
    // The override goes before the superview; the weakly held fallback counts only for a view
    // without either.
    if (m_nextResponderOverride)
        return m_nextResponderOverride;
    if (m_superview)
        return m_superview;
    return m_detachedNextResponder.lock().get();
}

bool UIView::endEditing(bool force)
{
    auto* first = dynamic_cast<UIView*>(UIResponder::firstResponder());
    // True here means there is nothing to end: no view is first responder, or it lies outside this
    // subtree.
    if (!first || !first->isDescendantOfView(this))
        return true;
    // With force the responder is not asked, but the result is still what resignFirstResponder
    // reports.
    if (!force && !first->canResignFirstResponder())
        return false;
    return first->resignFirstResponder();
}

// Animation ----------------------------------------------------------------

void UIView::willChange(UIViewAnimatableProperty property)
{
    // animatableValue reads the live field, so callers must come here before they write; otherwise
    // the new value would be recorded as the old one.
    if (UIViewAnimation::isRecording())
        UIViewAnimation::recordChange(*this, property, animatableValue(property));
}

AnimatableValue UIView::animatableValue(UIViewAnimatableProperty property) const
{
    switch (property) {
    case UIViewAnimatableProperty::Center: return center();
    case UIViewAnimatableProperty::Bounds: return m_bounds;
    case UIViewAnimatableProperty::Transform: return m_transform;
    case UIViewAnimatableProperty::Alpha: return m_alpha;
    case UIViewAnimatableProperty::BackgroundColor: return m_backgroundColor;
    }
    return m_alpha;
}

void UIView::animateWithDuration_animations(double duration, const Animations& animations)
{
    animateWithDuration_delay_options_animations_completion(duration, 0, 0, animations, nullptr);
}

void UIView::animateWithDuration_animations_completion(double duration, const Animations& animations, AnimationCompletion completion)
{
    animateWithDuration_delay_options_animations_completion(duration, 0, 0, animations, std::move(completion));
}

void UIView::animateWithDuration_delay_options_animations_completion(double duration, double delay, unsigned long options,
    const Animations& animations, AnimationCompletion completion)
{
    UIViewAnimation::Parameters parameters;
    parameters.duration = duration;
    parameters.delay = delay;
    parameters.options = options;
    UIViewAnimation::animate(parameters, animations, std::move(completion));
}

void UIView::animateWithDuration_delay_usingSpringWithDamping_initialSpringVelocity_options_animations_completion(double duration,
    double delay, CGFloat, CGFloat, unsigned long options, const Animations& animations, AnimationCompletion completion)
{
    animateWithDuration_delay_options_animations_completion(duration, delay, options, animations, std::move(completion));
}

void UIView::transitionWithView_duration_options_animations_completion(const std::shared_ptr<UIView>& view, double duration,
    unsigned long options, const Animations& animations, AnimationCompletion completion)
{
    UIViewAnimation::Parameters parameters;
    parameters.duration = duration;
    parameters.options = options;
    parameters.transitionView = view;
    UIViewAnimation::animate(parameters, animations, std::move(completion));
}

void UIView::transitionFromView_toView_duration_options_completion(const std::shared_ptr<UIView>& from, const std::shared_ptr<UIView>& to,
    double duration, unsigned long options, AnimationCompletion completion)
{
    UIView* container = from ? from->superview() : nullptr;
    UIViewAnimation::Parameters parameters;
    parameters.duration = duration;
    parameters.options = options;
    if (container)
        parameters.transitionView = container->sharedView();
    // The block captures local variables by reference, so it relies on animate calling it before
    // it returns.
    UIViewAnimation::animate(parameters, [&] {
        if (!from || !to)
            return;
        // With this option both views stay where they are in the tree and only their visibility is
        // switched.
        if (options & UIViewAnimationOptionShowHideTransitionViews) {
            from->setHidden(true);
            to->setHidden(false);
            return;
        }
        if (!container)
            return;
        // Inserting right above the outgoing view before removing that one gives the new view its
        // place among the siblings.
        container->insertSubview_aboveSubview(to, from.get());
        from->removeFromSuperview();
    }, std::move(completion));
}

// These static calls keep no state in the view; they pass straight on to UIViewAnimation.
void UIView::performWithoutAnimation(const Animations& actions) { UIViewAnimation::performWithoutAnimation(actions); }
void UIView::setAnimationsEnabled(bool enabled) { UIViewAnimation::setAnimationsEnabled(enabled); }
bool UIView::areAnimationsEnabled() { return UIViewAnimation::areAnimationsEnabled(); }
void UIView::beginAnimations_context(const std::string& animationID, void*) { UIViewAnimation::beginAnimations(animationID); }
void UIView::commitAnimations() { UIViewAnimation::commitAnimations(); }
void UIView::setAnimationDuration(double duration) { UIViewAnimation::setDuration(duration); }
void UIView::setAnimationDelay(double delay) { UIViewAnimation::setDelay(delay); }
void UIView::setAnimationCurve(UIViewAnimationCurve curve) { UIViewAnimation::setCurve(curve); }
void UIView::setAnimationRepeatCount(float count) { UIViewAnimation::setRepeatCount(count); }
void UIView::setAnimationRepeatAutoreverses(bool autoreverses) { UIViewAnimation::setRepeatAutoreverses(autoreverses); }
void UIView::setAnimationBeginsFromCurrentState(bool begins) { UIViewAnimation::setBeginsFromCurrentState(begins); }

void UIView::setAnimationDidStopHandler(std::function<void(const std::string& animationID, bool finished)> handler)
{
    UIViewAnimation::setDidStopHandler(std::move(handler));
}

void UIView::addAnimation_forKey(const std::shared_ptr<CAAnimation>& animation, const std::string& key)
{
    if (!animation)
        return;
    // A non-empty key names one animation at a time, so an earlier one is removed, and told it did
    // not finish, before the new one goes in. Animations with an empty key pile up side by side.
    if (!key.empty())
        removeAnimationForKey(key);
    // The list and the animator share this copy, and layerAnimationDidFinish later recognizes it
    // by its address.
    std::shared_ptr<CAAnimation> copy = animation->copy();
    m_layerAnimations.push_back({ key, copy });
    UIViewAnimator::current().addLayerAnimation(*this, key, copy);
}

void UIView::removeAnimationForKey(const std::string& key)
{
    auto found = std::find_if(m_layerAnimations.begin(), m_layerAnimations.end(), [&](const auto& entry) { return entry.key == key; });
    if (found == m_layerAnimations.end())
        return;
    // Moved out and erased before didStop runs, so the callback finds the list up to date and may
    // change it. An animation already marked finished has had its didStop call and gets no second
    // one.
    LayerAnimation removed = std::move(*found);
    m_layerAnimations.erase(found);
    if (!removed.finished && removed.animation->didStop)
        removed.animation->didStop(false);
}

void UIView::removeAllAnimations()
{
    // Takes the front entry anew each time instead of iterating, because didStop callbacks may
    // change the list.
    while (!m_layerAnimations.empty())
        removeAnimationForKey(m_layerAnimations.front().key);
}

std::shared_ptr<CAAnimation> UIView::animationForKey(const std::string& key) const
{
    auto found = std::find_if(m_layerAnimations.begin(), m_layerAnimations.end(), [&](const auto& entry) { return entry.key == key; });
    // This can be a finished animation that stayed in the list because removedOnCompletion is off.
    return found == m_layerAnimations.end() ? nullptr : found->animation;
}

std::vector<std::string> UIView::animationKeys() const
{
    std::vector<std::string> keys;
    // Animations added without a key appear as empty strings, possibly several times.
    for (const auto& entry : m_layerAnimations)
        keys.push_back(entry.key);
    return keys;
}

void UIView::layerAnimationDidFinish(const std::string& key, const CAAnimation* animation)
{
    // Comparing the animation as well as the key stops a late report from a replaced animation
    // from ending its successor. Entries already marked finished are passed over, so a repeated
    // report does nothing.
    auto found = std::find_if(m_layerAnimations.begin(), m_layerAnimations.end(),
        [&](const auto& entry) { return entry.key == key && entry.animation.get() == animation && !entry.finished; });
    if (found == m_layerAnimations.end())
        return;
    // Keeps the animation alive past the erase for didStop, which comes last so that it sees the
    // updated list.
    std::shared_ptr<CAAnimation> finished = found->animation;
    if (finished->removedOnCompletion)
        m_layerAnimations.erase(found);
    else
        found->finished = true;
    if (finished->didStop)
        finished->didStop(true);
}
