#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIBarButtonItem;
class UILabel;
class UINavigationController;
class UIView;
class UIViewController;

// The shared base framework's themed twin of Utility's bar builders: colours
// and pictures come from the theme, which the app installs at start-up.
// Main thread.
class ZRUtility {
public:
    using Action = std::function<void()>;

    struct Theme {
        UIColor navigationTitleColor { UIColor::blackColor() };
        std::optional<UIColor> backgroundNavigationColor;
        std::string leftNavigation;
        std::string highLightleftNavigation;
    };
    static void setTheme(Theme theme);
    static const Theme& theme();

    // As Utility's, in the theme's title colour.
    static std::shared_ptr<UILabel> navigationTitleViewWithTitleString(const std::string& title);
    // A clear view `width` - 144 points wide and 44 high, holding a label of
    // the same frame; both keep their margins and width flexible.
    static std::shared_ptr<UIView> navigationTitleViewWithTitleString_forViewWidth(const std::string& title, CGFloat width);
    // A plain navigation controller tinted by the theme, its content kept
    // below the bars.
    static std::shared_ptr<UINavigationController> navigationControllerWithRootController(const std::shared_ptr<UIViewController>& root);
    // The theme's back pictures in a 36-point button.
    static std::shared_ptr<UIBarButtonItem> navigationBackItemWithTarget_Selector(Action action);
    // As Utility's, except that the image does not darken while pressed.
    static std::shared_ptr<UIBarButtonItem> navigationButtonItemWithImageName_hlImageName_frame_target_Selector(const std::string& imageName,
        const std::string& highlightedImageName, const CGRect& frame, Action action);
    static std::shared_ptr<UIBarButtonItem> navigationButtonItemWithImageName_frame_target_Selector(const std::string& imageName, const CGRect& frame,
        Action action);
    static std::shared_ptr<UIBarButtonItem> navigationButtonItemWithImageName_pressImageName_title_frame_target_Selector(
        const std::string& imageName, const std::string& pressImageName, const std::string& countText, const CGRect& frame, Action action);
};
