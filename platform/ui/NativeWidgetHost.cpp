/*
 * Finds the parts of a rectangle that lie under views painted later, and keeps the current host.
 * coveringRects() searches the view's own subviews, then the later siblings at each level up to
 * the root, then the windows listed after its own. Each search carries a clip down the tree, so
 * that clipped-away parts are not reported. The results may overlap, since a view and its subview
 * can both be added.
 */
#include "platform/ui/NativeWidgetHost.h"

#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>

namespace {

NativeWidgetHost* s_current = nullptr;

// Allocated once and not freed, so it stays usable while other statics are destroyed at exit.
std::vector<std::type_index>& classesPaintingNothing()
{
    static auto* classes = new std::vector<std::type_index> { typeid(UIView) };
    return *classes;
}

constexpr CGRect kEverywhere = CGRectMake(-1e9, -1e9, 2e9, 2e9);

bool isShown(const UIView& view)
{
    return !view.isHidden() && view.alpha() >= 0.01;
}

bool drawsItself(const UIView& view)
{
    const auto& background = view.backgroundColor();
    if (background && background->alpha() > 0)
        return true;
    // The match is on the exact class, so a subclass of a listed class counts as drawing until it
    // is listed itself.
    const auto& holders = classesPaintingNothing();
    return std::find(holders.begin(), holders.end(), std::type_index(typeid(view))) == holders.end();
}

CGRect screenRect(const UIView& view)
{
    CGRect rect = view.convertRect_toView(view.bounds(), nullptr);
    // Adds the window's origin, which turns window coordinates into screen points.
    if (UIWindow* window = view.window())
        rect = CGRectOffset(rect, window->frame().origin.x, window->frame().origin.y);
    return rect;
}

// Where the clipping views from `view` up let drawing through.
CGRect clipOf(const UIView& view)
{
    CGRect clip = kEverywhere;
    for (const UIView* ancestor = &view; ancestor; ancestor = ancestor->superview()) {
        if (ancestor->clipsToBounds())
            clip = CGRectIntersection(clip, screenRect(*ancestor));
    }
    return clip;
}

void collect(const UIView& view, const CGRect& rect, const CGRect& clip, std::vector<CGRect>& covered)
{
    if (!isShown(view))
        return;
    CGRect shown = CGRectIntersection(screenRect(view), clip);
    if (drawsItself(view)) {
        CGRect part = CGRectIntersection(shown, rect);
        if (!CGRectIsEmpty(part))
            covered.push_back(part);
    }
    // Subviews of a view that does not clip may draw outside it, so they get the outer clip and
    // not this view's bounds.
    CGRect inner = view.clipsToBounds() ? shown : clip;
    if (CGRectIsEmpty(inner))
        return;
    for (const auto& subview : view.subviews())
        collect(*subview, rect, inner, covered);
}

void collectAfter(const UIView& parent, const UIView* after, const CGRect& rect, std::vector<CGRect>& covered)
{
    const auto& subviews = parent.subviews();
    auto next = std::find_if(subviews.begin(), subviews.end(), [&](const auto& subview) { return subview.get() == after; });
    if (next == subviews.end())
        return;
    // Taken from the parent up: `after` itself does not clip its siblings.
    CGRect clip = clipOf(parent);
    for (++next; next != subviews.end(); ++next)
        collect(**next, rect, clip, covered);
}

}

NativeWidgetHost* NativeWidgetHost::current()
{
    return s_current;
}

void NativeWidgetHost::setCurrent(NativeWidgetHost* host)
{
    s_current = host;
}

void NativeWidgetHost::setPaintsNothingItself(const std::type_info& viewClass)
{
    auto& holders = classesPaintingNothing();
    if (std::find(holders.begin(), holders.end(), std::type_index(viewClass)) == holders.end())
        holders.emplace_back(viewClass);
}

std::vector<CGRect> NativeWidgetHost::coveringRects(const UIView& view, const CGRect& rect)
{
    std::vector<CGRect> covered;
    CGRect clip = clipOf(view);
    for (const auto& subview : view.subviews())
        collect(*subview, rect, clip, covered);
    for (const UIView* child = &view; child->superview(); child = child->superview())
        collectAfter(*child->superview(), child, rect, covered);

    bool above = false;
    for (const auto& window : UIWindow::windows()) {
        // Tested before the flag is updated, so the view's own window is not collected as a whole.
        if (above)
            collect(*window, rect, kEverywhere, covered);
        above = above || window.get() == view.window();
    }
    return covered;
}
