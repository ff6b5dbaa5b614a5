/*
 * Builds navigation-bar titles, buttons and controllers in the look of one process-wide theme.
 * Each builder reads the theme at the moment it is called, so setTheme has to run before the first
 * bar is built; views already built keep their old colours and pictures. Some builders take
 * Utility's result and adjust it or pass it straight on, while the wide title view, the controller
 * and the back button are put together here.
 */
#include "foundation/ZRUtility.h"

#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Utility.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"

namespace {

ZRUtility::Theme& currentTheme()
{
    // Made on first use and never deleted, so it stays valid during program exit. Until setTheme
    // runs it holds the defaults: a black title, no bar colour and empty picture names.
    static auto* theme = new ZRUtility::Theme;
    return *theme;
}

}

void ZRUtility::setTheme(Theme theme)
{
    // Assigns into the existing object, so a reference obtained earlier from theme() stays valid
    // and shows the new values. There is no lock, hence the main-thread rule.
    currentTheme() = std::move(theme);
}

const ZRUtility::Theme& ZRUtility::theme()
{
    return currentTheme();
}

std::shared_ptr<UILabel> ZRUtility::navigationTitleViewWithTitleString(const std::string& title)
{
    auto label = Utility::navigationTitleViewWithTitleString(title);
    label->setTextColor(theme().navigationTitleColor);
    return label;
}

std::shared_ptr<UIView> ZRUtility::navigationTitleViewWithTitleString_forViewWidth(const std::string& title, CGFloat width)
{
    unsigned flexible = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleRightMargin;
    auto view = std::make_shared<UIView>(CGRect { 0, 0, width, 44 });
    view->setBackgroundColor(UIColor::clearColor());
    view->setAutoresizingMask(flexible);
    view->setAutoresizesSubviews(true);
    // The view's frame serves as the label's frame only because its origin is 0, 0; with another
    // origin the label would sit shifted inside the view.
    auto label = std::make_shared<UILabel>(view->frame());
    label->setBackgroundColor(UIColor::clearColor());
    label->setFont(UIFont::systemFontOfSize(20));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(theme().navigationTitleColor);
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    label->setAutoresizingMask(flexible);
    label->setText(title);
    view->addSubview(label);
    // The bar's buttons take 72 points on either side. The view first: were
    // the label narrowed first, the view's resizing would narrow it again.
    CGRect narrowed { 0, 0, width - 144, 44 };
    // For a width of 320 both frames end up 176 points wide. Resizing the view may already move
    // the label through its autoresizing mask; the explicit frame that follows settles its final
    // size.
    view->setFrame(narrowed);
    label->setFrame(narrowed);
    return view;
}

std::shared_ptr<UINavigationController> ZRUtility::navigationControllerWithRootController(const std::shared_ptr<UIViewController>& root)
{
    // A null root must not reach the one-argument constructor, so it gets a controller with an
    // empty stack.
    auto controller = root ? std::make_shared<UINavigationController>(root) : std::make_shared<UINavigationController>();
    controller->setEdgesForExtendedLayout(UIRectEdgeNone);
    controller->setExtendedLayoutIncludesOpaqueBars(false);
    controller->setModalPresentationCapturesStatusBarAppearance(false);
    auto& bar = *controller->navigationBar();
    // The colour is optional: a theme without one passes an empty value here, not a default
    // colour.
    bar.setBarTintColor(theme().backgroundNavigationColor);
    bar.setClipsToBounds(false);
    TextAttributes title;
    title.foregroundColor = colorWithHexString("48423c");
    title.font = UIFont::systemFontOfSize(20);
    bar.setTitleTextAttributes(title);
    return controller;
}

std::shared_ptr<UIBarButtonItem> ZRUtility::navigationBackItemWithTarget_Selector(Action action)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame({ 0, 0, 36, 36 });
    // Six points on each side leave 36 - 12 = 24 points for the picture, while the whole 36-point
    // square takes touches.
    button->setImageEdgeInsets({ 6, 6, 6, 6 });
    button->setImage_forState(UIImage::imageNamed(theme().leftNavigation), UIControlStateNormal);
    button->setImage_forState(UIImage::imageNamed(theme().highLightleftNavigation), UIControlStateHighlighted);
    // Calling an empty std::function throws, so without an action no handler is attached and the
    // button does nothing. Otherwise the closure owns the action, and whatever it captures
    // strongly lives as long as the handler does.
    if (action)
        button->addTarget_action_forControlEvents(nullptr, [action = std::move(action)](UIControl&) { action(); }, UIControlEventTouchUpInside);
    auto item = std::make_shared<UIBarButtonItem>(button);
    item->setStyle(UIBarButtonItemStyle::Plain);
    return item;
}

std::shared_ptr<UIBarButtonItem> ZRUtility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector(const std::string& imageName,
    const std::string& highlightedImageName, const CGRect& frame, Action action)
{
    auto item = Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector(imageName, highlightedImageName, frame, std::move(action));
    // Relies on Utility making the button itself the item's custom view. Were it wrapped in
    // another view, the cast would give null and the image would keep its default highlighting,
    // without any error.
    if (auto button = std::dynamic_pointer_cast<UIButton>(item->customView()))
        button->setAdjustsImageWhenHighlighted(false);
    return item;
}

std::shared_ptr<UIBarButtonItem> ZRUtility::navigationButtonItemWithImageName_frame_target_Selector(const std::string& imageName, const CGRect& frame,
    Action action)
{
    // Unlike the two-image variant above, the button's highlight setting is left as Utility made
    // it.
    return Utility::navigationButtonItemWithImageName_frame_target_Selector(imageName, frame, std::move(action));
}

std::shared_ptr<UIBarButtonItem> ZRUtility::navigationButtonItemWithImageName_pressImageName_title_frame_target_Selector(const std::string& imageName,
    const std::string& pressImageName, const std::string& countText, const CGRect& frame, Action action)
{
    return Utility::navigationButtonItemWithImageName_pressImageName_title_frame_target_Selector(imageName, pressImageName, countText, frame,
        std::move(action));
}
