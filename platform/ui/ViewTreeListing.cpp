/*
 * Writes the app's windows and their visible views as indented text lines, and finds the
 * controller the person is working with. list() starts with the line for topViewController(), then
 * walks each window's tree depth first through listView, which appends to one shared string. Going
 * down, the walk carries the area still visible, narrowed at each clipping view, so a view's line
 * depends on its ancestors. The text for a view's content comes from shownContent, chosen by the
 * view's class.
 */
#include "platform/ui/ViewTreeListing.h"

#include "platform/ui/CAAnimation.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <typeinfo>

namespace {

// A view below this alpha is left out with its whole subtree, as a hidden one is.
constexpr double kInvisibleAlpha = 0.01;

// typeid on a reference gives the object's own class, so a UILabel passed as a UIView is named
// UILabel. The demangled name is allocated with malloc, hence std::free; if demangling fails, the
// mangled name is used.
template<typename T>
std::string className(const T& object)
{
    const char* mangled = typeid(object).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

// Texts on one line each, so that a reader can split the listing by lines.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

// Rounds to the nearest whole number, halves away from zero: 12.5 gives 13, and -0.4 gives 0 with
// no minus sign.
std::string number(double value)
{
    return std::to_string(std::lround(value));
}

std::string rectText(const CGRect& rect)
{
    return number(rect.origin.x) + "," + number(rect.origin.y) + "," + number(rect.size.width) + "," + number(rect.size.height);
}

// A spinner of its own making: an animation that runs until removed.
bool runsForever(const UIView& view)
{
    for (const auto& key : view.animationKeys()) {
        auto animation = view.animationForKey(key);
        if (animation && (animation->repeatCount == CAAnimation::kRepeatForever || animation->duration == std::numeric_limits<double>::max()))
            return true;
    }
    return false;
}

// The first class that matches decides, so the search for endless animations is reached just by
// views of none of these classes. Each non-empty answer begins with a space, since it is appended
// straight to the line.
std::string shownContent(const UIView& view)
{
    if (auto* label = dynamic_cast<const UILabel*>(&view))
        return label->text().empty() ? "" : " text=" + quoted(label->text());
    if (auto* button = dynamic_cast<const UIButton*>(&view)) {
        auto title = button->currentTitle();
        return title && !title->empty() ? " title=" + quoted(*title) : "";
    }
    if (auto* field = dynamic_cast<const UITextField*>(&view))
        return " text=" + quoted(field->text()) + " placeholder=" + quoted(field->placeholder());
    if (auto* textView = dynamic_cast<const UITextView*>(&view))
        return " text=" + quoted(textView->text());
    if (auto* imageView = dynamic_cast<const UIImageView*>(&view)) {
        const auto& image = imageView->image();
        std::string shown = image ? " image=" + number(image->size().width) + "x" + number(image->size().height) : " image=none";
        return shown + (imageView->isAnimating() ? " animating" : "");
    }
    if (auto* indicator = dynamic_cast<const UIActivityIndicatorView*>(&view))
        return indicator->isAnimating() ? " animating" : "";
    return runsForever(view) ? " animating" : "";
}

void listView(const UIView& view, const CGRect& visibleArea, int depth, std::string& out)
{
    if (view.isHidden() || view.alpha() < kInvisibleAlpha)
        return;
    CGRect frame = view.convertRect_toView(view.bounds(), nullptr);
    bool seen = !CGRectIsEmpty(CGRectIntersection(visibleArea, frame));
    // A view outside the visible area is not listed, nor is anything inside
    // it when it clips; subviews of one that does not clip may still show.
    if (!seen && view.clipsToBounds())
        return;
    // A clipping view at 0,0 sized 100x100 under a visible area of 0,50,375,617 leaves 0,50,100,50
    // for its subviews.
    CGRect area = view.clipsToBounds() ? CGRectIntersection(visibleArea, frame) : visibleArea;
    if (seen) {
        out += std::string(2 * depth, ' ') + className(view) + " frame=" + rectText(frame);
        // The next responder of a controller's own view is that controller; for other views the
        // cast normally gives null.
        if (auto* controller = dynamic_cast<UIViewController*>(view.nextResponder()))
            out += " controller=" + className(*controller);
        // What lies under an opaque view is hidden from the person.
        if (view.backgroundColor() && view.backgroundColor()->alpha() >= 1 && view.alpha() >= 1)
            out += " opaque";
        if (!view.accessibilityLabel().empty())
            out += " label=" + quoted(view.accessibilityLabel());
        auto* scrollView = dynamic_cast<const UIScrollView*>(&view);
        out += shownContent(view) + (scrollView && scrollView->isMoving() ? " moving" : "") + "\n";
    }
    // A button's own title is listed as its title.
    auto* button = dynamic_cast<const UIButton*>(&view);
    // The depth grows even when this view got no line, so a subview can be indented more than one
    // step deeper than the line above it.
    for (const auto& subview : view.subviews()) {
        if (!button || subview != button->titleLabel())
            listView(*subview, area, depth + 1, out);
    }
}

}

UIViewController* ViewTreeListing::topViewController()
{
    auto window = UIWindow::keyWindow();
    UIViewController* controller = window ? window->rootViewController().get() : nullptr;
    // Each turn goes one step inward, and a presented controller wins over the selected tab or the
    // navigation's top. From a tab controller holding a navigation controller with a plain screen
    // on top, two steps lead to that screen.
    while (controller) {
        UIViewController* next = controller->presentedViewController().get();
        if (!next) {
            if (auto* tabs = dynamic_cast<UITabBarController*>(controller))
                next = tabs->selectedViewController();
            else if (auto* navigation = dynamic_cast<UINavigationController*>(controller))
                next = navigation->topViewController();
        }
        if (!next)
            return controller;
        controller = next;
    }
    return nullptr;
}

std::string ViewTreeListing::list()
{
    std::string out = "top";
    if (UIViewController* top = topViewController())
        out += " " + className(*top) + " " + quoted(top->title());
    out += "\n";
    for (const auto& window : UIWindow::windows()) {
        out += "window level=" + number(window->windowLevel()) + (window->isKeyWindow() ? " key" : "") + "\n";
        listView(*window, window->bounds(), 1, out);
    }
    return out;
}
